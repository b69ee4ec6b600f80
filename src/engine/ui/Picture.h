#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zarnivo {

// A picture that arrives while the game runs (a player's avatar, the opponent's live view),
// as straight RGBA rows from the top. An interface image shows it in place of its sprite.
// Pictures are shared and never changed once made: a new frame is a new picture.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width × height × 4 bytes, top row first
};

using PictureRef = std::shared_ptr<const Picture>;

} // namespace zarnivo
