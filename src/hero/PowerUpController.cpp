/*
 * Applies pickups to the run and takes them off again. RunFunctionItem is the way in: Awake hands
 * it to the hero's links, and it switches on the kind, changing a stock or setting a flag in
 * Modules, fastening a model, showing an indicator and, for a flight, changing the run mode. The
 * Remove methods undo this. The flags in Modules are the shared state: they decide whether a
 * pickup starts a power-up or renews it, and whether an end is traced, so a flag has to be read
 * before it is changed.
 */
#include "hero/PowerUpController.h"

#include "core/Modules.h"
#include "core/Trace.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "hero/HeroController.h"
#include "hero/ItemAddHero.h"
#include "hero/PanelShowUseItem.h"
#include "world/PlaySparksSkis.h"

#include <algorithm>

namespace zarnivo {

namespace {

// The kind's number is used as an index without a check, so the names must stand in the enum's own
// order, one per value.
const std::string& KindName(TypeItems kind) {
    return EnumNames<TypeItems>::Get().names[static_cast<std::size_t>(kind)];
}

// Raises a stock by one, not past its cap.
void AddCapped(int& stock, int cap) {
    // With a cap of 10, 9 becomes 10 and 10 stays 10. A stock already above the cap, say 12, drops
    // to 10.
    stock = std::min(stock + 1, cap);
}

} // namespace

PowerUpController* PowerUpController::Main() {
    GameObject* hero = Modules.mainCharacter.get();
    return hero ? hero->GetComponentInChildren<PowerUpController>(true) : nullptr;
}

// Looks at this component's own object alone. The answer can be null, so callers test it.
HeroController* PowerUpController::Hero() const {
    return gameObject().GetComponent<HeroController>();
}

// Models are looked up on the main character when there is one and on this object otherwise,
// unlike Hero().
GameObject* PowerUpController::HeroObject() const {
    GameObject* main = Modules.mainCharacter.get();
    return main ? main : &gameObject();
}

void PowerUpController::TracePowerUp(TypeItems kind, bool on) {
    Trace::Emit("powerup", {{"kind", KindName(kind)}, {"on", on}});
}

void PowerUpController::Awake() {
    HeroController* hero = Hero();
    if (!hero) return;
    // The lambdas stay in the hero's links and are called later, so they hold Refs and test them
    // before use. RemoveProgress and Find are static and need none.
    const Ref<PowerUpController> self(this);
    const Ref<HeroController> heroRef(hero);
    HeroLinks& links = hero->links;
    links.runFunctionItem = [self](TypeItems kind, float x, bool useBuy) {
        if (self) self->RunFunctionItem(kind, x, useBuy);
    };
    links.removeProgress = [](TypeItems kind) { RemoveProgress(kind); };
    links.removeJumperItem = [self] {
        if (self) self->RemoveJumperItem(true);
    };
    links.removeRocketItem = [self] {
        if (self) self->RemoveRocketItem(true);
    };
    links.removeCableItem = [self] {
        if (self) self->RemoveCableItem(true);
    };
    links.hasIndicator = [](TypeItems kind) { return PanelShowUseItem::Find(kind) != nullptr; };
    links.setDownBonusRoad = [heroRef](int typeAni) {
        if (heroRef) heroRef->SetDownBonusRoad(typeAni);
    };
    links.setAllowHoverbike = [](bool allow) { Modules.SetAllowHoverbike(allow); };
    links.playSparks = [heroRef](bool leftSide) {
        GameObject* board = heroRef ? heroRef->skisNow.get() : nullptr;
        if (auto* sparks = board ? board->GetComponentInChildren<PlaySparksSkis>() : nullptr)
            sparks->PlayParticle(leftSide);
    };
}

void PowerUpController::Update() {
    if (HeroController* hero = Hero()) hero->RunBonusLeap();
}

glm::vec2 PowerUpController::GetTimeItemUse(TypeItems codeItem) {
    const ModulesState& m = Modules;
    // The hoverboard's times are the starting values, so a kind without a case of its own, such as
    // the trampoline, gets them too.
    glm::vec2 pair = m.timeUseSkis;
    int level = m.levelUpgradeSkis;
    switch (codeItem) {
    case TypeItems::sneaker:
        pair = m.timeUsePower;
        level = m.levelUpgradePower;
        break;
    case TypeItems::magnet:
        pair = m.timeUseMagnet;
        level = m.levelUpgradeMagnet;
        break;
    case TypeItems::jetpack:
        pair = m.timeUseRocket;
        level = m.levelUpgradeRocket;
        break;
    case TypeItems::xpoint:
        pair = m.timeUseXPoint;
        level = m.levelUpgradeXPoint;
        break;
    case TypeItems::hoverbike:
        pair = m.timeUseCable;
        level = m.levelUpgradeCable;
        break;
    default:
        break;
    }
    // The upgrade lengthens both ends equally: a pair of (10, 15) with 2 per level at level 3
    // gives (16, 21).
    return pair + glm::vec2(m.timeAddPerLevel * static_cast<float>(level));
}

GameObject* PowerUpController::HideModelUseItem(GameObject* tran, const std::string& nameItem) {
    GameObject* model = tran ? GetChildObject(tran, nameItem) : nullptr;
    if (model) model->SetActive(false);
    return model;
}

// The name given here is the one Unfasten needs later to find the model. Without a hero controller
// the body code is empty.
void PowerUpController::Fasten(const Ref<GameObject>& itemTemplate, const std::string& name) {
    const HeroController* hero = Hero();
    SetModelUseItem(HeroObject(), hero ? hero->codeBody : std::string(), itemTemplate.get(), name);
}

void PowerUpController::Unfasten(const std::string& name) {
    RemoveModelUseItem(HeroObject(), name);
}

void PowerUpController::ShowIndicator(TypeItems codeItem, int icon) {
    // A negative icon turns into a huge index here, so the single size test below catches it too.
    // An icon out of range gives an empty picture name.
    const auto index = static_cast<std::size_t>(icon);
    PanelShowUseItem::SetPanelShowItem(codeItem,
                                       index < listIconItem.size() ? listIconItem[index] : std::string());
}

void PowerUpController::RemoveProgress(TypeItems codeItem) {
    for (PanelShowUseItem* panel : PanelShowUseItem::All())
        if (panel->codeItemNow == codeItem) panel->RemovePanel(true);
}

void PowerUpController::UpdateXPoint() {
    if (Text* text = Modules.textXPointPlay.get()) text->text = "x" + std::to_string(Modules.xPointPlayer);
}

void PowerUpController::AddPoints(int points) {
    if (GameObject* contain = Modules.containEffectAddPoint.get())
        Modules.ShowPanelEffectAddPoint(points, contain->transform().position(), contain, 0.3f);
    // Waits the same 0.3 that the panel is given. The string has to match the routine name in
    // describe. The label reads the multiplier when it runs, so changes made in the meantime are
    // included.
    Invoke("UpdateXPoint", 0.3f);
}

void PowerUpController::GrantBonusBox(int draw) {
    // Keys, hoverboards, head starts or score boosters, with the reward notice.
    static constexpr int kAmount[] = {0, 15, 15, 10, 7};
    // A draw outside 1 to 4 counts as 4, which keeps the index in range and leaves entry 0 unused:
    // 3 gives 10, 0 gives 7.
    const int kind = draw >= 1 && draw <= 4 ? draw : 4;
    Modules.BonusMissionsChallenge(kind, "", kAmount[kind]);
}

// Taking a sneaker, magnet, jetpack or hoverbike that is already running skips the model and the
// trace but shows the indicator again. The flights leave before changing anything when there is no
// hero controller.
void PowerUpController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
    ModulesState& m = Modules;
    HeroController* hero = Hero();
    switch (codeItem) {
    case TypeItems::key:
        m.totalKey += 1;
        m.SaveKey();
        break;
    case TypeItems::sneaker:
        if (!m.usePower) {
            Fasten(m.itemShoeLeft, "ShoeLeft");
            Fasten(m.itemShoeRight, "ShoeRight");
            TracePowerUp(codeItem, true);
        }
        m.usePower = true;
        ShowIndicator(codeItem, 1);
        break;
    case TypeItems::magnet: {
        // Kept in a variable because the flag has already changed by the time MagnetModeOn is
        // decided on below.
        const bool start = !m.useMagnet;
        if (start) {
            Fasten(m.itemMagnet, "Magnet");
            TracePowerUp(codeItem, true);
        }
        m.useMagnet = true;
        ShowIndicator(codeItem, 2);
        if (start) MagnetModeOn();
        break;
    }
    case TypeItems::jetpack:
        if (!hero) break;
        if (!m.useRocket) {
            Fasten(m.itemRocket, "Rocket");
            TracePowerUp(codeItem, true);
        }
        hero->SetLaneFollowItem(pointXItems);
        m.distanceEnemy = 2;
        m.useRocket = true;
        ShowIndicator(codeItem, 3);
        hero->CreateEffectItemFly(1.0f);
        // Runs after ShowIndicator, so it must end the other flights without touching the
        // jetpack's own indicator.
        JetpackOn();
        hero->JumpItem();
        break;
    case TypeItems::trampoline:
        if (!hero) break;
        if (!m.useJumper) TracePowerUp(codeItem, true);
        hero->SetLaneFollowItem(pointXItems);
        m.distanceEnemy = 2;
        m.useJumper = true;
        // The other flights end first: their end would undo this one's speed-up.
        TrampolineOn();
        hero->CreateEffectItemFly(0.75f);
        hero->JumpItem();
        break;
    case TypeItems::xpoint:
        if (!m.useXPoint) {
            // The multiplier doubles, and the added part is remembered for the end: 3 becomes 6
            // with numberXpoint 3. The flag stops a second pickup from doubling it again.
            m.numberXpoint = m.xPointPlayer;
            m.xPointPlayer += m.numberXpoint;
            AddPoints(m.numberXpoint);
            TracePowerUp(codeItem, true);
        }
        m.useXPoint = true;
        ShowIndicator(codeItem, 4);
        break;
    case TypeItems::hoverboard:
        AddCapped(m.totalSkis, m.maxHoverboard);
        m.SaveSkis();
        break;
    case TypeItems::scoreBooster:
        if (useBuy) {
            // A bought booster raises the multiplier at once instead of the stock. It stays out of
            // numberXpoint, so it outlasts the timed multiplier: 3 doubled is 6, plus 1 is 7, and
            // the end takes 3 back, leaving 4.
            m.xPointPlayer += 1;
            AddPoints(1);
        } else {
            AddCapped(m.totalScoreBooster, m.maxScorebooster);
            m.SaveScoreBooster();
        }
        break;
    case TypeItems::headStart:
        AddCapped(m.totalHeadStart, m.maxHeadstart);
        m.SaveHeadStart();
        break;
    case TypeItems::mysteryBox:
        m.totalMysteryBox += 1;
        break;
    case TypeItems::hoverbike:
        if (!hero) break;
        // The hoverbike goes by the cable names here: useCable, itemCable and a model called
        // Cable.
        if (!m.useCable) {
            Fasten(m.itemCable, "Cable");
            TracePowerUp(codeItem, true);
        }
        hero->SetLaneFollowItem(pointXItems);
        m.distanceEnemy = 2;
        m.useCable = true;
        ShowIndicator(codeItem, 5);
        hero->CreateEffectItemFly(1.0f);
        HoverbikeOn();
        hero->JumpItem();
        break;
    case TypeItems::balloon:
        TakeBalloon(pointXItems);
        break;
    case TypeItems::roadBonus:
        if (!hero) break;
        hero->SetLaneFollowItem(pointXItems);
        m.distanceEnemy = 2;
        // The boxBonus case gives nothing while this is false.
        m.useBonus = true;
        TracePowerUp(codeItem, true);
        m.SetAllowHoverbike(false);
        m.SetStatusGame(StatusGame::bonusEffect);
        m.runAffterDownBonus = false;
        BonusRoadOn();
        hero->JumpItem();
        break;
    case TypeItems::boxBonus:
        if (!m.useBonus || !hero) break;
        m.PlayAudioClipFree(m.audioEatBonusBox);
        GrantBonusBox(Random::Shared().Range(1, 5));
        hero->SetDownBonusRoad(2);
        break;
    case TypeItems::missions:
        m.TakeItemMissions();
        break;
    case TypeItems::challenge:
        if (hero) m.TakeItemChallenge(hero->valueChallenge, hero->indexChallenge);
        break;
    default:
        // Coins are counted by the hero; gates and tunnel markers are his contacts.
        break;
    }
}

