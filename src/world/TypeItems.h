/*
 * Numbers the kinds of pickup and gives each number the text name that goes with it.
 */
#pragma once

#include "engine/TypeInfo.h"

namespace zarnivo {

// Kinds of pickups; the values are stored in scene data, so the order is fixed.
enum class TypeItems {
    coin,
    key,
    sneaker,
    magnet,
    jetpack,
    trampoline,
    xpoint,
    hoverboard,
    scoreBooster,
    headStart,
    mysteryBox,
    hoverbike,
    balloon,
    missions,
    challenge,
    nextGate,
    roadBonus,
    boxBonus,
    startTunner,
    endTunner
};

template <> struct EnumNames<TypeItems> {
    static const EnumInfo& Get() {
        // The names stand in the order of the enumerators: coin is 0, jetpack 4, endTunner 19. A
        // new kind goes at the end of both lists, or the stored values after it would shift.
        static const EnumInfo info{{"coin",       "key",       "sneaker",    "magnet",       "jetpack",
                                    "trampoline", "xpoint",    "hoverboard", "scoreBooster", "headStart",
                                    "mysteryBox", "hoverbike", "balloon",    "missions",     "challenge",
                                    "nextGate",   "roadBonus", "boxBonus",   "startTunner",  "endTunner"}};
        return info;
    }
};

} // namespace zarnivo
