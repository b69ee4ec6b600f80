#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace zarnivo {

class TerrainController;

// Lays a line of coins high above the track while the hero flies, changing lane now and
// then, with the odd power-up beside it; and holds the small pools of coin and pickup
// effects. Lives on the pool object that survives scene loads.
class HighItemsController final : public Component {
    ZARNIVO_COMPONENT(HighItemsController)
public:
    float heighItems = 27.0f;
    float farMaxItems = 50.0f;
    glm::vec2 rangeChange{15.0f, 30.0f};
    int percentItems = 5;
    std::vector<Ref<GameObject>> listCoins;
    std::vector<Ref<GameObject>> listItems;
    std::vector<Ref<GameObject>> listParCoins;
    std::vector<Ref<GameObject>> listParEatCoins;
    std::vector<Ref<GameObject>> listParEatItems;
    bool lockAllItem = true;
    int oldIndexCoins = 0;
    int runCoinLane = 0;
    int totalCoinLane = 15;
    int indexLane = 0;
    int oldLane = 0;
    float distance = 5.0f;
    // How long a played effect stays on before it goes back to its pool, seconds.
    float timeEffect = 1.0f;

    static void describe(Fields<HighItemsController>& f) {
        f.field("heighItems", &HighItemsController::heighItems);
        f.field("farMaxItems", &HighItemsController::farMaxItems);
        f.field("rangeChange", &HighItemsController::rangeChange);
        f.field("percentItems", &HighItemsController::percentItems);
        f.field("listCoins", &HighItemsController::listCoins);
        f.field("listItems", &HighItemsController::listItems);
        f.field("listParCoins", &HighItemsController::listParCoins);
        f.field("listParEatCoins", &HighItemsController::listParEatCoins);
        f.field("listParEatItems", &HighItemsController::listParEatItems);
        f.field("lockAllItem", &HighItemsController::lockAllItem);
        f.field("oldIndexCoins", &HighItemsController::oldIndexCoins);
        f.field("runCoinLane", &HighItemsController::runCoinLane);
        f.field("totalCoinLane", &HighItemsController::totalCoinLane);
        f.field("indexLane", &HighItemsController::indexLane);
        f.field("oldLane", &HighItemsController::oldLane);
        f.field("distance", &HighItemsController::distance);
        f.field("timeEffect", &HighItemsController::timeEffect);
        f.routine("ResetAllItems", &HighItemsController::ResetAllItems);
        f.routine("StopEffects", &HighItemsController::StopEffects);
    }

    // Switches every air coin and air item off.
    void ResetAllItems();
    // A sparkle on a coin as it appears, following the coin.
    void PlayEffectCoin(GameObject& parent);
    // The burst where a coin was taken.
    void PlayEffectEatCoins(const glm::vec3& point);
    // The burst where any other pickup was taken.
    void PlayEffectEatItems(const glm::vec3& point);
    // Switches off the effects whose time is up and hands them back to the pool object;
    // called by name after each play.
    void StopEffects();

protected:
    void FixedUpdate() override;

private:
    struct Playing {
        Ref<GameObject> effect;
        Ref<GameObject> home; // where it waits in the pool
        double until;
    };

    void PlaceAir(GameObject& object, float x);
    GameObject* NewestTile();
    void PlaceAirItems();
    void StartNewRun();
    GameObject* FreeEffect(const std::vector<Ref<GameObject>>& pool) const;
    void Play(GameObject& effect, GameObject* home);

    std::vector<Playing> playing_;
    // The track streamer of the current scene, found once per scene.
    Ref<TerrainController> terrain_;
};

} // namespace zarnivo
