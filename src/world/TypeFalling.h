#pragma once

#include "engine/TypeInfo.h"

namespace zarnivo {

// How the hero falls when he crashes into an obstacle; stored in scene data.
enum class TypeFalling { front, back, backScene, policeCatch };

template <> struct EnumNames<TypeFalling> {
    static const EnumInfo& Get() {
        static const EnumInfo info{{"front", "back", "backScene", "policeCatch"}};
        return info;
    }
};

} // namespace zarnivo
