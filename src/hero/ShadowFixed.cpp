/*
 * Keeps one shadow object under the hero by casting a ray down on each Update. The copy is made at
 * the first hit, then moved, hidden and shown again rather than rebuilt, until RemoveShadow drops
 * it.
 */
#include "hero/ShadowFixed.h"

#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>

namespace zarnivo {

namespace {
constexpr float kReach = 50.0f;
constexpr float kLift = 0.1f; // just above the surface, so it never flickers into it

// An empty page reference counts as not shown.
bool Shown(const Ref<GameObject>& page) {
    return page && page->activeInHierarchy();
}
} // namespace

void ShadowFixed::RemoveShadow() {
    if (shadowShow && scene()) scene()->Destroy(shadowShow.get());
    shadowShow = nullptr;
}

// Lasts until the next Update that finds a surface, which switches the shadow on again.
void ShadowFixed::SetActiveShadow(bool value) {
    if (shadowShow) shadowShow->SetActive(value);
}

void ShadowFixed::Hide() {
    if (shadowShow) shadowShow->SetActive(false);
}

void ShadowFixed::Update() {
    const bool onHighScore = Shown(Modules.containHighScore);
    // With neither page shown, the shadow is left as it is, not hidden.
    if (!onHighScore && !Shown(Modules.containMainGame)) return;
    if (Modules.statusGame == StatusGame::bonusEffect) {
        Hide();
        return;
    }
    PhysicsWorld* world = scene() ? PhysicsWorld::Of(*scene()) : nullptr;
    if (!world || !pointRaycast) return;
    if (!world->Raycast(pointRaycast->transform().position(), {0, -1, 0}, kReach,
                        static_cast<std::uint32_t>(colliderAllow), hitShadow)) {
        Hide();
        return;
    }
    if (!shadowShow) {
        if (!fakeShadow) return;
        GameObject* parent = onHighScore ? Modules.containHighScore.get() : Modules.containMainGame.get();
        shadowShow = scene()->Instantiate(*fakeShadow, parent);
        // glm takes w first, so this is the identity rotation.
        shadowShow->transform().SetRotation(glm::quat(1, 0, 0, 0));
    }
    // A template kept switched off in the scene gives a switched-off copy.
    if (!shadowShow->activeSelf()) shadowShow->SetActive(true);
    // A hit at height 2 puts the shadow at 2.1.
    shadowShow->transform().SetPosition(hitShadow.point + glm::vec3(0.0f, kLift, 0.0f));
}

} // namespace zarnivo
