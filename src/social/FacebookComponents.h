#pragma once

namespace zarnivo {

class ComponentRegistry;

// The social network's components: its controller and the share, invite and rate dialogs.
void RegisterFacebookComponents(ComponentRegistry& registry);

} // namespace zarnivo
