#pragma once

#include <string>
#include <vector>

namespace zarnivo {

// What the save keeps between launches: inventory, records, the hoverboard and hero in use,
// upgrades, one-time bonuses and the point of the track to resume at.
struct SavedProgress {
    // Version
    int versionCode = 2;

    // Inventory and records
    int totalCoin = 0;
    int totalKey = 0;
    int totalSkis = 5;
    int totalHeadStart = 3;
    int totalScoreBooster = 0;
    float totalScore = 100.0f;
    int totalMysteryBox = 0;
    std::string codeHeroUse = "001";
    std::string codeSkisUse = "001";
    std::vector<std::string> listHeroUnlock{"001"};
    std::vector<std::string> listSkisUnlock{"001"};
    int levelUpgradePower = 0;
    int levelUpgradeMagnet = 0;
    int levelUpgradeRocket = 0;
    int levelUpgradeXPoint = 0;
    int levelUpgradeCable = 0;
    int levelUpgradeSkis = 0;
    int bonusFirst = 0;
    int bonusWin = 0;
    int totalWin = 0;
    std::string bonusFacebook = "No";
    int coinMaxInvite = 5000;
    int totalUseGame = 1;
    int clickRate = 0;
    std::string gameGuide = "YES";
    std::string namePlayOnline;
    std::string nameRoomOnline;

    // Track position to resume at
    int indexTypeTerrain = 0;
    int indexRunTerrain = 0;
    float pointRunTerrain = 0.0f;
    float pointHeroTerrain = 0.0f;
    std::string listCodeTerrain;
};

} // namespace zarnivo
