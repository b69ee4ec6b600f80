#include "core/Modules.h"
#include "core/SaveBatch.h"
#include "core/SaveFormat.h"
#include "core/SaveKeys.h"
#include "core/SaveLoadData.h"
#include "engine/Random.h"
#include "platform/Platform.h"
#include "text/AllLanguages.h"
#include "text/CountryCodes.h"

#include <algorithm>

namespace zarnivo {

namespace {

// The checked text of the key, or the key's default when it is absent or rejected.
std::string Load(const std::string& key, const std::string& fallback) {
    std::string text = SaveLoadData::LoadData(key, true);
    return text.empty() ? fallback : text;
}

int IndexOfLanguageCode(const std::string& code) {
    const auto& codes = AllLanguages::listLangShort;
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? -1 : static_cast<int>(found - codes.begin());
}

bool IsSupported(int index) {
    return index >= 0 && index < kLanguageCount && AllLanguages::listSupport[static_cast<std::size_t>(index)];
}

std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// The saved name, or the prefix and a number 0..999 when there is none. The generated
// name is not saved here: the lobby saves a name once the player keeps it.
std::string OnlineName(const std::string& key, const std::string& prefix) {
    std::string name = WithoutSpaces(SaveLoadData::LoadData(key, true));
    if (name.empty()) name = prefix + std::to_string(Random::Shared().Range(0, 1000));
    return name;
}

} // namespace

void ModulesState::LoadSettings() {
    LoadGroup(*this, SaveGroup::settings);
}

void ModulesState::LoadDataSave() {
    Platform& platform = Platform::Current();
    KeyValueStore& store = *platform.store;
    // What the boot itself writes (the new version, the day's allowances) lands in one commit.
    const SaveBatch boot;

    // Values copied from another device must not read back, so the key is the device's own.
    SaveLoadData::khoaBiMat =
        SaveLoadData::DeviceKey(platform.device->deviceUniqueIdentifier(), platform.settings.cipherKey);

    // Progress, the language choice, the rating, the invitation allowance, the guide and
    // the missions; reading has no side effect, so they are read together.
    LoadGroup(*this, SaveGroup::progress);

    // The device language picks the interface language until it first matches one we
    // have; after that the saved choice stands.
    bool detected = false;
    if (autoCheckLang == 1) {
        const int index = IndexOfLanguageCode(ToCountryCode(platform.device->systemLanguage()));
        if (IsSupported(index)) {
            indexLanguage = index;
            autoCheckLang = 0;
            SaveCheckLanguage();
            // All settings are written here: read the saved ones first, so the player's
            // music, sound and other choices are written back rather than the defaults.
            LoadSettings();
            SaveSettingValue();
            detected = true;
        }
    }
    if (!detected) {
        const int index = std::max(IndexOfLanguageCode(Load("SaveSetLanguage", "EN")), 0);
        if (IsSupported(index)) indexLanguage = index;
    }
    if (indexLanguage < 0) indexLanguage = 0;

    if (fbName == "Null") fbName = AllLanguages::Text(AllLanguages::topNoName, indexLanguage);

    LoadSettings();

    // After an update the first run starts the track sequence afresh.
    if (store.GetInt("SaveVersionCode", 0) != versionCode) {
        store.SetInt("SaveVersionCode", versionCode);
        SaveLoadData::DeleteVar("SaveIndexTypeTerrain");
        SaveLoadData::DeleteVar("SaveIndexRunTerrain");
        SaveLoadData::DeleteVar("SavePointRunTerrain");
        SaveLoadData::DeleteVar("SaveCodeRunTerrain");
    }

    LoadGroup(*this, SaveGroup::track);

    // New missions and challenges, and a fresh invitation allowance, once per calendar day.
    // A stored date with missing parts counts as another day.
    const LocalDateTime today = platform.device->localNow();
    const std::vector<std::string> oldDay = SaveFormat::Split(Load("SaveOldDay", "1;1;2000"));
    const bool sameDay = oldDay.size() >= 3 && IntParseFast(oldDay[0]) == today.day &&
                         IntParseFast(oldDay[1]) == today.month && IntParseFast(oldDay[2]) == today.year;
    if (sameDay) {
        newMissions = false;
        newChallenge = false;
    } else {
        newMissions = true;
        newChallenge = true;
        SaveLoadData::SaveData("SaveOldDay",
                               SaveFormat::Join({std::to_string(today.day), std::to_string(today.month),
                                                 std::to_string(today.year)}),
                               true);
        coinMaxInvite = 5000;
        SaveCheckInviteFB();
    }

    namePlayOnline = OnlineName("NetworkNamePlay", "Play");
    nameRoomOnline = OnlineName("NetworkNameRoom", "Room");

    // Missing parts of the triple read as 0.
    const std::vector<std::string> triple = SaveFormat::Split(Load("SaveBonusWinFirst", "0;0;0"));
    const auto part = [&triple](std::size_t i) { return i < triple.size() ? IntParseFast(triple[i]) : 0; };
    bonusFirst = part(0);
    bonusWin = part(1);
    totalWin = part(2);
}

} // namespace zarnivo