void PowerUpController::RemovePowerItem() {
    // Tested before it is cleared, so removing sneakers that are not in use traces nothing. The
    // models are unfastened either way.
    if (Modules.usePower) TracePowerUp(TypeItems::sneaker, false);
    Modules.usePower = false;
    Unfasten("ShoeLeft");
    Unfasten("ShoeRight");
}

void PowerUpController::RemoveMagnetItem(bool setAni) {
    if (Modules.useMagnet) TracePowerUp(TypeItems::magnet, false);
    Modules.useMagnet = false;
    Unfasten("Magnet");
    HeroController* hero = Hero();
    // With setAni false the run mode is left to the caller; BonusRoadOn does this because it plays
    // its own clip afterwards.
    if (!setAni || !hero) return;
    TypeAniRun to = hero->GetTypeAniRun();
    switch (to) {
    case TypeAniRun::runMagnet:
        to = TypeAniRun::runNormal;
        break;
    case TypeAniRun::runSkisMagnet:
        to = TypeAniRun::runSkis;
        break;
    case TypeAniRun::runRocketMagnet:
        to = TypeAniRun::runRocket;
        break;
    case TypeAniRun::runCableMagnet:
        to = TypeAniRun::runCable;
        break;
    default:
        // A mode without the magnet in it has nothing to swap back.
        return;
    }
    hero->SetRunMode(to, true);
}

