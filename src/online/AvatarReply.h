#pragma once

#include "engine/Task.h"
#include "platform/HttpClient.h"
#include "platform/ImageCodec.h"

#include <functional>
#include <optional>
#include <string>

namespace zarnivo {

// A downloaded avatar: the whole picture, kept in the board's avatar list, and the corner
// the row's picture shows.
struct AvatarPicture {
    RgbaImage full;
    RgbaImage corner; // from the lower-left corner, at most 128 x 128
};

// The avatar a finished download gives: nothing when the row has no picture ("Null"),
// the download failed, or what arrived is not a PNG or JPEG picture. The row then keeps
// its default picture.
std::optional<AvatarPicture> ReadAvatar(const std::string& address, const HttpRequest& download);

// Downloads a row's avatar, looking every 0.1 s whether it has arrived, and hands it to
// `shown` (which checks that its picture widget still exists). A row without a picture
// asks for nothing; a failed download calls nothing and is not retried.
// `http` must outlive the task.
Task DownloadAvatar(HttpClient& http, std::string address, std::function<void(AvatarPicture)> shown);

} // namespace zarnivo
