#pragma once

namespace zarnivo {

class ComponentRegistry;

// The hero and hoverboard catalogue, the hero page, the mystery box, the shop and its purchases and upgrades.
void RegisterEconomyComponents(ComponentRegistry& registry);

} // namespace zarnivo
