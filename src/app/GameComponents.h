#pragma once

namespace zarnivo {

class ComponentRegistry;

// Adds every component type of the game to the registry, so scene data can name them:
// each floor of the game registers its own.
void RegisterGameComponents(ComponentRegistry& registry);

} // namespace zarnivo
