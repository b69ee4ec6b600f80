/*
 * Gives names to five numbered engine layers; numbers 1 to 7 get none here.
 */
#include "core/GameLayers.h"

#include "engine/Layers.h"

namespace zarnivo {

void DefineGameLayers() {
    Layers::Define(0, "Default");
    Layers::Define(8, "MCG-Terrain");
    Layers::Define(9, "MCG-Barrier");
    Layers::Define(10, "MCG-Hero");
    Layers::Define(11, "MCG-Night");
}

} // namespace zarnivo
