/*
 * Builds the main screen and brings it back to its menu state. Awake registers the page, wires the
 * callbacks of the run and copies scene references into Modules, where other pages find them.
 * Start leads into ResetGame, which resets labels, panels, track, camera and fog, replaces the
 * hero, the police car and the chaser, and ends in CheckTapNow, where a run may begin at once. The
 * callbacks reach this page through a Ref that they check on each call, so they may be kept longer
 * than the page itself.
 */
#include "ui/PageMainGame.h"

#include "core/Modules.h"
#include "core/SceneCalls.h"
#include "engine/Scene.h"
#include "hero/CameraController.h"
#include "hero/EnemyController.h"
#include "hero/HeroController.h"
#include "hero/HeroRunLinks.h"
#include "hero/ItemAddHero.h"
#include "hero/ShadowFixed.h"
#include "ui/MessageSettingMore.h"
#include "ui/RunBanners.h"
#include "world/ChangeHeightFog.h"
#include "world/TerrainController.h"

namespace zarnivo {
namespace {

// The page whose Awake ran last. It is empty before the first Awake and again after that page's
// OnDestroy, so callers of Current() have to expect null.
Ref<PageMainGame> current;

// The catalogue entry with that code; the first entry when none has it, so a code lost
// from the catalogue still leaves the player a runner.
const GameObject* FindEntry(const std::vector<Ref<GameObject>>& list, const std::string& field,
                            const std::string& code) {
    // Remembers the earliest live entry as the fallback. With the codes "a", "b" and "c", a search
    // for "c" returns the third entry and a search for "x" the first. The result is null only when
    // the list is empty or holds nothing but empty references, which is why callers test it.
    const GameObject* first = nullptr;
    for (const Ref<GameObject>& entry : list) {
        const GameObject* e = entry.get();
        if (!e) continue;
        if (!first) first = e;
        // An entry without this text field counts as no match, but it can still be the fallback.
        if (const std::string* own = TextFieldOf(*e, field); own && *own == code) return e;
    }
    return first;
}

// Clears the caller's reference whether or not there was something to destroy, so a second call
// with the same reference does nothing.
void DestroyObject(Ref<GameObject>& object) {
    if (GameObject* g = object.get(); g && g->scene()) g->scene()->Destroy(g);
    object = nullptr;
}

} // namespace

// Ties each listed member to a text name. The names are keys used from outside the class, so a
// renamed member should keep its old string unless everything that uses the string changes with
// it.
void PageMainGame::describe(Fields<PageMainGame>& f) {
    f.field("containMainGame", &PageMainGame::containMainGame);
    f.field("containHeroConstruct", &PageMainGame::containHeroConstruct);
    f.field("containAchievement", &PageMainGame::containAchievement);
    f.field("containShopItem", &PageMainGame::containShopItem);
    f.field("containHighScore", &PageMainGame::containHighScore);
    f.field("containOpenBox", &PageMainGame::containOpenBox);
    f.field("containUIMenu", &PageMainGame::containUIMenu);
    f.field("containUIPlay", &PageMainGame::containUIPlay);
    f.field("textTotalSkis", &PageMainGame::textTotalSkis);
    f.field("textTotalKeys", &PageMainGame::textTotalKeys);
    f.field("textCoinPlay", &PageMainGame::textCoinPlay);
    f.field("textScorePlay", &PageMainGame::textScorePlay);
    f.field("textXPointPlay", &PageMainGame::textXPointPlay);
    f.field("textHighScore", &PageMainGame::textHighScore);
    f.field("textSkis", &PageMainGame::textSkis);
    f.field("textKey", &PageMainGame::textKey);
    f.field("textNeedKeys", &PageMainGame::textNeedKeys);
    f.field("textTotalKeySave", &PageMainGame::textTotalKeySave);
    f.field("containMesItems", &PageMainGame::containMesItems);
    f.field("containButtonBuy", &PageMainGame::containButtonBuy);
    f.field("containEffectAddPoint", &PageMainGame::containEffectAddPoint);
    f.field("panelShowEatItemsLeft", &PageMainGame::panelShowEatItemsLeft);
    f.field("panelShowEatItemsRight", &PageMainGame::panelShowEatItemsRight);
    f.field("panelShowBuyItems", &PageMainGame::panelShowBuyItems);
    f.field("panelEffectAddPoint", &PageMainGame::panelEffectAddPoint);
    f.field("panelHighScoreNow", &PageMainGame::panelHighScoreNow);
    f.field("panelViewEnemy", &PageMainGame::panelViewEnemy);
    f.field("panelGameGuide", &PageMainGame::panelGameGuide);
    f.field("panelMissions", &PageMainGame::panelMissions);
    f.field("panelChallenge", &PageMainGame::panelChallenge);
    f.field("panelBonus", &PageMainGame::panelBonus);
    f.field("panelCrackGlass", &PageMainGame::panelCrackGlass);
    f.field("panelFakeCity", &PageMainGame::panelFakeCity);
    f.field("panelBGEffectBonus", &PageMainGame::panelBGEffectBonus);
    f.field("panelTextEffectBonus", &PageMainGame::panelTextEffectBonus);
    f.field("panelTextEffectWinLose", &PageMainGame::panelTextEffectWinLose);
    f.field("parentResultOnline", &PageMainGame::parentResultOnline);
    f.field("mesSaveMeBox", &PageMainGame::mesSaveMeBox);
    f.field("mesPauseGame", &PageMainGame::mesPauseGame);
    f.field("mesCountTime", &PageMainGame::mesCountTime);
    f.field("mesNotEnoughKey", &PageMainGame::mesNotEnoughKey);
    f.field("mesSetting", &PageMainGame::mesSetting);
    f.field("getSkisBox", &PageMainGame::getSkisBox);
    f.field("getKeysBox", &PageMainGame::getKeysBox);
    f.field("missionsBox", &PageMainGame::missionsBox);
    f.field("challengeBox", &PageMainGame::challengeBox);
    f.field("listLanguageBox", &PageMainGame::listLanguageBox);
    f.field("rateBox", &PageMainGame::rateBox);
    f.field("shareFBBox", &PageMainGame::shareFBBox);
    f.field("inviteFBBox", &PageMainGame::inviteFBBox);
    f.field("networkBox", &PageMainGame::networkBox);
    f.field("roomBox", &PageMainGame::roomBox);
    f.field("bonusFirstBox", &PageMainGame::bonusFirstBox);
    f.field("findOpponentsBox", &PageMainGame::findOpponentsBox);
    f.field("resultOnlineBox", &PageMainGame::resultOnlineBox);
    f.field("enemyLeft", &PageMainGame::enemyLeft);
    f.field("policeCar", &PageMainGame::policeCar);
    f.field("itemShoeLeft", &PageMainGame::itemShoeLeft);
    f.field("itemShoeRight", &PageMainGame::itemShoeRight);
    f.field("itemMagnet", &PageMainGame::itemMagnet);
    f.field("itemRocket", &PageMainGame::itemRocket);
    f.field("itemCable", &PageMainGame::itemCable);
    f.field("parSpeedFly", &PageMainGame::parSpeedFly);
    f.field("parReborn", &PageMainGame::parReborn);
    f.field("parSkisCollider", &PageMainGame::parSkisCollider);
    f.field("parentCam", &PageMainGame::parentCam);
    f.field("parentSkis", &PageMainGame::parentSkis);
    f.field("parentKey", &PageMainGame::parentKey);
    f.field("pointStartEnemyLeft", &PageMainGame::pointStartEnemyLeft);
    f.field("pointStartEnemyRight", &PageMainGame::pointStartEnemyRight);
    f.field("pointPoliceCar", &PageMainGame::pointPoliceCar);
    f.field("butShareVideo", &PageMainGame::butShareVideo);
    f.field("imgRecordIcon", &PageMainGame::imgRecordIcon);
    f.field("colorRecordStop", &PageMainGame::colorRecordStop);
    f.field("colorRecordStart", &PageMainGame::colorRecordStart);
    f.field("statusRecord", &PageMainGame::statusRecord);
    f.field("buttonPause", &PageMainGame::buttonPause);
    f.field("textTapToPlay", &PageMainGame::textTapToPlay);
    f.field("textButMission", &PageMainGame::textButMission);
    f.field("textButChallenge", &PageMainGame::textButChallenge);
    f.field("textButTopRun", &PageMainGame::textButTopRun);
    f.field("textButHero", &PageMainGame::textButHero);
    f.field("textButShop", &PageMainGame::textButShop);
    f.field("textButOnline", &PageMainGame::textButOnline);
    f.field("textButApply", &PageMainGame::textButApply);
    f.field("textButCancel", &PageMainGame::textButCancel);
    f.field("textButUpVideo", &PageMainGame::textButUpVideo);
    f.field("textFindOpponents", &PageMainGame::textFindOpponents);
    f.field("textTitleBonusFirst", &PageMainGame::textTitleBonusFirst);
    f.field("textContentBonusFirst", &PageMainGame::textContentBonusFirst);
    f.field("textButtonBonusFirst", &PageMainGame::textButtonBonusFirst);
    f.field("textNoteGetFree", &PageMainGame::textNoteGetFree);
    f.field("startPos", &PageMainGame::startPos);
    f.field("oldTap", &PageMainGame::oldTap);
    f.field("firstSwipe", &PageMainGame::firstSwipe);
    f.field("oldSwipe", &PageMainGame::oldSwipe);
    f.field("minSwipeDistX", &PageMainGame::minSwipeDistX);
    f.field("minSwipeDistY", &PageMainGame::minSwipeDistY);
    f.field("originSwipeDistX", &PageMainGame::originSwipeDistX);
    f.field("originSwipeDistY", &PageMainGame::originSwipeDistY);
    f.field("oldValueSkis", &PageMainGame::oldValueSkis);
    f.field("oldValueKeys", &PageMainGame::oldValueKeys);
    f.field("maxTime", &PageMainGame::maxTime);
    f.field("Runtime", &PageMainGame::Runtime);
    f.field("mesAniStart", &PageMainGame::mesAniStart);
    f.field("timeAniStart", &PageMainGame::timeAniStart);
    f.field("runTimeAniStart", &PageMainGame::runTimeAniStart);
    f.field("pointHeroTarget", &PageMainGame::pointHeroTarget);
    f.field("pointEnemyLeftTarget", &PageMainGame::pointEnemyLeftTarget);
    f.field("createEnemyLeft", &PageMainGame::createEnemyLeft);
    f.field("carPolice", &PageMainGame::carPolice);
    f.field("aniMainGame", &PageMainGame::aniMainGame);
    f.field("touchArea", &PageMainGame::touchArea);
    f.field("terrainController", &PageMainGame::terrainController);
    f.field("cameraController", &PageMainGame::cameraController);
    f.field("changeHeightFog", &PageMainGame::changeHeightFog);
    f.field("iconHeadStart", &PageMainGame::iconHeadStart);
    f.field("iconScoreBooster", &PageMainGame::iconScoreBooster);
    f.field("iconAvatarNull", &PageMainGame::iconAvatarNull);
    f.field("pointBySpeed", &PageMainGame::pointBySpeed);
    f.field("effectAvatar", &PageMainGame::effectAvatar);
    f.field("containEffectAvatar", &PageMainGame::containEffectAvatar);
    f.field("oldTimeEffect", &PageMainGame::oldTimeEffect);

    // Routines are reached by these strings, both from this class (Invoke with "ShowRateBox",
    // InvokeRepeating with "EffectAddSkisKeys") and from other pages (RoutineTarget::Call with
    // "ResetGame" or "CheckTapNow"). The compiler does not check such a string against the table,
    // so both sides have to be changed together.
    f.routine("InputButtonDown", &PageMainGame::InputButtonDown);
    f.routine("InputButtonStay", &PageMainGame::InputButtonStay);
    f.routine("InputButtonUp", &PageMainGame::InputButtonUp);
    f.routine("ResetDoubleTap", &PageMainGame::ResetDoubleTap);
    f.routine("ResetGame", &PageMainGame::ResetGame);
    f.routine("CheckTapNow", &PageMainGame::CheckTapNow);
    f.routine("ShowRateBox", &PageMainGame::ShowRateBox);
    // The name leads to the Tap method, because ClickPlayGame itself takes a bool and a call by
    // name alone passes no argument.
    f.routine("ClickPlayGame", &PageMainGame::ClickPlayGameTap);
    f.routine("StartMainGame", &PageMainGame::StartMainGame);
    f.routine("HideCarPolice", &PageMainGame::HideCarPolice);
    f.routine("ReCreateButtonItemBuys", &PageMainGame::ReCreateButtonItemBuys);
    f.routine("EffectAddSkisKeys", &PageMainGame::EffectAddSkisKeys);
    f.routine("UpdateNewTotalSkis", &PageMainGame::UpdateNewTotalSkis);
    f.routine("UpdateNewTotalKey", &PageMainGame::UpdateNewTotalKey);
    f.routine("UpdateKeys", &PageMainGame::UpdateKeys);
    f.routine("ShowMissionsChallenge", &PageMainGame::ShowMissionsChallenge);
    f.routine("AudoHideChallenge", &PageMainGame::AudoHideChallenge);
    f.routine("CheckAvatarEnemy", &PageMainGame::CheckAvatarEnemy);
    f.routine("UpdateAvatarEnemy", &PageMainGame::UpdateAvatarEnemy);
    f.routine("ChangeAllLanguage", &PageMainGame::ChangeAllLanguage);
    f.routine("ButtonPauseGameClick", &PageMainGame::ButtonPauseGameClick);
    f.routine("ButtonRankingClick", &PageMainGame::ButtonRankingClick);
    f.routine("ButtonHeroClick", &PageMainGame::ButtonHeroClick);
    f.routine("ButtonShopClick", &PageMainGame::ButtonShopClick);
    f.routine("ButtonOnlineClick", &PageMainGame::ButtonOnlineClick);
    f.routine("ButtonSettingClick", &PageMainGame::ButtonSettingClick);
    f.routine("ButtonSkisMenuClick", &PageMainGame::ButtonSkisMenuClick);
    f.routine("ButtonKeyMenuClick", &PageMainGame::ButtonKeyMenuClick);
    f.routine("ButtonMissionsClick", &PageMainGame::ButtonMissionsClick);
    f.routine("ButtonChallengeClick", &PageMainGame::ButtonChallengeClick);
    f.routine("ButtonRateClick", &PageMainGame::ButtonRateClick);
    f.routine("ButtonShareFacebook", &PageMainGame::ButtonShareFacebook);
    f.routine("ButtonInviteFacebook", &PageMainGame::ButtonInviteFacebook);
    f.routine("ButtonRecord", &PageMainGame::ButtonRecord);
    f.routine("ButtonStopRecord", &PageMainGame::ButtonStopRecord);
    // Here too the name and the method differ: callers use "ButtonUploadVideo".
    f.routine("ButtonUploadVideo", &PageMainGame::ButtonUploadVideoShare);
}

PageMainGame* PageMainGame::Current() {
    return current.get();
}

// A missing label is skipped, so ResetGame can pass the result of get() without testing it first.
void PageMainGame::SetLabel(Text* label, const std::string& value) {
    if (label) label->text = value;
}

// Accepts null for the same reason as SetLabel.
void PageMainGame::Show(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

// Looked up afresh on each call instead of being stored, because CreateCharacters replaces the
// hero on every reset. Null when there is no hero or when it carries no HeroController.
HeroController* PageMainGame::Hero() const {
    GameObject* hero = Modules.mainCharacter.get();
    return hero ? hero->GetComponent<HeroController>() : nullptr;
}

// All of this happens in Awake so that the registration, the links and the copies in Modules are
// ready before this page's Start runs ResetGame.
void PageMainGame::Awake() {
    current = this;
    WireRunLinks();
    Modules.UpdateValueSensitivity();
    // Puts the stored frame rate into effect without the settings page having to be opened.
    MessageSettingMore::ApplyFrameRate(Modules.frameRate);
    CopyToModules();
    ChangeAllLanguage();
}

void PageMainGame::OnDestroy() {
    // Another page may have registered itself in the meantime; its entry must survive the end of
    // this one.
    if (current.get() == this) current = nullptr;
}

// Copies the references, not the objects behind them. If one of these members is pointed at
// something else later, Modules keeps the former object until this runs again. Not every member is
// passed on: rateBox, mesPauseGame and policeCar, for example, are left out, so code that needs
// another one through Modules must have it added here.
void PageMainGame::CopyToModules() const {
    ModulesState& m = Modules;
    m.containMainGame = containMainGame;
    m.containHeroConstruct = containHeroConstruct;
    m.containAchievement = containAchievement;
    m.containShopItem = containShopItem;
    m.containHighScore = containHighScore;
    m.containOpenBox = containOpenBox;
    m.textXPointPlay = textXPointPlay;
    m.containMesItems = containMesItems;
    m.containButtonBuy = containButtonBuy;
    m.containEffectAddPoint = containEffectAddPoint;
    m.panelShowEatItemsLeft = panelShowEatItemsLeft;
    m.panelShowEatItemsRight = panelShowEatItemsRight;
    m.panelEffectAddPoint = panelEffectAddPoint;
    m.panelHighScoreNow = panelHighScoreNow;
    m.panelViewEnemy = panelViewEnemy;
    m.panelGameGuide = panelGameGuide;
    m.panelMissions = panelMissions;
    m.panelChallenge = panelChallenge;
    m.panelBonus = panelBonus;
    m.panelCrackGlass = panelCrackGlass;
    m.panelBGEffectBonus = panelBGEffectBonus;
    m.panelTextEffectBonus = panelTextEffectBonus;
    m.panelTextEffectWinLose = panelTextEffectWinLose;
    m.parSpeedFly = parSpeedFly;
    m.parReborn = parReborn;
    m.parSkisCollider = parSkisCollider;
    m.mesSaveMeBox = mesSaveMeBox;
    m.mesNotEnoughKey = mesNotEnoughKey;
    m.bonusFirstBox = bonusFirstBox;
    m.resultOnlineBox = resultOnlineBox;
    m.parentResultOnline = parentResultOnline;
    m.panelFakeCity = panelFakeCity;
    m.itemShoeLeft = itemShoeLeft;
    m.itemShoeRight = itemShoeRight;
    m.itemMagnet = itemMagnet;
    m.itemRocket = itemRocket;
    m.itemCable = itemCable;
}

void PageMainGame::Start() {
    // Runs first after two seconds and then every two seconds. It is scheduled here and not in
    // ResetGame, so that further resets do not schedule it again.
    InvokeRepeating("EffectAddSkisKeys", 2.0f, 2.0f);
    ResetGame();
}

// The order of the second half matters. Modules and the terrain are reset before CreateCharacters,
// which reads the ground height from the one and takes its first tile from the other. CheckTapNow
// comes last because it can start a run at once, and that run needs the new hero in place.
void PageMainGame::ResetGame() {
    Show(rateBox.get(), false);
    // The hook is optional and is called only when one has been set.
    if (Modules.requestInterstitial) Modules.requestInterstitial();
    CallOn(parSpeedFly.get(), "Stop");
    StopRecord();
    ModulesState::SetStatusButShareVideo(butShareVideo.get());
    Show(containUIMenu.get(), true);
    Show(containUIPlay.get(), false);
    SetLabel(textCoinPlay.get(), "0");
    Modules.PlayAudioClipLoop(Modules.audioBackgrond, &gameObject());
    if (Animator* animator = aniMainGame.get()) {
        animator->SetTrigger("TriReset");
        animator->SetEnabled(true);
    }
    Show(containMainGame.get(), true);
    // A reset can be asked for from another page, so the other five page containers are hidden
    // here whichever of them was open.
    for (const Ref<GameObject>& page :
         {containHeroConstruct, containAchievement, containShopItem, containHighScore, containOpenBox})
        Show(page.get(), false);
    // The routine is called on the parent of each box, not on the box itself; a box that is not
    // set is skipped.
    for (const Ref<GameObject>& goal : {missionsBox, challengeBox})
        if (GameObject* box = goal.get()) CallOn(box->parent(), "StartShowMessage");
    // The stock at the bottom says what the counters at the top say: a change reaches both
    // when the counter effect floats it in.
    SetLabel(textTotalSkis.get(), textSkis ? textSkis->text : std::to_string(Modules.totalSkis));
    // If textKey still reads 4 while Modules.totalKey is already 6, this label gets 4 as well. The
    // total is used only when textKey is not set.
    SetLabel(textTotalKeys.get(), textKey ? textKey->text : std::to_string(Modules.totalKey));
    Modules.ResetGame();
    if (TerrainController* terrain = terrainController.get()) terrain->ResetTerrain();
    if (CameraController* camera = cameraController.get()) camera->CallStart();
    // The fog goes back to its starting values and is then switched off, so it stays off on the
    // menu until something enables it again.
    if (ChangeHeightFog* fog = changeHeightFog.get()) {
        fog->ResetValue();
        fog->SetEnabled(false);
    }
    CreateCharacters();
    CheckTapNow();
}

// Decides what follows once the screen is ready. A waiting autoTapPlay, set for instance by
// PageExits::ToMainScreen, wins over the rate box. Otherwise the box is offered when totalUseGame
// is at least 3 and clickRate is still 0: 3 and 0 schedule it, 2 and 0 do not.
void PageMainGame::CheckTapNow() {
    if (Modules.autoTapPlay) {
        // Cleared before the run starts, so that one request starts one run and a later reset
        // stays on the menu.
        Modules.autoTapPlay = false;
        ClickPlayGame(false);
    } else if (Modules.totalUseGame >= 3 && Modules.clickRate == 0) {
        Invoke("ShowRateBox", 1.0f);
    }
}

// Comes a second after CheckTapNow scheduled it, and in that second the player may have started a
// run, left the page or opened a dialog. The conditions are therefore checked now, and if one
// fails the offer is dropped until CheckTapNow schedules it again.
void PageMainGame::ShowRateBox() {
    const GameObject* main = containMainGame.get();
    const GameObject* menu = containUIMenu.get();
    if (Modules.statusGame != StatusGame::menu || !main || !main->activeInHierarchy() || !menu ||
        !menu->activeInHierarchy() || !CheckNoMessageShow())
        return;
    OpenDialog(rateBox.get());
}

// Replaces the hero, the police car and the chaser, in that order; the chaser comes after the hero
// because it is linked to the hero's controller. Without a scene or a main container it returns
// before anything is touched, so the old characters stay.
void PageMainGame::CreateCharacters() {
    Scene* s = scene();
    GameObject* parent = containMainGame.get();
    if (!s || !parent) return;
    // The base of all heights below. With a ground of 2, the camera parent stands at a height of 2
    // and the hero at 2.3, while the car and the chaser add 2 to the height of their own start
    // points.
    const float ground = Modules.pointHeroTerrain;
    if (GameObject* cam = parentCam.get()) cam->transform().SetLocalPosition({0.0f, ground, 0.0f});

    if (GameObject* old = Modules.mainCharacter.get()) {
        // The shadow is found through the hero, so it has to be removed before the hero is
        // destroyed.
        if (auto* shadow = old->GetComponentInChildren<ShadowFixed>(true)) shadow->RemoveShadow();
        s->Destroy(old);
    }
    // Cleared before the search, so that Hero() returns null, not the old hero, when the catalogue
    // offers no entry.
    Modules.mainCharacter = nullptr;
    if (const GameObject* entry = FindEntry(Modules.listHeroUse, "idHero", Modules.codeHeroUse)) {
        GameObject* hero = s->Instantiate(*entry, parent);
        hero->transform().SetLocalPosition({0.0f, ground + 0.3f, 0.0f});
        hero->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        Modules.mainCharacter = hero;
        if (auto* controller = hero->GetComponent<HeroController>()) {
            // The links are set before the controller is asked to do anything, so they are there
            // from its first animation on.
            WireHero(*controller);
            controller->CallAniMenu(controller->aniActionMenu, 1.0f, true);
            // The skis are fitted with the codeBody of this very hero, so they have to be fitted
            // anew each time the hero is replaced.
            if (const GameObject* skis = FindEntry(Modules.listSkisUse, "idSkis", Modules.codeSkisUse))
                SetModelUseItem(hero, controller->codeBody, skis, "Skis");
        }
    }

    // A call still waiting from the previous run could otherwise reach the car made below.
    CancelInvoke("HideCarPolice");
    if (const GameObject* car = policeCar.get()) {
        DestroyObject(carPolice);
        TerrainController* terrain = terrainController.get();
        // The car becomes a child of the first shown terrain tile and so shares its movement. With
        // no terrain or an empty tile list it goes under the main container instead.
        GameObject* tile =
            terrain && !terrain->listShowTerrain.empty() ? terrain->listShowTerrain[0].get() : nullptr;
        GameObject* made = s->Instantiate(*car, tile ? tile : parent);
        // A world position, unlike the local ones of the hero and the chaser: the parent may be a
        // tile, whose own place must not shift the car.
        made->transform().SetPosition(pointPoliceCar + glm::vec3(0.0f, ground, 0.0f));
        carPolice = made;
    }

    // The old chaser goes even when no template is set for a new one.
    DestroyObject(createEnemyLeft);
    if (const GameObject* chaser = enemyLeft.get()) {
        GameObject* made = s->Instantiate(*chaser, parent);
        made->transform().SetLocalPosition(pointStartEnemyLeft + glm::vec3(0.0f, ground, 0.0f));
        createEnemyLeft = made;
        if (auto* enemy = made->GetComponent<EnemyController>()) {
            enemy->CallAniMenu(enemy->aniIdleStart, 1.0f);
            // Hero() already finds the hero made above. Both objects are new after a reset, so the
            // link between them has to be set again each time.
            if (HeroController* hero = Hero()) hero->enemyController = enemy;
        }
    }
}

// The run's calls into the hero, the chaser, the track and this screen's counters.
void PageMainGame::WireRunLinks() {
    RunLinks& links = Modules.runLinks;
    // Called first, so that the entries assigned below take precedence over any it sets under the
    // same name.
    WireHeroRunLinks(links);
    // The callbacks are kept in Modules and outlast this call. They hold a Ref, not a plain this,
    // and ask it for the page each time; when it returns null, the call does nothing.
    Ref<PageMainGame> self(this);
    links.setSwipeOffset = [self](float offset) {
        if (PageMainGame* page = self.get()) {
            // The offset is added to the original distance, not to the current one, so repeated
            // calls do not pile up. With an original distance of 50, an offset of 10 gives 60, and
            // a following offset of 0 gives 50 again.
            page->minSwipeDistX = page->originSwipeDistX + offset;
            page->minSwipeDistY = page->originSwipeDistY + offset;
        }
    };
    links.trackRan = [self](float distance, bool forward) {
        if (PageMainGame* page = self.get()) page->TrackRan(distance, forward);
    };
    links.showNeedKeys = [self](int price) {
        if (PageMainGame* page = self.get()) {
            page->UpdateNeedKeys(price);
            page->UpdateKeys();
        }
    };
    links.hideChallengeLater = [self] {
        // Called by name two seconds later, so the string has to match the one in describe,
        // spelling included.
        if (PageMainGame* page = self.get()) page->Invoke("AudoHideChallenge", 2.0f);
    };
    links.rebuildButtonItemBuys = [self] {
        if (PageMainGame* page = self.get()) page->ReCreateButtonItemBuys();
    };
    // Captures nothing, as it needs no particular page.
    links.showMessageBonusRoad = [](int typeMessage) { ShowMessageBonusRoad(typeMessage); };
}

// The hero's calls into the run's end, the hoverbike lock, the recorder and the HUD.
void PageMainGame::WireHero(HeroController& hero) {
    // These settings live in the hero's own controller and go when it is destroyed, so
    // CreateCharacters calls this for each hero it makes.
    hero.textCoinPlay = textCoinPlay;
    hero.links.setAllowHoverbike = [](bool value) { Modules.SetAllowHoverbike(value); };
    hero.links.handleGameOver = [] { Modules.HandleGameOver(); };
    Ref<PageMainGame> self(this);
    // Goes through a Ref like the run links, as the hero keeps the callback after this method
    // returns.
    hero.links.buttonStopRecord = [self] {
        if (PageMainGame* page = self.get()) page->StopRecord();
    };
}

} // namespace zarnivo