void PowerUpController::RemoveSkisItem(bool setAni) {
    if (Modules.useSkis) TracePowerUp(TypeItems::hoverboard, false);
    Modules.useSkis = false;
    Unfasten("Skis");
    HeroController* hero = Hero();
    if (!setAni || !hero) return;
    // Only the board's part of the mode goes: a hero with a running magnet changes to the magnet
    // mode, not to the plain run.
    if (hero->GetTypeAniRun() == TypeAniRun::runSkisMagnet)
        hero->SetRunMode(TypeAniRun::runMagnet, true);
    else if (hero->GetTypeAniRun() == TypeAniRun::runSkis)
        hero->SetRunMode(TypeAniRun::runNormal, true);
}

void PowerUpController::RemoveXPointItem() {
    if (Modules.useXPoint) {
        // Takes back exactly what the pickup added rather than halving the present value, which
        // may have grown since. The flag keeps a second call from subtracting again.
        Modules.xPointPlayer -= Modules.numberXpoint;
        UpdateXPoint();
        TracePowerUp(TypeItems::xpoint, false);
    }
    Modules.useXPoint = false;
}

void PowerUpController::RemoveRocketItem(bool setAni) {
    if (Modules.useRocket) TracePowerUp(TypeItems::jetpack, false);
    Modules.useRocket = false;
    Unfasten("Rocket");
    HeroController* hero = Hero();
    if (!hero) return;
    // setAni decides on the landing alone; the flight effect is removed in both cases.
    // TrampolineOn passes false because another flight is starting.
    if (setAni) hero->LandFromFlight();
    hero->RemoveEffectItemFly();
}

