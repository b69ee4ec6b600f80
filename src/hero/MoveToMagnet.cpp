/*
 * Flies a coin to its target and then puts it back where it came from. Start detaches the coin and
 * turns its box off, FixedUpdate moves it until it is within radiusEnd and then credits it, and
 * Release undoes Start and removes this component. Release also runs without any credit when the
 * target is gone or the run is over.
 */
#include "hero/MoveToMagnet.h"

#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "hero/HeroController.h"
#include "world/HighItemsController.h"
#include "world/ItemInformation.h"

#include <glm/geometric.hpp>
#include <string>

namespace zarnivo {

void MoveToMagnet::Start() {
    // Noted before the detaching below, which would lose it; Release needs it to hang the coin
    // back.
    oldParent = gameObject().parent();
    gameObject().SetParent(nullptr, true);
    if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
}

void MoveToMagnet::FixedUpdate() {
    // Keeps a step that still arrives after Release from crediting the coin a second time.
    if (released_) return;
    GameObject* target = myMagnet.get();
    if (!target || Modules.statusGame == StatusGame::over) {
        Release();
        return;
    }
    Transform& t = transform();
    const glm::vec3 to = target->transform().position() - t.position();
    const float distance = glm::length(to);
    // A coin exactly on its target has distance 0 and goes on to be collected, so with radiusEnd
    // at zero or more the division below has a nonzero divisor.
    if (distance > radiusEnd) {
        // Turned to the magnet, the coin flies along its own forward axis.
        const glm::vec3 d = to / distance;
        // A direction of (1, 0, 0) gives pitch 0 and yaw 90; a target straight above gives pitch
        // -90, since a negative pitch looks up.
        t.SetEulerAngles({glm::degrees(-std::asin(d.y)), glm::degrees(std::atan2(d.x, d.z)), 0.0f});
        t.SetPosition(t.position() + t.forward() * speedMove);
        return;
    }
    if (GameObject* pool = Modules.poolOthers.get())
        if (auto* high = pool->GetComponent<HighItemsController>()) high->PlayEffectEatCoins(t.position());
    Modules.coinPlayer += 1;
    GameObject* main = Modules.mainCharacter.get();
    if (auto* hero = main ? main->GetComponent<HeroController>() : nullptr)
        if (Text* text = hero->textCoinPlay.get()) text->text = std::to_string(Modules.coinPlayer);
    Release();
}

void MoveToMagnet::Release() {
    released_ = true;
    GameObject& coin = gameObject();
    coin.SetParent(oldParent.get(), true);
    if (auto* box = coin.GetComponent<BoxCollider>()) box->SetEnabled(true);
    if (auto* item = coin.GetComponent<ItemInformation>()) item->ResetItem();
    coin.SetActive(false);
    // Only the component goes, not the coin. Once it is gone, a magnet scan can pick the same coin
    // again when it is next shown.
    if (Scene* s = scene()) s->Destroy(this);
}

} // namespace zarnivo
