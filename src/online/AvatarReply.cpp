/*
 * Fetches a row's avatar and decodes it into two pictures. DownloadAvatar starts the request,
 * waits for it, and passes the finished request to ReadAvatar, calling `shown` only if that gives
 * a picture.
 */
#include "online/AvatarReply.h"

#include "online/ScoreRequest.h"

#include <limits>

namespace zarnivo {

std::optional<AvatarPicture> ReadAvatar(const std::string& address, const HttpRequest& download) {
    if (address.empty() || address == "Null" || !download.done || !download.ok) return std::nullopt;
    std::optional<RgbaImage> picture = ImageCodec::Decode(download.body);
    if (!picture) return std::nullopt;
    AvatarPicture avatar;
    // The corner has to be cropped before the next line moves the picture's data away.
    avatar.corner = ImageCodec::CropLowerLeft(*picture);
    avatar.full = std::move(*picture);
    return avatar;
}

Task DownloadAvatar(HttpClient& http, std::string address, std::function<void(AvatarPicture)> shown) {
    if (address.empty() || address == "Null") co_return;
    const HttpHandle download = http.GetBytes(address);
    // A fixed step for pictures, with no limit on how long it is kept up.
    Task wait = AwaitReply(download, 0.1f, std::numeric_limits<float>::infinity());
    co_await wait;
    if (std::optional<AvatarPicture> avatar = ReadAvatar(address, *download)) shown(std::move(*avatar));
}

} // namespace zarnivo
