#pragma once

#include "engine/TypeInfo.h"

namespace zarnivo {

// How far an advertisement of one kind has got: asked for, on its way, ready, or failed.
enum class AdsState { None = 0, Created = 1, Loading = 2, Loaded = 3, Error = 4 };

template <> struct EnumNames<AdsState> {
    static const EnumInfo& Get() {
        static const EnumInfo info{{"None", "Created", "Loading", "Loaded", "Error"}};
        return info;
    }
};

} // namespace zarnivo
