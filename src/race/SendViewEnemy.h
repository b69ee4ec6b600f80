#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "platform/ImageCodec.h"
#include "platform/room/RoomService.h"

#include <cstdint>
#include <vector>

namespace zarnivo {

// The older picture sender of a race: it films this player's view like the stream sender
// (every tenth of a second, nothing above `maxPing` of round trip) but sends each frame
// as the room message "SendImage" to everyone, and shows the frames the opponent sends.
class SendViewEnemy final : public Component, private RoomServiceListener {
    ZARNIVO_COMPONENT(SendViewEnemy)
public:
    // The camera whose view is filmed.
    Ref<GameObject> myRender;
    // Where the opponent's frames show.
    Ref<Image> myImage;
    int widthImage = 60;
    int heighImage = 80;
    int maxPing = 500;
    // RGB pixels of the last frame filmed, and the picture of the last one shown.
    std::vector<std::uint8_t> sendImage;
    RgbaImage receiveImage;
    // The opponent's frames shown since the start.
    int framesShown = 0;

    static void describe(Fields<SendViewEnemy>& f) {
        f.field("myRender", &SendViewEnemy::myRender);
        f.field("myImage", &SendViewEnemy::myImage);
        f.field("widthImage", &SendViewEnemy::widthImage);
        f.field("heighImage", &SendViewEnemy::heighImage);
        f.field("maxPing", &SendViewEnemy::maxPing);
        f.routine("UpdateSendImage", &SendViewEnemy::UpdateSendImage);
    }

    void UpdateSendImage();
    // A frame from the opponent: shown when it decodes to the expected size, dropped otherwise.
    bool SendImage(const std::vector<std::uint8_t>& imageCode);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRoomMessage(const RoomMessage& message) override;
    RoomService* listening_ = nullptr;
};

} // namespace zarnivo
