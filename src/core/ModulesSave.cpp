/*
 * Writes the player's record to the checked store, one routine for each saved value or small group
 * of values. Most routines pass a text key to SaveValue, which finds the field and its text form
 * in the key table, so a literal here has to match a key there exactly. The language and the three
 * bonus counters go through the local Save instead, because neither is a plain copy of one field.
 * Outside an open SaveBatch each write flushes on its own, so several routines belonging to one
 * player action need a batch around them.
 */
#include "core/Modules.h"
#include "core/SaveFormat.h"
#include "core/SaveKeys.h"
#include "core/SaveLoadData.h"
#include "text/AllLanguages.h"

namespace zarnivo {

namespace {

// Asks for the enciphered copy as well, since a checked load treats a value without one as absent.
void Save(const std::string& key, const std::string& text) {
    SaveLoadData::SaveData(key, text, true);
}

} // namespace

void ModulesState::SaveScore() {
    SaveValue(*this, "SaveScore");
}
void ModulesState::SaveCoin() {
    SaveValue(*this, "SaveCoin");
}
void ModulesState::SaveKey() {
    SaveValue(*this, "SaveKey");
}
void ModulesState::SaveSkis() {
    SaveValue(*this, "SaveSkis");
}
void ModulesState::SaveHeadStart() {
    SaveValue(*this, "SaveHeadStart");
}
void ModulesState::SaveScoreBooster() {
    SaveValue(*this, "SaveScoreBooster");
}
void ModulesState::SaveBodyHero() {
    SaveValue(*this, "SaveBodyHero");
}
void ModulesState::SaveSkisHero() {
    SaveValue(*this, "SaveSkisHero");
}
void ModulesState::SaveLevelRocket() {
    SaveValue(*this, "SaveLevelRocket");
}
void ModulesState::SaveLevelPower() {
    SaveValue(*this, "SaveLevelPower");
}
void ModulesState::SaveLevelMagnet() {
    SaveValue(*this, "SaveLevelMagnet");
}
void ModulesState::SaveLevelXPoint() {
    SaveValue(*this, "SaveLevelXPoint");
}
void ModulesState::SaveLevelCable() {
    SaveValue(*this, "SaveLevelCable");
}
void ModulesState::SaveLevelSkis() {
    SaveValue(*this, "SaveLevelSkis");
}
// The table's key has no "List" in it, unlike the method's name; the codes are joined by ";".
void ModulesState::SaveListHeroUnlock() {
    SaveValue(*this, "SaveHeroUnlock");
}
void ModulesState::SaveListSkisUnlock() {
    SaveValue(*this, "SaveSkisUnlock");
}
void ModulesState::SaveBonusFacebook() {
    SaveValue(*this, "SaveBonusFacebook");
}
void ModulesState::SaveCheckLanguage() {
    SaveValue(*this, "SaveCheckLanguage");
}

void ModulesState::SaveSettingValue() {
    Save("SaveSetLanguage", AllLanguages::Text(AllLanguages::listLangShort, indexLanguage));
    // Each pass is a separate write, so without an open batch a stop halfway leaves only the
    // earlier settings updated.
    for (const char* key : {"SaveSetVolumeBG", "SaveSetVolumeAT", "SaveReducedEffect", "SaveSkyEffect",
                            "SaveSensitivity", "SaveCountryEnemy", "SaveCurvedWorld"})
        SaveValue(*this, key);
}

void ModulesState::SaveRateGame() {
    SaveValue(*this, "SaveRateGame");
}
void ModulesState::SaveCheckInviteFB() {
    SaveValue(*this, "SaveCheckInviteFB");
}
void ModulesState::SaveIndexTypeTerrain() {
    SaveValue(*this, "SaveIndexTypeTerrain");
}
void ModulesState::SaveIndexRunTerrain() {
    SaveValue(*this, "SaveIndexRunTerrain");
}
// Kept in whole thousandths: a point of 12.5 is written as "12500".
void ModulesState::SavePointRunTerrain() {
    SaveValue(*this, "SavePointRunTerrain");
}
void ModulesState::SavePointHeroTerrain() {
    SaveValue(*this, "SavePointHeroTerrain");
}
void ModulesState::SaveCodeRunTerrain() {
    SaveValue(*this, "SaveCodeRunTerrain");
}
void ModulesState::SaveGameGuide() {
    SaveValue(*this, "SaveGameGuide");
}
void ModulesState::SaveDataMissions() {
    SaveValue(*this, "SaveDataMissions");
}
void ModulesState::SaveDataChallenge() {
    SaveValue(*this, "SaveDataChallenge");
}
void ModulesState::SaveDataMissionsOld() {
    SaveValue(*this, "SaveDataMissionsOld");
}
void ModulesState::SaveDataChallengeOld() {
    SaveValue(*this, "SaveDataChallengeOld");
}
void ModulesState::SaveNetworkNamePlay() {
    SaveValue(*this, "NetworkNamePlay");
}
void ModulesState::SaveNetworkNameRoom() {
    SaveValue(*this, "NetworkNameRoom");
}

// The order of the three numbers is the format: 1, 20 and 300 give "1;20;300", and a reader has to
// split them in that same order.
void ModulesState::SaveBonusWinFirst() {
    Save("SaveBonusWinFirst",
         SaveFormat::Join({std::to_string(bonusFirst), std::to_string(bonusWin), std::to_string(totalWin)}));
}

} // namespace zarnivo
