/*
 * Ties each text key to one field of the record, so that saving and loading share a single
 * description of the value. SaveValue finds the key's entry, turns the field into text and passes
 * it to SaveLoadData; LoadGroup goes the other way for the entries of one group, putting in the
 * default where the store returns nothing. The field's type picks the conversion in both
 * directions, and the form matters only for floats. A change to how Write forms a text therefore
 * needs the matching change in Read, or existing saves load differently.
 */
#include "core/SaveKeys.h"

#include "core/Modules.h"
#include "core/SaveFormat.h"
#include "core/SaveLoadData.h"

#include <cassert>
#include <string>
#include <type_traits>

namespace zarnivo {
namespace {

using M = ModulesState;

// A new saved field needs a row here before SaveValue can write it. Row order is the load order
// within a group, and renaming a key makes values saved under the old name read as absent. The
// fallback is stored text, so it has to be in the form Read expects: for a float in thousandths, a
// default of 2 would be "2000".
const std::vector<SaveKey> kKeys = {
    // An absent best score keeps the one the record holds (100 on a fresh install).
    {"SaveScore", &M::totalScore, SaveForm::rounded, nullptr, SaveGroup::progress},
    {"SaveCoin", &M::totalCoin, SaveForm::integer, "0", SaveGroup::progress},
    {"SaveKey", &M::totalKey, SaveForm::integer, "0", SaveGroup::progress},
    {"SaveSkis", &M::totalSkis, SaveForm::integer, "5", SaveGroup::progress},
    {"SaveHeadStart", &M::totalHeadStart, SaveForm::integer, "3", SaveGroup::progress},
    {"SaveScoreBooster", &M::totalScoreBooster, SaveForm::integer, "0", SaveGroup::progress},
    {"SaveBodyHero", &M::codeHeroUse, SaveForm::text, "001", SaveGroup::progress},
    {"SaveSkisHero", &M::codeSkisUse, SaveForm::text, "001", SaveGroup::progress},
    {"SaveLevelRocket", &M::levelUpgradeRocket, SaveForm::integer, "0", SaveGroup::progress},
    {"SaveLevelPower", &M::levelUpgradePower, SaveForm::integer, "0", SaveGroup::progress},
    {"SaveLevelMagnet", &M::levelUpgradeMagnet, SaveForm::integer, "0", SaveGroup::progress},
    {"SaveLevelXPoint", &M::levelUpgradeXPoint, SaveForm::integer, "0", SaveGroup::progress},
    {"SaveLevelCable", &M::levelUpgradeCable, SaveForm::integer, "0", SaveGroup::progress},
    {"SaveLevelSkis", &M::levelUpgradeSkis, SaveForm::integer, "0", SaveGroup::progress},
    {"SaveHeroUnlock", &M::listHeroUnlock, SaveForm::codeList, "001", SaveGroup::progress},
    {"SaveSkisUnlock", &M::listSkisUnlock, SaveForm::codeList, "001", SaveGroup::progress},
    {"SaveBonusFacebook", &M::bonusFacebook, SaveForm::text, "No", SaveGroup::progress},
    {"SaveCheckLanguage", &M::autoCheckLang, SaveForm::integer, "1", SaveGroup::progress},
    {"SaveRateGame", &M::clickRate, SaveForm::integer, "0", SaveGroup::progress},
    {"SaveCheckInviteFB", &M::coinMaxInvite, SaveForm::integer, "5000", SaveGroup::progress},
    {"SaveGameGuide", &M::gameGuide, SaveForm::text, "YES", SaveGroup::progress},
    {"SaveDataMissions", &M::dataMissionsUse, SaveForm::text, "", SaveGroup::progress},
    {"SaveDataChallenge", &M::dataChallengeUse, SaveForm::text, "", SaveGroup::progress},
    {"SaveDataMissionsOld", &M::dataMissionsOld, SaveForm::text, "", SaveGroup::progress},
    {"SaveDataChallengeOld", &M::dataChallengeOld, SaveForm::text, "", SaveGroup::progress},
    {"SaveSetVolumeBG", &M::volumeBackground, SaveForm::integer, "1", SaveGroup::settings},
    {"SaveSetVolumeAT", &M::volumeAction, SaveForm::integer, "1", SaveGroup::settings},
    {"SaveReducedEffect", &M::reducedEffect, SaveForm::integer, "0", SaveGroup::settings},
    {"SaveSkyEffect", &M::skyEffect, SaveForm::integer, "0", SaveGroup::notRead},
    {"SaveSensitivity", &M::valueSensitivity, SaveForm::integer, "60", SaveGroup::settings},
    {"SaveCountryEnemy", &M::countryEnemy, SaveForm::integer, "1", SaveGroup::settings},
    {"SaveCurvedWorld", &M::curvedWorld, SaveForm::integer, "1", SaveGroup::settings},
    {"SaveMusicVolume", &M::musicVolume, SaveForm::integer, "100", SaveGroup::settings},
    {"SaveSoundVolume", &M::soundVolume, SaveForm::integer, "100", SaveGroup::settings},
    {"SaveFrameRate", &M::frameRate, SaveForm::integer, "60", SaveGroup::settings},
    {"SaveIndexTypeTerrain", &M::indexTypeTerrain, SaveForm::integer, "0", SaveGroup::track},
    {"SaveIndexRunTerrain", &M::indexRunTerrain, SaveForm::integer, "0", SaveGroup::track},
    {"SavePointRunTerrain", &M::pointRunTerrain, SaveForm::thousandths, "0", SaveGroup::track},
    {"SavePointHeroTerrain", &M::pointHeroTerrain, SaveForm::thousandths, "0", SaveGroup::track},
    {"SaveCodeRunTerrain", &M::listCodeTerrain, SaveForm::text, "", SaveGroup::track},
    // The names are read by the boot's own step: an absent one is made up, not saved.
    {"NetworkNamePlay", &M::namePlayOnline, SaveForm::text, "", SaveGroup::notRead},
    {"NetworkNameRoom", &M::nameRoomOnline, SaveForm::text, "", SaveGroup::notRead},
};

// The visit yields the member pointer for the entry's field type, and if constexpr compiles only
// the matching branch for it. The last branch is left for the list of codes, the one remaining
// type in the variant.
std::string Write(const ModulesState& state, const SaveKey& entry) {
    return std::visit(
        [&](auto member) -> std::string {
            const auto& value = state.*member;
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, int>) {
                return std::to_string(value);
            } else if constexpr (std::is_same_v<V, float>) {
                // Scaling comes before rounding, so three decimals survive: -0.25 becomes "-250",
                // while a rounded float of 99.6 becomes "100".
                return SaveFormat::Rounded(entry.form == SaveForm::thousandths ? value * 1000.0f : value);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return value;
            } else {
                return SaveFormat::Join(value);
            }
        },
        entry.field);
}

// Parses the stored text by the field's type and overwrites the field, whether the text came from
// the store or from the default.
void Read(ModulesState& state, const SaveKey& entry) {
    std::string text = SaveLoadData::LoadData(entry.key, true);
    // Empty text stands for absent, failed the check, or saved empty; all three take the fallback.
    // An unlock list saved with no codes thus comes back as "001". Without a fallback, the field's
    // current value goes through Write and is parsed again, which keeps it, rounded to its saved
    // form.
    if (text.empty()) text = entry.fallback ? entry.fallback : Write(state, entry);
    std::visit(
        [&](auto member) {
            auto& value = state.*member;
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, int>) {
                value = ModulesState::IntParseFast(text);
            } else if constexpr (std::is_same_v<V, float>) {
                if (entry.form == SaveForm::rounded) {
                    value = static_cast<float>(ModulesState::IntParseFast(text));
                } else {
                    // A negative point reads with every "-" taken out, then negated.
                    const bool negative = !text.empty() && text[0] == '-';
                    if (negative) std::erase(text, '-');
                    // For "-250" the sign is noted and removed, 250 is parsed and divided to 0.25,
                    // and the result is negated to -0.25. The sign is remembered first because the
                    // erase destroys it.
                    const float point = static_cast<float>(ModulesState::IntParseFast(text)) / 1000.0f;
                    value = negative ? -point : point;
                }
            } else if constexpr (std::is_same_v<V, std::string>) {
                value = text;
            } else {
                value = SaveFormat::Split(text);
            }
        },
        entry.field);
}

} // namespace

const std::vector<SaveKey>& SaveKeys() {
    return kKeys;
}

// Looks the key up by a linear search and stops at the first match, so a key should appear in one
// row only.
void SaveValue(const ModulesState& state, const std::string& key) {
    for (const SaveKey& entry : kKeys) {
        // The entry's key is a C string, but this compares characters, not pointers, because the
        // other side is a std::string.
        if (key != entry.key) continue;
        SaveLoadData::SaveData(entry.key, Write(state, entry), true);
        return;
    }
    // Reached only when no row matches. With NDEBUG defined the assert vanishes and the call
    // writes nothing.
    assert(!"a save routine names a key the table does not have");
}

// Loading a group replaces each of its fields, so unsaved changes to them are lost. Other groups
// stay untouched, which lets the boot read the track position later than the progress.
void LoadGroup(ModulesState& state, SaveGroup group) {
    for (const SaveKey& entry : kKeys)
        if (entry.group == group) Read(state, entry);
}

} // namespace zarnivo
