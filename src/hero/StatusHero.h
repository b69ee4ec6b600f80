#pragma once

#include "engine/TypeInfo.h"

namespace zarnivo {

// What the hero is doing, coarsely; the chaser records it to replay the hero's path. The
// values are stored in scene data and recordings, so the order is fixed. `idle`, `down`,
// `left` and `right` only exist for the replay.
enum class StatusHero { idle, run, jump, down, left, right, fall, fallA, fallB, fallC };

template <> struct EnumNames<StatusHero> {
    static const EnumInfo& Get() {
        static const EnumInfo info{
            {"idle", "run", "jump", "down", "left", "right", "fall", "fallA", "fallB", "fallC"}};
        return info;
    }
};

} // namespace zarnivo
