/*
 * Opens the connection to the room service, using the configured regions or, when there are none,
 * a single region named "default" built from the plain host and port settings.
 */
#include "race/RaceConnection.h"

#include "platform/Platform.h"

namespace zarnivo {

void ConnectRoomService() {
    Platform& platform = Platform::Current();
    // The cached region is dropped even when there is no room service or it is already connected.
    if (platform.store) platform.store->DeleteKey(RoomService::kRegionCacheKey);
    RoomService* room = platform.room;
    if (!room || room->connected()) return;
    const GameSettings& settings = platform.settings;
    if (!settings.roomRegions.empty())
        room->ConnectUsingSettings(settings.roomRegions, "v1.0");
    else
        room->ConnectUsingSettings({{"default", settings.roomServiceHost, settings.roomServicePort}}, "v1.0");
}

} // namespace zarnivo
