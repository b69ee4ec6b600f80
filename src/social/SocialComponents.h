#pragma once

namespace zarnivo {

class ComponentRegistry;

// Rewards and social: the advertising controller and its reward dialogs, the desktop
// promotion, the reminder scheduler and the gameplay video recorder.
void RegisterSocialComponents(ComponentRegistry& registry);

} // namespace zarnivo
