#pragma once

#include "platform/Device.h"
#include "platform/GameSettings.h"
#include "platform/HttpClient.h"
#include "platform/KeyValueStore.h"
#include "platform/room/RoomService.h"

namespace zarnivo {

// The outside services the game talks to. app/ wires the real backends in; tests wire
// fakes. Game code reads them from here and never opens a file, socket or library itself.
struct Platform {
    KeyValueStore* store = nullptr;
    Device* device = nullptr;
    // None when the game plays offline (headless runs unless asked): every request then
    // fails at once, as with no network.
    HttpClient* http = nullptr;
    // The realtime room service of races; none offline, as for http.
    RoomService* room = nullptr;
    GameSettings settings;

    static Platform& Current();
};

} // namespace zarnivo
