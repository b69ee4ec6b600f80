/*
 * Streams one player's view to the other through the room service. CallStart picks the role from
 * isWriting, so that must be set before it. On the writing side UpdateSendImage leaves the newest
 * JPEG in byteImage and raises statusSend, and OnSerializeView sends it and lowers the flag. On
 * the reading side OnSerializeView passes what arrives to ShowFrame, which shows it through
 * ShowLive.
 */
#include "race/SendViewEnemyNew.h"

#include "core/Modules.h"
#include "core/Trace.h"
#include "race/NetworkMagnager.h"
#include "engine/graphics/ViewCapture.h"
#include "race/RunEffectViewEnemy.h"

namespace zarnivo {

void ShowLive(Image& live, PictureRef frame) {
    GameObject* panel = Modules.panelViewEnemy.get();
    if (auto* effect = panel ? panel->GetComponent<RunEffectViewEnemy>() : nullptr)
        effect->ShowLiveFrame(live, std::move(frame));
    else
        live.picture = std::move(frame);
}

void SendViewEnemyNew::CallStart() {
    statusSend = false;
    rectImage = {0.0f, 0.0f, static_cast<float>(widthImage), static_cast<float>(heighImage)};
    // Stops a timer left by an earlier call, so calling this twice does not film at double rate.
    CancelInvoke("UpdateSendImage");
    if (isWriting) {
        sendImage.assign(static_cast<std::size_t>(widthImage * heighImage * 3), 0);
        InvokeRepeating("UpdateSendImage", 0.1f, 0.1f);
    } else {
        // Marks this copy as the reader, so that OnDestroy reports its frame count.
        receiving_ = true;
        receiveImage = {widthImage, heighImage,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(widthImage * heighImage * 4), 0)};
    }
}

void SendViewEnemyNew::UpdateSendImage() {
    if (!Modules.startViewOnline) return;
    RoomService* room = NetworkMagnager::Service();
    // Without a room service there is no ping to test and filming goes ahead.
    if (room && room->GetPing() > maxPing) return;
    ViewCapture* capture = ViewCapture::Current();
    GameObject* camera = myRender.get();
    if (!capture || !camera || !capture->Capture(*camera, widthImage, heighImage, sendImage)) return;
    std::vector<std::uint8_t> jpeg = ImageCodec::EncodeJpeg(sendImage, widthImage, heighImage);
    if (jpeg.empty()) return;
    // An unsent frame is overwritten here, so a slow stream skips frames instead of falling
    // behind.
    byteImage = std::move(jpeg);
    statusSend = true;
}

void SendViewEnemyNew::OnSerializeView(RoomStream& stream) {
    if (!Modules.startViewOnline) return;
    if (stream.isWriting()) {
        // Only a frame not sent yet goes out; the stream never queues old ones.
        if (!statusSend) return;
        stream.SendNext(byteImage);
        statusSend = false;
        return;
    }
    // With nowhere to show a frame, the stream is not read at all.
    if (!myImage) return;
    if (std::optional<std::vector<std::uint8_t>> value = stream.ReceiveNext()) ShowFrame(*value);
}

bool SendViewEnemyNew::ShowFrame(const std::vector<std::uint8_t>& jpeg) {
    std::optional<RgbaImage> frame =
        ImageCodec::Decode(std::span<const std::uint8_t>(jpeg), std::max(widthImage, heighImage));
    // A frame that fails to decode or has another size changes nothing, so receiveImage and
    // byteImage still hold the last good one.
    if (!frame || frame->width != widthImage || frame->height != heighImage) return false;
    receiveImage = std::move(*frame);
    byteImage = jpeg;
    if (Image* image = myImage.get()) ShowLive(*image, ImageCodec::ToPicture(receiveImage));
    ++framesShown;
    return true;
}

void SendViewEnemyNew::OnDestroy() {
    // What the opponent's view showed of this race, once it is over.
    if (receiving_)
        Trace::Emit("race", {{"state", std::string("view")}, {"frames", framesShown},
                             {"width", receiveImage.width}, {"height", receiveImage.height}});
}

} // namespace zarnivo
