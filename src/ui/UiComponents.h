#pragma once

namespace zarnivo {

class ComponentRegistry;

// The loading screen, the main screen, the screens that interrupt or close a run, the settings and language dialogs and the small interface helpers.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace zarnivo
