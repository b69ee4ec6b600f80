#include "core/Modules.h"
#include "core/SaveFormat.h"
#include "core/SaveLoadData.h"
#include "text/AllLanguages.h"

namespace zarnivo {

namespace {

void Save(const std::string& key, const std::string& text) {
    SaveLoadData::SaveData(key, text, true);
}
void Save(const std::string& key, int value) {
    Save(key, std::to_string(value));
}

// Track points are kept as thousandths; a negative one carries a leading "-".
void SaveThousandths(const std::string& key, float point) {
    Save(key, SaveFormat::Rounded(point * 1000.0f));
}

} // namespace

void ModulesState::SaveScore() {
    Save("SaveScore", SaveFormat::Rounded(totalScore));
}
void ModulesState::SaveCoin() {
    Save("SaveCoin", totalCoin);
}
void ModulesState::SaveKey() {
    Save("SaveKey", totalKey);
}
void ModulesState::SaveSkis() {
    Save("SaveSkis", totalSkis);
}
void ModulesState::SaveHeadStart() {
    Save("SaveHeadStart", totalHeadStart);
}
void ModulesState::SaveScoreBooster() {
    Save("SaveScoreBooster", totalScoreBooster);
}
void ModulesState::SaveBodyHero() {
    Save("SaveBodyHero", codeHeroUse);
}
void ModulesState::SaveSkisHero() {
    Save("SaveSkisHero", codeSkisUse);
}
void ModulesState::SaveLevelRocket() {
    Save("SaveLevelRocket", levelUpgradeRocket);
}
void ModulesState::SaveLevelPower() {
    Save("SaveLevelPower", levelUpgradePower);
}
void ModulesState::SaveLevelMagnet() {
    Save("SaveLevelMagnet", levelUpgradeMagnet);
}
void ModulesState::SaveLevelXPoint() {
    Save("SaveLevelXPoint", levelUpgradeXPoint);
}
void ModulesState::SaveLevelCable() {
    Save("SaveLevelCable", levelUpgradeCable);
}
void ModulesState::SaveLevelSkis() {
    Save("SaveLevelSkis", levelUpgradeSkis);
}
void ModulesState::SaveListHeroUnlock() {
    Save("SaveHeroUnlock", SaveFormat::Join(listHeroUnlock));
}
void ModulesState::SaveListSkisUnlock() {
    Save("SaveSkisUnlock", SaveFormat::Join(listSkisUnlock));
}
void ModulesState::SaveBonusFacebook() {
    Save("SaveBonusFacebook", bonusFacebook);
}
void ModulesState::SaveCheckLanguage() {
    Save("SaveCheckLanguage", autoCheckLang);
}

void ModulesState::SaveSettingValue() {
    Save("SaveSetLanguage", AllLanguages::Text(AllLanguages::listLangShort, indexLanguage));
    Save("SaveSetVolumeBG", volumeBackground);
    Save("SaveSetVolumeAT", volumeAction);
    Save("SaveReducedEffect", reducedEffect);
    Save("SaveSkyEffect", skyEffect);
    Save("SaveSensitivity", valueSensitivity);
    Save("SaveCountryEnemy", countryEnemy);
    Save("SaveCurvedWorld", curvedWorld);
}

void ModulesState::SaveRateGame() {
    Save("SaveRateGame", clickRate);
}
void ModulesState::SaveCheckInviteFB() {
    Save("SaveCheckInviteFB", coinMaxInvite);
}
void ModulesState::SaveIndexTypeTerrain() {
    Save("SaveIndexTypeTerrain", indexTypeTerrain);
}
void ModulesState::SaveIndexRunTerrain() {
    Save("SaveIndexRunTerrain", indexRunTerrain);
}
void ModulesState::SavePointRunTerrain() {
    SaveThousandths("SavePointRunTerrain", pointRunTerrain);
}
void ModulesState::SavePointHeroTerrain() {
    SaveThousandths("SavePointHeroTerrain", pointHeroTerrain);
}
void ModulesState::SaveCodeRunTerrain() {
    Save("SaveCodeRunTerrain", listCodeTerrain);
}
void ModulesState::SaveGameGuide() {
    Save("SaveGameGuide", gameGuide);
}
void ModulesState::SaveDataMissions() {
    Save("SaveDataMissions", dataMissionsUse);
}
void ModulesState::SaveDataChallenge() {
    Save("SaveDataChallenge", dataChallengeUse);
}
void ModulesState::SaveDataMissionsOld() {
    Save("SaveDataMissionsOld", dataMissionsOld);
}
void ModulesState::SaveDataChallengeOld() {
    Save("SaveDataChallengeOld", dataChallengeOld);
}
void ModulesState::SaveNetworkNamePlay() {
    Save("NetworkNamePlay", namePlayOnline);
}
void ModulesState::SaveNetworkNameRoom() {
    Save("NetworkNameRoom", nameRoomOnline);
}

void ModulesState::SaveBonusWinFirst() {
    Save("SaveBonusWinFirst",
         SaveFormat::Join({std::to_string(bonusFirst), std::to_string(bonusWin), std::to_string(totalWin)}));
}

} // namespace zarnivo
