#pragma once

#include "platform/ImageCodec.h"

#include <optional>

namespace zarnivo {

// The two pictures a race shows: this player's (from the social network, when signed in)
// and the opponent's, as it arrived. None means the default picture.
struct RaceAvatars {
    static std::optional<RgbaImage>& fbMyAvatar();
    static std::optional<RgbaImage>& fbEnemyAvatar();
};

} // namespace zarnivo
