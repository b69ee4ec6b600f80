#include "online/AvatarReply.h"

namespace zarnivo {

std::optional<AvatarPicture> ReadAvatar(const std::string& address, const HttpRequest& download) {
    if (address.empty() || address == "Null" || !download.done || !download.ok) return std::nullopt;
    std::optional<RgbaImage> picture = ImageCodec::Decode(download.body);
    if (!picture) return std::nullopt;
    AvatarPicture avatar;
    avatar.corner = ImageCodec::CropLowerLeft(*picture);
    avatar.full = std::move(*picture);
    return avatar;
}

} // namespace zarnivo
