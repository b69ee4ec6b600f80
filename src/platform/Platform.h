#pragma once

#include "platform/AdsProvider.h"
#include "platform/Device.h"
#include "platform/GameSettings.h"
#include "platform/HttpClient.h"
#include "platform/KeyValueStore.h"
#include "platform/LocationService.h"

#include <string>
#include "platform/NotificationService.h"
#include "platform/VideoRecorder.h"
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
    // Where the device is; none in tests that do not ask for it (location then is off).
    LocationService* location = nullptr;
    // None when no advertisement can be shown: a rewarded video then comes back unwatched
    // at once, and interstitials never load.
    AdsProvider* ads = nullptr;
    // None when the device keeps no reminders.
    NotificationService* notifications = nullptr;
    // None when the device cannot record gameplay videos: recording then never gets ready.
    VideoRecorder* video = nullptr;
    // The realtime room service of races; none offline, as for http.
    RoomService* room = nullptr;
    GameSettings settings;
    // A line the player is told at start, in the window and on stderr: a save that this
    // device could not read was set aside. Empty when there is none.
    std::string notice;

    static Platform& Current();
};

} // namespace zarnivo
