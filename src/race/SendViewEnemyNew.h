#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "platform/ImageCodec.h"
#include "platform/room/RoomService.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace zarnivo {

// One networked picture sender of a race. The copy that writes films this player's view
// every tenth of a second as a small JPEG and hands the newest frame to the room
// service's stream; the copy that reads shows each frame that arrives from the opponent.
// Nothing is filmed while the round trip is above `maxPing`: the opponent's picture then
// freezes until it drops again.
// Shows a frame of the opponent's view in a picture widget, through the run screen's race
// panel when there is one (which then stops showing that it waits).
void ShowLive(Image& live, PictureRef frame);

class SendViewEnemyNew final : public Component {
    ZARNIVO_COMPONENT(SendViewEnemyNew)
public:
    // The camera whose view is filmed.
    Ref<GameObject> myRender;
    // Where received frames show.
    Ref<Image> myImage;
    int widthImage = 60;
    int heighImage = 80;
    bool isWriting = true;
    int maxPing = 500;
    // RGB pixels of the last frame filmed, and the picture of the last one shown.
    std::vector<std::uint8_t> sendImage;
    RgbaImage receiveImage;
    // The last frame encoded or received, and whether a new one waits to be sent.
    std::vector<std::uint8_t> byteImage;
    bool statusSend = false;
    glm::vec4 rectImage{0.0f};
    // Frames shown since the start (what the run screen has had to show).
    int framesShown = 0;

    static void describe(Fields<SendViewEnemyNew>& f) {
        f.field("myRender", &SendViewEnemyNew::myRender);
        f.field("myImage", &SendViewEnemyNew::myImage);
        f.field("widthImage", &SendViewEnemyNew::widthImage);
        f.field("heighImage", &SendViewEnemyNew::heighImage);
        f.field("isWriting", &SendViewEnemyNew::isWriting);
        f.field("maxPing", &SendViewEnemyNew::maxPing);
        f.routine("CallStart", &SendViewEnemyNew::CallStart);
        f.routine("UpdateSendImage", &SendViewEnemyNew::UpdateSendImage);
    }

    void CallStart();
    void UpdateSendImage();
    // One update of the room service's stream: the newest frame out, or the one that came in.
    void OnSerializeView(RoomStream& stream);
    // A received frame: shown when it decodes to the expected size, dropped otherwise.
    bool ShowFrame(const std::vector<std::uint8_t>& jpeg);

protected:
    void OnDestroy() override;

private:
    bool receiving_ = false;
};

} // namespace zarnivo
