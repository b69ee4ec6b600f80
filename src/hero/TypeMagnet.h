#pragma once

#include "engine/TypeInfo.h"

namespace zarnivo {

// Which power-up a coin magnet serves: the coin magnet itself pulls everything near, the
// super sneakers and the hoverboard only gather the coins the hero passes over.
enum class TypeMagnet { magnet, sneaker, hoverboard };

template <> struct EnumNames<TypeMagnet> {
    static const EnumInfo& Get() {
        static const EnumInfo info{{"magnet", "sneaker", "hoverboard"}};
        return info;
    }
};

} // namespace zarnivo
