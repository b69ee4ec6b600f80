#pragma once

namespace zarnivo {

class ComponentRegistry;

// Adds every component type of the game to the registry, so scene data can name them.
void RegisterGameComponents(ComponentRegistry& registry);

} // namespace zarnivo
