#pragma once

namespace zarnivo {

class ComponentRegistry;

// The online pages and dialogs: leaderboards, missions and challenges, the opponent list.
void RegisterOnlineComponents(ComponentRegistry& registry);

} // namespace zarnivo
