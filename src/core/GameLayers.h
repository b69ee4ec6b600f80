#pragma once

namespace zarnivo {

// The physics and drawing layers the game names: "MCG-Terrain" (ground the hero runs on),
// "MCG-Barrier" (obstacles), "MCG-Hero" (the hero and its copies on the menu pages),
// "MCG-Night" (models lit for the dark page backdrops), plus the engine's "Default".
// Defined once at boot, before any scene data is read.
void DefineGameLayers();

} // namespace zarnivo
