#pragma once

#include "engine/TypeInfo.h"

namespace zarnivo {

// Which side of the hero a contact came from, as his collision handling reads it.
enum class TypeCollider { top, bottom, right, left, front, slower };

template <> struct EnumNames<TypeCollider> {
    static const EnumInfo& Get() {
        static const EnumInfo info{{"top", "bottom", "right", "left", "front", "slower"}};
        return info;
    }
};

} // namespace zarnivo
