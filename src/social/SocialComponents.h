#pragma once

namespace zarnivo {

class ComponentRegistry;

// Rewards and social: the advertising controller and its reward dialogs, the desktop
// promotion, and the reminder scheduler.
void RegisterSocialComponents(ComponentRegistry& registry);

} // namespace zarnivo
