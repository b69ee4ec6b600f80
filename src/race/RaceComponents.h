/*
 * Declares the single entry point that registers the race's components.
 */
#pragma once

namespace zarnivo {

class ComponentRegistry;

void RegisterRaceComponents(ComponentRegistry& registry);

} // namespace zarnivo
