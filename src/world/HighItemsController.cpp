/*
 * While no jump or flight is on, clears the air once and idles; otherwise FixedUpdate follows the
 * last placed coin and adds a free one at the far edge when there is room. The count in
 * runCoinLane triggers PlaceAirItems partway through a run and a lane change at its end, and
 * PlaceAir does every placement. Separately, the PlayEffect methods borrow from the effect pools,
 * note each loan in playing_, and leave it to StopEffects to return it.
 */
#include "world/HighItemsController.h"

#include "core/Modules.h"
#include "engine/FrameClock.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "world/ItemInformation.h"
#include "world/TerrainController.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {

namespace {

constexpr float kLaneWidth = 5.0f;

int Nearest(float value) {
    return static_cast<int>(std::lround(value));
}

// -1 or 1 with equal chance.
int RandomSideLane() {
    return Random::Shared().Range(0, 2) == 0 ? -1 : 1;
}

} // namespace

void HighItemsController::FixedUpdate() {
    if (Modules.statusGame != StatusGame::play) return;
    if (!Modules.useJumper && !Modules.useRocket && !Modules.useCable) {
        // The lock makes the clearing happen once per flight; it also leaves the last coin
        // switched off, which is how the next flight knows to start a new line.
        if (!lockAllItem) {
            ResetAllItems();
            lockAllItem = true;
        }
        return;
    }
    lockAllItem = false;
    if (oldIndexCoins < 0 || oldIndexCoins >= static_cast<int>(listCoins.size())) return;
    GameObject* last = listCoins[oldIndexCoins].get();
    if (!last) return;

    if (!last->activeInHierarchy()) {
        // First coin of a flight, or the line ran out: start again in the current lane.
        PlaceAir(*last, kLaneWidth * static_cast<float>(indexLane));
        StartNewRun();
        return;
    }
    // With the defaults, the next coin waits until the last one has come from z = 50 to 45, which
    // spaces the line about 5 apart.
    if (last->transform().position().z > farMaxItems - distance) return;

    int free = -1;
    for (std::size_t i = 0; i < listCoins.size() && free < 0; ++i)
        if (listCoins[i] && !listCoins[i]->activeInHierarchy()) free = static_cast<int>(i);
    if (free < 0) return;

    float x = kLaneWidth * static_cast<float>(indexLane);
    // Lane changes go to or from the centre, so the lane that is not 0 gives the midpoint: from
    // lane 1 to 0, x = 0.5 * 5 * 1 = 2.5.
    if (oldLane != indexLane) {
        // The first coin after a lane change sits between the two lanes.
        x = 0.5f * kLaneWidth * static_cast<float>(indexLane == 0 ? oldLane : indexLane);
        oldLane = indexLane;
    }
    PlaceAir(*listCoins[free], x);
    oldIndexCoins = free;
    runCoinLane += 1;

    // The default 15 gives 7.5, which rounds to 8. The count rises by one per coin, so testing for
    // equality rolls for items at most once in a run.
    if (runCoinLane == Nearest(rangeChange.x * 0.5f)) {
        const int r = Random::Shared().Range(0, 100);
        if (r < percentItems || Modules.useJumper) PlaceAirItems();
    }
    if (runCoinLane >= totalCoinLane) {
        oldLane = indexLane;
        indexLane = indexLane != 0 ? 0 : RandomSideLane();
        StartNewRun();
    }
}

void HighItemsController::StartNewRun() {
    totalCoinLane = Random::Shared().Range(Nearest(rangeChange.x), Nearest(rangeChange.y));
    runCoinLane = 1;
}

