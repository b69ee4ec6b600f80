/*
 * Keeps the player's country code in the saved data. The system language gives a first value when
 * none is stored, and a code from the geocoder then replaces whatever is there. Each early exit
 * therefore leaves the stored code standing.
 */
#include "online/GetCountryPlayer.h"

#include "core/SaveLoadData.h"
#include "platform/GeocodingReply.h"
#include "platform/LocationService.h"
#include "platform/Platform.h"
#include "text/CountryCodes.h"

namespace zarnivo {
namespace {

// How many seconds the location service gets to find the device.
constexpr int kLocationWaitSeconds = 20;

} // namespace

void GetCountryPlayer::Start() {
    StartCoroutine(DetectCountry());
}

Task GetCountryPlayer::DetectCountry() {
    Platform& platform = Platform::Current();
    const std::string stored = SaveLoadData::LoadData(nameVarCodeCountry, true);
    // The text "Null" counts as nothing stored, just like an empty string.
    if ((stored.empty() || stored == "Null") && platform.device)
        SaveLoadData::SaveData(nameVarCodeCountry, ToCountryCode(platform.device->systemLanguage()), true);

    LocationService* location = platform.location;
    if (!location || !location->isEnabledByUser()) co_return;
    location->Start();
    int countdown = kLocationWaitSeconds;
    // At most 20 waits of one second; running out is handled below together with a failed service.
    while (location->status() == LocationStatus::Initializing && countdown > 0) {
        co_await WaitForSeconds{1.0f};
        --countdown;
    }
    if (location->status() != LocationStatus::Running) {
        // Given up on, or failed: the service is not left searching.
        location->Stop();
        co_return;
    }
    const GeoPosition position = location->lastPosition();
    location->Stop();

    if (!platform.http) co_return;
    const HttpHandle request = platform.http->GetText(
        GeocodingUrl(platform.settings.geocodingServiceUrl, position.latitude, position.longitude));
    // The raw pointer stays valid during the wait because `request` lives on in the suspended
    // coroutine and holds the object.
    const HttpRequest* pending = request.get();
    WaitUntil answered{[pending] { return pending->done; }};
    co_await answered;
    if (!request->ok) co_return;
    if (const std::optional<std::string> code = ReadGeocodingCountry(request->body))
        SaveLoadData::SaveData(nameVarCodeCountry, *code, true);
}

} // namespace zarnivo
