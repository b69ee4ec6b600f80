#include "world/ClearTrackAround.h"

#include "engine/physics/PhysicsWorld.h"
#include "world/BarrierController.h"
#include "world/BarrierInformation.h"
#include "world/ItemInformation.h"

namespace zarnivo {

void ClearTrackAround(Scene& scene, const glm::vec3& center, float radius) {
    PhysicsWorld* world = PhysicsWorld::Of(scene);
    if (!world) return;
    // The list is kept for the next time; taken out meanwhile, so a clear made from inside
    // this one (a switched-off object's callback) gets its own.
    static std::vector<Ref<BoxCollider>> kept;
    std::vector<Ref<BoxCollider>> near = std::move(kept);
    world->OverlapSphere(center, radius, near);
    for (const auto& c : near) {
        if (!c) continue;
        GameObject& g = c->gameObject();
        if (auto* barrier = g.GetComponent<BarrierInformation>()) {
            GameObject* parent = barrier->parentBarrier.get();
            if (!parent || barrier->neverDestroy) continue;
            if (auto* control = parent->GetComponent<BarrierController>()) control->ResetBarrier();
            parent->SetActive(false);
        } else if (auto* item = g.GetComponent<ItemInformation>()) {
            const TypeItems k = item->typeItem;
            if (k == TypeItems::nextGate || k == TypeItems::startTunner || k == TypeItems::endTunner)
                continue;
            item->ResetItem();
            g.SetActive(false);
        }
    }
    kept = std::move(near);
}

} // namespace zarnivo
