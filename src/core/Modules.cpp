/*
 * Defines the one shared record and its small helpers: service addresses, digit parsing and date
 * stamps in the platform's key-value store. The two date routines share one key scheme, so a stamp
 * written under a prefix is read back with the same prefix. Both need Platform::Current() to have
 * a store and a device.
 */
#include "core/Modules.h"

#include "platform/Platform.h"

#include <cstdint>

namespace zarnivo {

ModulesState Modules;

// reset() runs this too, so it puts the addresses back to the default settings; custom ones need
// ApplySettings again.
ModulesState::ModulesState() {
    ApplySettings(GameSettings{});
}

void ModulesState::ApplySettings(const GameSettings& settings) {
    // This address must end in its own slash, while assetServerUrl must not, because the paths
    // added to it begin with one.
    const std::string& scores = settings.scoreServiceUrl;
    linkPost = scores + "PostScoreVK.php";
    linkGet = scores + "GetScoreVK.php";
    linkGetCountry = scores + "GetScoreCountryVK.php";
    linkGetDataMultiplayer = scores + "GetDataMultiplayerVK.php";
    linkGetMissions = scores + "GetMissions.php";
    linkGetChallenge = scores + "GetChallenge.php";
    linkIconGame = settings.assetServerUrl + "/Others/Icons/IconQuobble.png";
    linkChange = settings.assetServerUrl + "/Others/ChangeLink.php";
}

int ModulesState::IntParseFast(const std::string& value) {
    // Unsigned arithmetic wraps like the 32-bit int of the saved format instead of
    // overflowing on a long digit run from outside.
    std::uint32_t result = 0;
    // "12" goes 1, then 1 * 10 + 2 = 12; "-5" gives -25, since '-' counts as -3.
    for (char c : value) result = result * 10u + static_cast<std::uint32_t>(c - '0');
    return static_cast<int>(result);
}

void ModulesState::SaveNewDateTime(const std::string& firstSave) {
    KeyValueStore& store = *Platform::Current().store;
    // The clock is read once, so all six parts belong to the same moment.
    const LocalDateTime now = Platform::Current().device->localNow();
    store.SetInt(firstSave + "Year", now.year);
    store.SetInt(firstSave + "Month", now.month);
    store.SetInt(firstSave + "Day", now.day);
    store.SetInt(firstSave + "Hour", now.hour);
    store.SetInt(firstSave + "Minute", now.minute);
    store.SetInt(firstSave + "Second", now.second);
    store.Flush();
}

LocalDateTime ModulesState::LoadOldDateTime(const std::string& firstSave) {
    KeyValueStore& store = *Platform::Current().store;
    const LocalDateTime now = Platform::Current().device->localNow();
    LocalDateTime old;
    old.year = store.GetInt(firstSave + "Year", now.year);
    old.month = store.GetInt(firstSave + "Month", now.month);
    old.day = store.GetInt(firstSave + "Day", now.day);
    old.hour = store.GetInt(firstSave + "Hour", now.hour);
    old.minute = store.GetInt(firstSave + "Minute", now.minute);
    old.second = store.GetInt(firstSave + "Second", now.second);
    return old;
}

} // namespace zarnivo
