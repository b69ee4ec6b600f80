#pragma once

#include "core/RunLinks.h"
#include "engine/Ref.h"

#include <vector>

namespace zarnivo {

class AudioSource;
class GameObject;
class Text;

// The scene objects the record points at: the catalogue and pools made at boot, the shared
// sound players and the parts of the main screen, with the run's calls into the scene.
struct SceneParts {
    // Catalogue and resources, filled at boot
    std::vector<Ref<GameObject>> listHeroUse;
    std::vector<Ref<GameObject>> listSkisUse;
    Ref<GameObject> listResources;
    Ref<GameObject> poolTerrains;
    Ref<GameObject> poolOthers;

    // The shared one-shot sound players.
    std::vector<Ref<AudioSource>> audioSource;

    // Parts of the main screen, set when it is created
    Ref<GameObject> mainCharacter;
    Ref<GameObject> itemShoeLeft;
    Ref<GameObject> itemShoeRight;
    Ref<GameObject> itemMagnet;
    Ref<GameObject> itemRocket;
    Ref<GameObject> itemCable;
    Ref<GameObject> panelShowEatItemsLeft;
    Ref<GameObject> panelShowEatItemsRight;
    Ref<GameObject> panelEffectAddPoint;
    Ref<GameObject> panelHighScoreNow;
    Ref<GameObject> panelViewEnemy;
    Ref<GameObject> panelGameGuide;
    Ref<GameObject> panelMissions;
    Ref<GameObject> panelChallenge;
    Ref<GameObject> panelBonus;
    Ref<GameObject> panelCrackGlass;
    Ref<GameObject> panelBGEffectBonus;
    Ref<GameObject> panelTextEffectBonus;
    Ref<GameObject> panelTextEffectWinLose;
    Ref<GameObject> panelFakeCity;
    Ref<GameObject> containMesItems;
    Ref<GameObject> containButtonBuy;
    Ref<GameObject> containEffectAddPoint;
    Ref<GameObject> mesSaveMeBox;
    Ref<GameObject> mesNotEnoughKey;
    Ref<GameObject> bonusFirstBox;
    Ref<GameObject> resultOnlineBox;
    Ref<GameObject> parentResultOnline;
    Ref<GameObject> parReborn;
    Ref<GameObject> parSkisCollider;
    Ref<GameObject> parSpeedFly;
    Ref<GameObject> containMainGame;
    Ref<GameObject> containHeroConstruct;
    Ref<GameObject> containAchievement;
    Ref<GameObject> containShopItem;
    Ref<GameObject> containHighScore;
    Ref<GameObject> containOpenBox;
    Ref<Text> textXPointPlay;
    RunLinks runLinks;
};

} // namespace zarnivo
