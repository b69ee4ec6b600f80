/*
 * Films this player's view on a timer and sends each frame as a JPEG room message, while incoming
 * messages of the same name are decoded and shown. Filming depends on the race flag, room
 * membership and ping; receiving depends on being registered as a listener, which lasts while the
 * component is enabled.
 */
#include "race/SendViewEnemy.h"

#include "core/Modules.h"
#include "race/NetworkMagnager.h"
#include "engine/graphics/ViewCapture.h"
#include "race/SendViewEnemyNew.h"

namespace zarnivo {

void SendViewEnemy::Start() {
    // Three bytes per pixel for filming, 14400 at 60 x 80; the received picture takes four, 19200.
    sendImage.assign(static_cast<std::size_t>(widthImage * heighImage * 3), 0);
    receiveImage = {widthImage, heighImage,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(widthImage * heighImage * 4), 0)};
    InvokeRepeating("UpdateSendImage", 0.1f, 0.1f);
}

void SendViewEnemy::OnEnable() {
    listening_ = NetworkMagnager::Service();
    if (listening_) listening_->AddListener(this);
}

void SendViewEnemy::OnDisable() {
    // Removal goes to the service remembered in OnEnable, not to whichever one is current now.
    if (listening_) listening_->RemoveListener(this);
    listening_ = nullptr;
}

void SendViewEnemy::UpdateSendImage() {
    if (!Modules.startViewOnline) return;
    RoomService* room = NetworkMagnager::Service();
    if (!room || !room->inRoom() || room->GetPing() > maxPing) return;
    ViewCapture* capture = ViewCapture::Current();
    GameObject* camera = myRender.get();
    // The checks above come first, so a frame that could not be sent is never captured or encoded.
    if (!capture || !camera || !capture->Capture(*camera, widthImage, heighImage, sendImage)) return;
    std::vector<std::uint8_t> jpeg = ImageCodec::EncodeJpeg(sendImage, widthImage, heighImage);
    if (!jpeg.empty())
        room->SendRoomMessage("SendImage", RoomTarget::All, {RoomArgument::Bytes(std::move(jpeg))});
}

void SendViewEnemy::OnRoomMessage(const RoomMessage& message) {
    const std::vector<std::uint8_t>* bytes = message.BytesAt(0);
    if (message.name != "SendImage" || !bytes) return;
    // Everyone hears every frame, this player's own too: only the opponent's are shown.
    RoomService* room = NetworkMagnager::Service();
    if (room && message.sender == room->localActor()) return;
    SendImage(*bytes);
}

bool SendViewEnemy::SendImage(const std::vector<std::uint8_t>& imageCode) {
    std::optional<RgbaImage> frame =
        ImageCodec::Decode(std::span<const std::uint8_t>(imageCode), std::max(widthImage, heighImage));
    // The size must match exactly: at 60 x 80 an 80 x 60 picture is dropped too, and the last good
    // frame stays on show.
    if (!frame || frame->width != widthImage || frame->height != heighImage) return false;
    receiveImage = std::move(*frame);
    if (Image* image = myImage.get()) ShowLive(*image, ImageCodec::ToPicture(receiveImage));
    ++framesShown;
    return true;
}

} // namespace zarnivo
