/*
 * Decides whether a pickup appears when its stretch of track is set up, and runs it until it falls
 * behind the hero. CallStart filters through MayShow, rolls percentShow, dresses challenge and
 * mission items with WearModel, and finally sets startNow, without which FixedUpdate does nothing.
 * Coins and air items start with their children hidden, and UpdateShowItems reveals them when they
 * come near. ResetItem stops the item until the next CallStart.
 */
#include "world/ItemInformation.h"

#include "core/Modules.h"
#include "engine/FrameClock.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "world/BarrierController.h"
#include "world/HighItemsController.h"

#include <cmath>

namespace zarnivo {

namespace {

// A trampoline jump does not count here, so ground items can still show during one.
bool Flying() {
    return Modules.useRocket || Modules.useCable;
}

float HeroZ() {
    // The hero never leaves z = 0; before he exists that is where he will be.
    GameObject* hero = Modules.mainCharacter.get();
    return hero ? hero->transform().position().z : 0.0f;
}

} // namespace

// True for a spot no farther than rangeTakeOff while a run is still getting under way; bonusEffect
// counts as such only when useBonus is off.
bool ItemInformation::KeepClearAtStart(float nearZ) {
    const StatusGame s = Modules.statusGame;
    const bool starting = s == StatusGame::menu || s == StatusGame::start || s == StatusGame::flyScene ||
                          (s == StatusGame::bonusEffect && !Modules.useBonus);
    return starting && nearZ <= Modules.rangeTakeOff;
}

// The first match wins: a barrier, then an item, and otherwise each direct child. Objects are
// switched on before CallStart because that call may switch them off again.
void ItemInformation::StartObjectOther(GameObject& other) {
    other.SetActive(true);
    if (auto* barrier = other.GetComponent<BarrierController>()) {
        barrier->CallStart();
        return;
    }
    if (auto* item = other.GetComponent<ItemInformation>()) {
        item->CallStart();
        return;
    }
    for (GameObject* child : other.children()) {
        child->SetActive(true);
        if (auto* item = child->GetComponent<ItemInformation>()) item->CallStart();
    }
}

bool ItemInformation::MayShow() const {
    if (Modules.gameGuide == "YES") return false;
    const StatusGame s = Modules.statusGame;
    if (s == StatusGame::pause || s == StatusGame::over || s == StatusGame::stop) return false;
    if (KeepClearAtStart(transform().position().z)) return false;
    if (Flying() && !heightItem) return false;
    if (typeItem == TypeItems::missions && Modules.dataMissionsUse.empty()) return false;
    if (typeItem == TypeItems::challenge && Modules.dataChallengeUse.empty()) return false;
    return true;
}

void ItemInformation::CallStart() {
    // A refusal here ends without trying objectOther; only a lost percentShow roll hands the place
    // over to it.
    if (!MayShow()) {
        gameObject().SetActive(false);
        return;
    }
    if (!Random::Shared().Chance(static_cast<float>(percentShow))) {
        if (GameObject* other = objectOther.get()) StartObjectOther(*other);
        gameObject().SetActive(false);
        return;
    }
    if (typeItem == TypeItems::coin || heightItem) {
        // Only the children are hidden. The object itself stays on so that FixedUpdate can reveal
        // them later.
        SetChildrenActive(false);
        checkShowItems = true;
    }
    if (typeItem == TypeItems::challenge) {
        // The token stands for the next text still to collect; with all of them collected
        // there is nothing left for it to be.
        const std::size_t n = Modules.listTextColect.size();
        // With two texts collected, n is 2 and the token becomes listTextRequire[2], the third
        // one.
        if (n >= Modules.listTextRequire.size()) {
            gameObject().SetActive(false);
            return;
        }
        valueText = Modules.listTextRequire[n];
        indexText = static_cast<int>(n);
        const GameObject* model = nullptr;
        for (const ListChallengeClass& letter : Modules.listChallenge)
            if (letter.value == valueText) model = letter.model.get();
        if (!model) {
            gameObject().SetActive(false);
            return;
        }
        WearModel(*model);
    }
    if (typeItem == TypeItems::missions) {
        const int index = Modules.indexItemMissions;
        const GameObject* model = index >= 0 && index < static_cast<int>(Modules.listMissions.size())
                                      ? Modules.listMissions[static_cast<std::size_t>(index)].model.get()
                                      : nullptr;
        if (!model) {
            gameObject().SetActive(false);
            return;
        }
        WearModel(*model);
    }
    startNow = true;
}

void ItemInformation::WearModel(const GameObject& model) {
    Scene* s = scene();
    if (!s) return;
    // An item can be started many times, so the previous model goes first or they would pile up
    // under it.
    if (GameObject* old = meshShow.get()) s->Destroy(old);
    GameObject* mesh = s->Instantiate(model, &gameObject());
    mesh->transform().SetLocalPosition(glm::vec3(0.0f));
    mesh->SetActive(true);
    meshShow = mesh;
}

void ItemInformation::ResetItem() {
    startNow = false;
    if (GameObject* mesh = meshShow.get()) mesh->transform().SetLocalEulerAngles(glm::vec3(0.0f));
}

void ItemInformation::FixedUpdate() {
    if (!startNow) return;
    if (GameObject* mesh = meshShow.get(); mesh && mesh->activeInHierarchy()) {
        glm::vec3 e = mesh->transform().localEulerAngles();
        // Wraps the angle so it does not keep growing: 350 plus a step of 20 becomes 10.
        e.y = std::fmod(e.y + speedRotate * time().deltaTime, 360.0f);
        mesh->transform().SetLocalEulerAngles(e);
    }
    if (Modules.statusGame == StatusGame::play && transform().position().z <= -Modules.rangeHireBack) {
        gameObject().SetActive(false);
        return;
    }
    if (typeItem == TypeItems::coin || heightItem) UpdateShowItems();
}

void ItemInformation::UpdateShowItems() {
    if (!checkShowItems || PulledByMagnet()) return;
    // Air items wait for a jump or flight, ground items for the end of a rocket or cable flight;
    // during a plain jump both kinds may be revealed.
    const bool revealNow = heightItem ? (Modules.useJumper || Flying()) : !Flying();
    if (!revealNow) return;
    const float z = transform().position().z;
    // Reveals only between the hero and rangeShowCoin, so an item that has already reached him
    // stays hidden.
    if (z > Modules.rangeShowCoin || z <= HeroZ()) return;
    if ((Modules.reducedEffect == 0 || Modules.reducedEffect == 1) &&
        Modules.statusGame == StatusGame::play) {
        // The air spawner owns the effect pools.
        if (GameObject* pool = Modules.poolOthers.get())
            if (auto* air = pool->GetComponent<HighItemsController>()) air->PlayEffectCoin(gameObject());
    }
    SetChildrenActive(true);
    // Cleared so that the reveal and its sparkle happen once per CallStart.
    checkShowItems = false;
}

bool ItemInformation::PulledByMagnet() const {
    // The magnet's follower is added to a coin it pulls in; a pulled coin stays as it is.
    for (const auto& c : gameObject().components())
        if (c->type().name == "MoveToMagnet") return true;
    return false;
}

void ItemInformation::SetChildrenActive(bool value) {
    for (GameObject* child : gameObject().children()) child->SetActive(value);
}

} // namespace zarnivo
