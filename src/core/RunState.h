#pragma once

#include "core/StatusGame.h"

#include <string>

namespace zarnivo {

// The state of the run being played; ResetGame gives a new run its start values.
struct RunState {
    StatusGame statusGame = StatusGame::menu;
    int coinPlayer = 0;
    float scorePlayer = 0.0f;
    int xPointPlayer = 1;
    int numberXpoint = 1;
    int timeSaveMe = 0;
    bool showScorePlay = false;
    bool autoTapPlay = false;
    bool startBonusRoad = false;
    int distanceEnemy = 1;
    float speedAddMoreUse = 1.0f;
    bool runAffterDownBonus = false;
    bool runGameOverEffect = false;
    bool getPointFirst = false;
    float totalScoreNow = 0.0f;
    float pitchCoin = 0.95f;
    float oldTime = 0.0f;
    int stepGuide = 0;
    bool startViewOnline = false;
    std::string nextPageOpenBox = "ShowAchievement";
};

} // namespace zarnivo
