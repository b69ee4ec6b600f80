#pragma once

namespace zarnivo {

class ComponentRegistry;

// The saved progress reader and the resource list of the boot.
void RegisterCoreComponents(ComponentRegistry& registry);

} // namespace zarnivo
