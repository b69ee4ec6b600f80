/*
 * Finds coins around a power-up model and gives each a MoveToMagnet component that does the
 * flying. FixedUpdate limits the rate, Scan asks Working whether this kind may pull now, then
 * filters the boxes the physics world reports, and SetupCoins attaches the mover. That component
 * is also the mark of a coin already taken, so later scans pass over it.
 */
#include "hero/MagnetController.h"

#include "core/Modules.h"
#include "engine/FrameClock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/MoveToMagnet.h"
#include "world/ItemInformation.h"

#include <cmath>

namespace zarnivo {

// The lesser kinds stand down while a flag in Modules says another power-up is on: with useMagnet
// set both the sneakers and the board stop, with usePower set only the board does.
bool MagnetController::Working() const {
    switch (typeMagnet) {
    case TypeMagnet::sneaker:
        return !Modules.useMagnet;
    case TypeMagnet::hoverboard:
        return !Modules.useMagnet && !Modules.usePower;
    default:
        return true;
    }
}

void MagnetController::FixedUpdate() {
    const float now = static_cast<float>(time().time);
    if (now - oldTime < 0.1f) return;
    // Set to now, not advanced by 0.1, so missed intervals are not made up: after a gap of 0.35
    // seconds there is one scan, not three.
    oldTime = now;
    Scan();
}

void MagnetController::Scan() {
    if (!Working()) return;
    PhysicsWorld* world = scene() ? PhysicsWorld::Of(*scene()) : nullptr;
    if (!world) return;
    GameObject* hero = Modules.mainCharacter.get();
    const bool onlyPassed = typeMagnet != TypeMagnet::magnet;
    // The kinds that take only passed coins need the hero both as target and for the position
    // test. The coin magnet works without him, and the zero heroAt is then not read.
    if (onlyPassed && !hero) return;
    GameObject& target = onlyPassed ? *hero : gameObject();
    const glm::vec3 heroAt = hero ? hero->transform().position() : glm::vec3(0.0f);

    // One list for every magnet (each power-up brings a new one), kept from look to look.
    static std::vector<Ref<BoxCollider>> kept;
    std::vector<Ref<BoxCollider>> near = std::move(kept);
    world->OverlapSphere(transform().position(), radiusMagnet, near);
    for (const Ref<BoxCollider>& box : near) {
        if (!box) continue;
        GameObject& coin = box->gameObject();
        const ItemInformation* item = coin.GetComponent<ItemInformation>();
        if (!item || item->typeItem != TypeItems::coin || coin.GetComponent<MoveToMagnet>()) continue;
        const GameObject* first = coin.childCount() > 0 ? coin.GetChild(0) : nullptr;
        if (!first || !first->activeInHierarchy()) continue;
        if (onlyPassed) {
            // Only what the hero runs or rides over: in his lane, lower, and just passed.
            const glm::vec3 at = coin.transform().position();
            // With the hero at (0, 1, 20), a coin at (0.3, 0.5, 19) is taken; at x 0.6 it is too
            // far aside, and at z 20 it has not been passed yet.
            if (std::fabs(heroAt.x - at.x) > 0.5f || at.y >= heroAt.y || at.z >= heroAt.z) continue;
        }
        SetupCoins(coin, target);
    }
    kept = std::move(near);
}

void MagnetController::SetupCoins(GameObject& coin, GameObject& target) {
    auto* pull = coin.AddComponent<MoveToMagnet>();
    pull->myMagnet = &target;
    pull->speedMove = speedMove;
    pull->radiusEnd = radiusEnd;
}

} // namespace zarnivo