void HighItemsController::PlaceAirItems() {
    std::vector<GameObject*> candidates;
    for (const auto& ref : listItems) {
        if (!ref || ref->activeInHierarchy()) continue;
        if (!Modules.useJumper) {
            // Outside a trampoline jump a flight is already on: no second flight from the air.
            const ItemInformation* info = ref->GetComponent<ItemInformation>();
            if (info && (info->typeItem == TypeItems::jetpack || info->typeItem == TypeItems::hoverbike))
                continue;
        }
        candidates.push_back(ref.get());
    }
    // The upper bound is exclusive, so this is 1 or 2 items. Neither case uses the coins' own
    // lane: with coins in lane 1, two items take lanes -1 and 0, and a single one takes the
    // centre.
    const int count = Modules.useJumper ? 2 : Random::Shared().Range(1, 3);
    std::vector<int> lanes;
    if (count == 2) {
        for (int lane = -1; lane <= 1; ++lane)
            if (lane != indexLane) lanes.push_back(lane);
    } else {
        lanes.push_back(indexLane != 0 ? 0 : RandomSideLane());
    }
    // With too few free items for the chosen lanes, none is placed.
    if (candidates.size() < lanes.size()) return;
    for (int lane : lanes) {
        const int pick = Random::Shared().Range(0, static_cast<int>(candidates.size()));
        GameObject* item = candidates[pick];
        // Removed once picked, so two lanes cannot get the same item.
        candidates.erase(candidates.begin() + pick);
        PlaceAir(*item, kLaneWidth * static_cast<float>(lane));
    }
}

// The order matters: CallStart reads the position to decide whether the item may show, and may
// switch the object off again, so activation and placement come before it.
void HighItemsController::PlaceAir(GameObject& object, float x) {
    object.SetActive(true);
    object.transform().SetPosition({x, heighItems, farMaxItems});
    if (auto* info = object.GetComponent<ItemInformation>()) info->CallStart();
    // Carried by the track like everything else on it.
    if (GameObject* tile = NewestTile()) object.SetParent(tile, true);
}

// Null when there is no streamer, no shown tile or an empty last entry; PlaceAir then leaves the
// object's parent as it is.
GameObject* HighItemsController::NewestTile() {
    if (!terrain_ && scene()) terrain_ = scene()->FindComponent<TerrainController>();
    TerrainController* terrain = terrain_.get();
    if (!terrain || terrain->listShowTerrain.empty()) return nullptr;
    return terrain->listShowTerrain.back().get();
}

void HighItemsController::ResetAllItems() {
    for (const auto& coin : listCoins)
        if (coin) coin->SetActive(false);
    for (const auto& item : listItems)
        if (item) item->SetActive(false);
}

// An effect is free when it has no entry in playing_, whatever its active flag says.
GameObject* HighItemsController::FreeEffect(const std::vector<Ref<GameObject>>& pool) const {
    for (const auto& ref : pool) {
        GameObject* effect = ref.get();
        if (effect && std::none_of(playing_.begin(), playing_.end(),
                                   [effect](const Playing& p) { return p.effect == effect; }))
            return effect;
    }
    return nullptr; // every effect busy: this one is dropped
}

void HighItemsController::Play(GameObject& effect, GameObject* home) {
    effect.SetActive(true);
    // Each entry keeps its own end time, so a StopEffects call leaves effects that started later
    // running.
    playing_.push_back({&effect, home, time().time + timeEffect});
    Invoke("StopEffects", timeEffect);
}

void HighItemsController::PlayEffectCoin(GameObject& parent) {
    if (GameObject* effect = FreeEffect(listParCoins)) {
        // Read before the effect moves under the coin; afterwards parent() would give the coin
        // instead of the pool.
        GameObject* home = effect->parent();
        effect->SetParent(&parent, false);
        effect->transform().SetLocalPosition(glm::vec3(0.0f));
        Play(*effect, home);
    }
}

void HighItemsController::PlayEffectEatCoins(const glm::vec3& point) {
    if (GameObject* effect = FreeEffect(listParEatCoins)) {
        effect->transform().SetPosition(point);
        Play(*effect, effect->parent());
    }
}

void HighItemsController::PlayEffectEatItems(const glm::vec3& point) {
    if (GameObject* effect = FreeEffect(listParEatItems)) {
        effect->transform().SetPosition(point);
        Play(*effect, effect->parent());
    }
}

void HighItemsController::StopEffects() {
    // The small margin lets an entry count as due when the call comes a hair before its stored end
    // time.
    const double now = time().time + 1e-6;
    std::erase_if(playing_, [now](const Playing& p) {
        if (p.until > now) return false;
        if (GameObject* effect = p.effect.get()) {
            effect->SetActive(false);
            // Back to the pool: left under a coin it would be switched on with the coin's
            // parts on a later pass, and lost with the coin's scene.
            if (effect->parent() != p.home.get()) effect->SetParent(p.home.get(), true);
        }
        return true;
    });
}

} // namespace zarnivo