void PowerUpController::RemoveJumperItem(bool setAni) {
    if (Modules.useJumper) TracePowerUp(TypeItems::trampoline, false);
    Modules.useJumper = false;
    HeroController* hero = Hero();
    if (!hero) return;
    if (setAni) hero->LandFromFlight();
    hero->RemoveEffectItemFly();
}

void PowerUpController::RemoveCableItem(bool setAni) {
    if (Modules.useCable) TracePowerUp(TypeItems::hoverbike, false);
    Modules.useCable = false;
    Unfasten("Cable");
    HeroController* hero = Hero();
    if (!hero) return;
    if (setAni) hero->LandFromFlight();
    hero->RemoveEffectItemFly();
}

void PowerUpController::ResetItemUse() {
    // Copies of the flags, read just to trace the ends. The models below come off whatever the
    // flags say.
    const struct {
        bool flag;
        TypeItems kind;
    } running[] = {{Modules.useSkis, TypeItems::hoverboard},   {Modules.usePower, TypeItems::sneaker},
                   {Modules.useMagnet, TypeItems::magnet},     {Modules.useRocket, TypeItems::jetpack},
                   {Modules.useJumper, TypeItems::trampoline}, {Modules.useXPoint, TypeItems::xpoint},
                   {Modules.useCable, TypeItems::hoverbike}};
    for (const auto& r : running)
        if (r.flag) TracePowerUp(r.kind, false);
    for (const char* name : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Parasol", "Cable"})
        Unfasten(name);
    if (Modules.useXPoint) {
        // The flag itself is cleared by the continue.
        Modules.xPointPlayer -= Modules.numberXpoint;
        UpdateXPoint();
    }
}

} // namespace zarnivo
