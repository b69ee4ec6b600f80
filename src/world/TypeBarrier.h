#pragma once

#include "engine/TypeInfo.h"

namespace zarnivo {

// How the hero's collision handling reads a touch of an obstacle; stored in scene data.
enum class TypeBarrier { normal, alwaysFall, neverFall, slowSpeed };

template <> struct EnumNames<TypeBarrier> {
    static const EnumInfo& Get() {
        static const EnumInfo info{{"normal", "alwaysFall", "neverFall", "slowSpeed"}};
        return info;
    }
};

} // namespace zarnivo
