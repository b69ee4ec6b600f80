#pragma once

#include "engine/Ref.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace zarnivo {

class GameObject;

// One mission item: the picture the dialog and the run's panel show for it, and the model
// its token wears on the track.
struct ListMissionsClass {
    std::string icon;
    Ref<GameObject> model;
};

// One letter of the challenges: the letter itself and the model its token wears.
struct ListChallengeClass {
    std::string value;
    Ref<GameObject> model;
};

// What the online parts read and fill: the score service addresses, the social network
// player and friends, missions and challenges, and the multiplayer race.
struct ServiceLinks {
    // Score service and links; the addresses come from ApplySettings
    std::string linkPost;
    std::string linkGet;
    std::string linkGetCountry;
    std::string linkGetDataMultiplayer;
    std::string linkGetMissions;
    std::string linkGetChallenge;
    float requestTime = 0.1f;
    float maxTime = 10.0f;
    std::string linkStoreGame = "?index=0";
    std::string linkIconGame;
    std::string linkChange;
    glm::vec4 colorListLine{235.0f / 255.0f, 235.0f / 255.0f, 235.0f / 255.0f, 1.0f};

    // Social network
    std::string fbID = "Null";
    std::string fbName = "Null";
    std::string fbLinkAvatar = "Null";
    std::vector<std::string> fbAvatarEnemy;
    std::vector<std::string> fbNameEnemy;
    std::vector<float> fbHighScore;
    Ref<GameObject> facebookController;

    // Missions and challenges
    bool newMissions = false;
    bool newChallenge = false;
    std::string dataMissionsUse;
    std::string dataChallengeUse;
    std::string dataMissionsNew;
    std::string dataChallengeNew;
    std::string dataMissionsOld;
    std::string dataChallengeOld;
    int indexItemMissions = 0;
    int totalItemMissions = 0;
    int runItemMissions = 0;
    int indexBonusMissions = 0;
    int totalBonusMissions = 0;
    int indexBonusChallenge = 0;
    int totalBonusChallenge = 0;
    std::vector<std::string> listTextRequire;
    std::vector<std::string> listTextColect;
    bool autoGetMissions = true;
    bool autoGetChallenge = true;
    // The goals' catalogues and the reward pictures by reward kind, copied in at boot.
    std::vector<ListMissionsClass> listMissions;
    std::vector<ListChallengeClass> listChallenge;
    std::vector<std::string> listIconBonus;

    // Multiplayer race
    std::vector<std::string> listNamePlayer;
    Ref<GameObject> networkManager;
    int winNow = 0;
    int loseNow = 0;
    int failNow = 0;
};

} // namespace zarnivo
