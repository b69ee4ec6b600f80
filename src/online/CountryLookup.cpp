/*
 * Turns the device's position into a country code in two waits, first for the location service and
 * then for the geocoder's reply.
 */
#include "online/CountryLookup.h"

#include "online/ScoreRequest.h"
#include "platform/GeocodingReply.h"

namespace zarnivo {

Task LookUpCountry(LocationService& location, HttpClient& http, std::string geocodingBase,
                   std::function<void(const std::string&)> found) {
    if (!location.isEnabledByUser()) co_return;
    location.Start();
    int countdown = kLocationWaitSeconds;
    LocationStatus status = location.status();
    // The status is read again after each wait, so a position found in the last second still
    // counts. Still Initializing at zero is treated below like a failure.
    while (status == LocationStatus::Initializing && countdown > 0) {
        co_await WaitForSeconds{1.0f};
        --countdown;
        status = location.status();
    }
    if (status != LocationStatus::Running) {
        location.Stop();
        co_return;
    }
    const GeoPosition position = location.lastPosition();
    location.Stop();

    const HttpHandle request =
        http.GetText(GeocodingUrl(geocodingBase, position.latitude, position.longitude));
    Task wait = AwaitReply(request, 0.1f, 0.0f);
    co_await wait;
    if (!request->ok) co_return;
    if (const std::optional<std::string> code = ReadGeocodingCountry(request->body)) found(*code);
}

} // namespace zarnivo
