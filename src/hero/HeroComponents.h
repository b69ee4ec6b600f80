#pragma once

namespace zarnivo {

class ComponentRegistry;

// The hero, the chaser, the camera, the power-ups and the carried items.
void RegisterHeroComponents(ComponentRegistry& registry);

} // namespace zarnivo
