/*
 * Keeps both race pictures in function-local statics, created empty on first call and shared by
 * reference.
 */
#include "race/RaceAvatars.h"

namespace zarnivo {

std::optional<RgbaImage>& RaceAvatars::fbMyAvatar() {
    static std::optional<RgbaImage> picture;
    return picture;
}

std::optional<RgbaImage>& RaceAvatars::fbEnemyAvatar() {
    static std::optional<RgbaImage> picture;
    return picture;
}

} // namespace zarnivo
