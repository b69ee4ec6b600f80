#pragma once

namespace zarnivo {

// Connects to the room service the settings name, if not connected already. The region
// the service remembered is forgotten first, so every connection measures again.
void ConnectRoomService();

} // namespace zarnivo
