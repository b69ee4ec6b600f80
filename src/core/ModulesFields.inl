#pragma once

// Body of ModulesState::VisitFields, kept apart so the record's header stays readable.
// The macro passes each field under its own name, so the two can never drift apart.

namespace zarnivo {

template <class V> void ModulesState::VisitFields(V&& visit) {
#define ZARNIVO_VISIT(field) visit(#field, field)
    ZARNIVO_VISIT(versionCode);
    // Inventory and records
    ZARNIVO_VISIT(totalCoin);
    ZARNIVO_VISIT(totalKey);
    ZARNIVO_VISIT(totalSkis);
    ZARNIVO_VISIT(totalHeadStart);
    ZARNIVO_VISIT(totalScoreBooster);
    ZARNIVO_VISIT(totalScore);
    ZARNIVO_VISIT(totalMysteryBox);
    ZARNIVO_VISIT(codeHeroUse);
    ZARNIVO_VISIT(codeSkisUse);
    ZARNIVO_VISIT(listHeroUnlock);
    ZARNIVO_VISIT(listSkisUnlock);
    ZARNIVO_VISIT(levelUpgradePower);
    ZARNIVO_VISIT(levelUpgradeMagnet);
    ZARNIVO_VISIT(levelUpgradeRocket);
    ZARNIVO_VISIT(levelUpgradeXPoint);
    ZARNIVO_VISIT(levelUpgradeCable);
    ZARNIVO_VISIT(levelUpgradeSkis);
    ZARNIVO_VISIT(bonusFirst);
    ZARNIVO_VISIT(bonusWin);
    ZARNIVO_VISIT(totalWin);
    ZARNIVO_VISIT(bonusFacebook);
    ZARNIVO_VISIT(coinMaxInvite);
    ZARNIVO_VISIT(totalUseGame);
    ZARNIVO_VISIT(clickRate);
    ZARNIVO_VISIT(gameGuide);
    ZARNIVO_VISIT(namePlayOnline);
    ZARNIVO_VISIT(nameRoomOnline);
    // Track position to resume at
    ZARNIVO_VISIT(indexTypeTerrain);
    ZARNIVO_VISIT(indexRunTerrain);
    ZARNIVO_VISIT(pointRunTerrain);
    ZARNIVO_VISIT(pointHeroTerrain);
    ZARNIVO_VISIT(listCodeTerrain);
    // Settings
    ZARNIVO_VISIT(indexLanguage);
    ZARNIVO_VISIT(autoCheckLang);
    ZARNIVO_VISIT(volumeBackground);
    ZARNIVO_VISIT(volumeAction);
    ZARNIVO_VISIT(reducedEffect);
    ZARNIVO_VISIT(skyEffect);
    ZARNIVO_VISIT(valueSensitivity);
    ZARNIVO_VISIT(countryEnemy);
    ZARNIVO_VISIT(curvedWorld);
    // Per run
    ZARNIVO_VISIT(statusGame);
    ZARNIVO_VISIT(coinPlayer);
    ZARNIVO_VISIT(scorePlayer);
    ZARNIVO_VISIT(xPointPlayer);
    ZARNIVO_VISIT(numberXpoint);
    ZARNIVO_VISIT(timeSaveMe);
    ZARNIVO_VISIT(showScorePlay);
    ZARNIVO_VISIT(autoTapPlay);
    ZARNIVO_VISIT(startBonusRoad);
    ZARNIVO_VISIT(distanceEnemy);
    ZARNIVO_VISIT(speedAddMoreUse);
    ZARNIVO_VISIT(runAffterDownBonus);
    ZARNIVO_VISIT(runGameOverEffect);
    ZARNIVO_VISIT(getPointFirst);
    ZARNIVO_VISIT(totalScoreNow);
    ZARNIVO_VISIT(pitchCoin);
    ZARNIVO_VISIT(oldTime);
    ZARNIVO_VISIT(stepGuide);
    ZARNIVO_VISIT(startViewOnline);
    ZARNIVO_VISIT(nextPageOpenBox);
    // Power-ups in use
    ZARNIVO_VISIT(useSkis);
    ZARNIVO_VISIT(usePower);
    ZARNIVO_VISIT(useMagnet);
    ZARNIVO_VISIT(useRocket);
    ZARNIVO_VISIT(useJumper);
    ZARNIVO_VISIT(useXPoint);
    ZARNIVO_VISIT(useCable);
    ZARNIVO_VISIT(useBonus);
    ZARNIVO_VISIT(allowUseHoverbike);
    // Power-up durations and upgrade limits
    ZARNIVO_VISIT(timeUseSkis);
    ZARNIVO_VISIT(timeUsePower);
    ZARNIVO_VISIT(timeUseMagnet);
    ZARNIVO_VISIT(timeUseRocket);
    ZARNIVO_VISIT(timeUseXPoint);
    ZARNIVO_VISIT(timeUseCable);
    ZARNIVO_VISIT(timeAddPerLevel);
    ZARNIVO_VISIT(maxLevelItem);
    ZARNIVO_VISIT(maxHoverboard);
    ZARNIVO_VISIT(maxHeadstart);
    ZARNIVO_VISIT(maxScorebooster);
    // Speeds and distances
    ZARNIVO_VISIT(speedGame);
    ZARNIVO_VISIT(maxSpeedGame);
    ZARNIVO_VISIT(moreSpeedAni);
    ZARNIVO_VISIT(maxSpeedAni);
    ZARNIVO_VISIT(speedSlowCollider);
    ZARNIVO_VISIT(speedAddUseRocket);
    ZARNIVO_VISIT(timeFarEnemy);
    ZARNIVO_VISIT(rangeReborn);
    ZARNIVO_VISIT(rangeRunObj);
    ZARNIVO_VISIT(rangeShowCoin);
    ZARNIVO_VISIT(rangeTakeOff);
    ZARNIVO_VISIT(rangeHireBack);
    ZARNIVO_VISIT(timeShowChest);
    ZARNIVO_VISIT(KTCScenes);
    // Coin sound
    ZARNIVO_VISIT(maxPitchCoin);
    ZARNIVO_VISIT(minPitchCoin);
    ZARNIVO_VISIT(numChangePith);
    ZARNIVO_VISIT(oldTimePlayCoin);
    // Advertising and rewards
    ZARNIVO_VISIT(timeShowInterstitial);
    ZARNIVO_VISIT(runTimeShowInterstitial);
    ZARNIVO_VISIT(itemBonusViewAds);
    ZARNIVO_VISIT(numberSkisBonus);
    ZARNIVO_VISIT(numberKeyBonus);
    ZARNIVO_VISIT(coinBonusInvite);
    ZARNIVO_VISIT(codeSkisReward);
    ZARNIVO_VISIT(codeHeroReward);
    ZARNIVO_VISIT(oldTypeMessage);
    // Score service and links
    ZARNIVO_VISIT(linkPost);
    ZARNIVO_VISIT(linkGet);
    ZARNIVO_VISIT(linkGetCountry);
    ZARNIVO_VISIT(linkGetDataMultiplayer);
    ZARNIVO_VISIT(linkGetMissions);
    ZARNIVO_VISIT(linkGetChallenge);
    ZARNIVO_VISIT(requestTime);
    ZARNIVO_VISIT(maxTime);
    ZARNIVO_VISIT(linkStoreGame);
    ZARNIVO_VISIT(linkIconGame);
    ZARNIVO_VISIT(linkChange);
    ZARNIVO_VISIT(colorListLine);
    // Social network
    ZARNIVO_VISIT(fbID);
    ZARNIVO_VISIT(fbName);
    ZARNIVO_VISIT(fbLinkAvatar);
    ZARNIVO_VISIT(fbAvatarEnemy);
    ZARNIVO_VISIT(fbNameEnemy);
    ZARNIVO_VISIT(fbHighScore);
    // Missions and challenges
    ZARNIVO_VISIT(newMissions);
    ZARNIVO_VISIT(newChallenge);
    ZARNIVO_VISIT(dataMissionsUse);
    ZARNIVO_VISIT(dataChallengeUse);
    ZARNIVO_VISIT(dataMissionsNew);
    ZARNIVO_VISIT(dataChallengeNew);
    ZARNIVO_VISIT(dataMissionsOld);
    ZARNIVO_VISIT(dataChallengeOld);
    ZARNIVO_VISIT(indexItemMissions);
    ZARNIVO_VISIT(totalItemMissions);
    ZARNIVO_VISIT(runItemMissions);
    ZARNIVO_VISIT(indexBonusMissions);
    ZARNIVO_VISIT(totalBonusMissions);
    ZARNIVO_VISIT(indexBonusChallenge);
    ZARNIVO_VISIT(totalBonusChallenge);
    ZARNIVO_VISIT(listTextRequire);
    ZARNIVO_VISIT(listTextColect);
    ZARNIVO_VISIT(autoGetMissions);
    ZARNIVO_VISIT(autoGetChallenge);
    // Multiplayer race
    ZARNIVO_VISIT(listNamePlayer);
    ZARNIVO_VISIT(winNow);
    ZARNIVO_VISIT(loseNow);
    ZARNIVO_VISIT(failNow);
#undef ZARNIVO_VISIT
}

} // namespace zarnivo
