#pragma once

#include "engine/Task.h"
#include "platform/HttpClient.h"
#include "platform/LocationService.h"

#include <functional>
#include <string>

namespace zarnivo {

// Seconds the location service may take to find the device before the lookup gives up.
inline constexpr int kLocationWaitSeconds = 20;

// Where the player is, by country: when the player allows location, waits for a position
// (checking once a second, at most kLocationWaitSeconds times), asks the reverse geocoder
// at `geocodingBase` about it, and hands the country code to `found`. Location off, no
// position in time, a failed service, a failed request, a status other than "OK" or no
// country in the reply: `found` is not called and whatever the game holds stays.
// The location service is stopped again however the lookup ends.
//
// `location` and `http` must outlive the task.
Task LookUpCountry(LocationService& location, HttpClient& http, std::string geocodingBase,
                   std::function<void(const std::string&)> found);

} // namespace zarnivo
