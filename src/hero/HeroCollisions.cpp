// What the hero's box touches: contacts read by side and turned into landings, stumbles,
// wall rides and crashes; the hoverboard taking a hit; pickup volumes.

#include "core/Modules.h"
#include "core/SceneCalls.h"
#include "core/Trace.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/HeroController.h"
#include "world/BarrierController.h"
#include "world/BarrierInformation.h"
#include "world/ClearTrackAround.h"
#include "world/HighItemsController.h"
#include "world/ItemInformation.h"

#include <cmath>
#include <string>

namespace zarnivo {

// Slot numbers are shifted up by one so that 0 can stand for no object: an empty reference, whose
// slot is UINT32_MAX, gives 0, while slot 0 gives 1. The starting checkEnterExitCol of 0 therefore
// matches no real object.
int HeroController::InstanceId(const RefBase& object) {
    return object.slot() == UINT32_MAX ? 0 : static_cast<int>(object.slot()) + 1;
}

// Outside play and flyScene only the touched object's id is kept and nothing reacts. Otherwise the
// contact is classified first and then applied; during a flight typeCollider is still updated, but
// ApplyContact is not reached.
void HeroController::OnCollisionEnter(const Collision& collision) {
    if (onlyShowMenu > 0) return;
    const StatusGame s = Modules.statusGame;
    if (s != StatusGame::play && s != StatusGame::flyScene) {
        checkEnterExitCol = InstanceId(collision.gameObject);
        return;
    }
    // Any touch counts as ground under the feet: the next jump is accepted.
    doneJumpHero = true;
    // In flyScene the clip type must survive, because ApplyContact looks for balloonDriver to land
    // the balloon. A wall ride also keeps its own clip type.
    if (s != StatusGame::flyScene && handleJumpSkisWall == 0) mesAniRunNow = TypeAniRun::none;
    typeCollider = ClassifyContact(collision);
    if (InFlight()) return; // flights pass through everything
    ApplyContact(typeCollider, collision);
}

// Starts from front and lets later steps override it: where the last contact point lies in the
// box's local space, then the barrier's type, then its wall flags. Front is also the answer when
// there is no contact point, object or collider.
TypeCollider HeroController::ClassifyContact(const Collision& collision) {
    TypeCollider kind = TypeCollider::front;
    GameObject* o = collision.gameObject.get();
    if (collision.contacts.empty() || !o || !myCollider) return kind;
    const BarrierInformation* b = o->GetComponent<BarrierInformation>();
    const glm::vec3 p = collision.contacts.back().point;
    const glm::vec3 local = myCollider->transform().InverseTransformPoint(p);
    const glm::vec3 at = o->transform().position();
    // Measured from where the last lane change began, not from the hero's present x. With
    // oldPointBefore.x at 0, an object at x 1.2 is in the old lane and one at x 5 is not.
    const bool inOldLane = std::fabs(at.x - oldPointBefore.x) < 1.5f;
    const bool neverFall = b && b->typeBarrier == TypeBarrier::neverFall;

    // The limits are in the box's local units. A contact at -0.3 is under the feet during a roll,
    // but goes on to the side tests when the hero is upright.
    if (local.y < (isDown ? -0.1f : -0.4f)) {
        // For an object at height 2 with a y scale of 4 the limit is 2 + 2 - 1.5 = 2.5: a contact
        // at 2 becomes front, one at 3 stays bottom. neverFall barriers skip this test.
        kind = TypeCollider::bottom;
        // Touching an obstacle well below its top is running into it, not landing on it.
        if (b && !neverFall && p.y < at.y + 0.5f * o->transform().lossyScale().y - 1.5f)
            kind = TypeCollider::front;
    } else if (local.x < -0.05f || local.x > 0.05f) {
        kind = local.x < 0.0f ? TypeCollider::left : TypeCollider::right;
        // Whatever stands in the lane the hero came from is met head on.
        if (inOldLane) kind = TypeCollider::front;
    } else if (at.z < transform().position().z || (neverFall && inOldLane)) {
        // Reached when the contact is near the box's middle line. It counts as ground if the
        // object's origin is behind the hero, or if a neverFall barrier stands in the old lane;
        // anything else stays front.
        kind = TypeCollider::bottom;
    }

    if (b) {
        if (b->typeBarrier == TypeBarrier::slowSpeed)
            kind = TypeCollider::slower;
        else if (b->typeBarrier == TypeBarrier::alwaysFall)
            kind = TypeCollider::front;
        // Wall flags replace only front and bottom, so slower and a side already found are kept.
        // An alwaysFall barrier with a wall flag thus ends as a side contact, and left wins if
        // both flags are set.
        if (kind == TypeCollider::front || kind == TypeCollider::bottom) {
            if (b->isWallLeft)
                kind = TypeCollider::left;
            else if (b->isWallRight)
                kind = TypeCollider::right;
        }
    }
    // Stored only after every override, so the id belongs to an object whose final kind is bottom.
    if (kind == TypeCollider::bottom) checkEnterExitCol = InstanceId(collision.gameObject);
    return kind;
}

void HeroController::ApplyContact(TypeCollider kind, const Collision& collision) {
    GameObject* o = collision.gameObject.get();
    const BarrierInformation* b = o ? o->GetComponent<BarrierInformation>() : nullptr;
    switch (kind) {
    case TypeCollider::bottom:
        // Ground contacts are a landing only while a fall is under way; running from one piece of
        // ground to the next changes nothing here.
        if (!checkFalling) break;
        if (Modules.statusGame == StatusGame::flyScene) {
            if (mesAniRunNow == TypeAniRun::balloonDriver && o) BalloonLanding(*o);
            break;
        }
        HandleOnTerrain();
        // A roll still in progress keeps its clip. The queued move runs last, once the landing has
        // been handled.
        if (!isDown) SetReturnRunBasic(false);
        RunMoreMove();
        break;
    case TypeCollider::left:
    case TypeCollider::right:
        if (mesStartBack) {
            // Hit again while bouncing back.
            if (Modules.useSkis)
                RebornSkis();
            else
                ColliderWithBarrier(TypeFalling::backScene);
        } else if (handleJumpSkisWall != 0) {
            // Already riding a wall, so further side contacts neither restart the ride nor cause a
            // stumble.
            break;
        } else if (b && b->supportSkis && Modules.useSkis) {
            StartWallRide(kind == TypeCollider::left);
        } else {
            // During the guide the stumble returns at once, but the bounce still takes place.
            ColliderObjectSlowSpeed();
            GetCollWhenBack();
            BounceAndFreeze(1.0f);
        }
        break;
    case TypeCollider::front:
        // The board is tested first, so it is spent on any frontal hit, whatever the object. On
        // foot the barrier is needed to choose the fall, and an object without one has no effect.
        if (Modules.useSkis) {
            RebornSkis();
        } else if (b) {
            Modules.PlayAudioClipFree(Modules.audioColliderDie);
            ColliderWithBarrier(b->typeFalling);
        }
        break;
    case TypeCollider::slower:
        ColliderObjectSlowSpeed();
        break;
    case TypeCollider::top:
        break;
    }
}

// handleJumpSkisWall is 1 for a left wall and 2 for a right one; while it is not 0,
// OnCollisionEnter keeps the clip type and ApplyContact ignores side hits. The wall clip is
// requested after JumpHero so that it is the last one asked for.
void HeroController::StartWallRide(bool leftWall) {
    JumpHero();
    handleJumpSkisWall = leftWall ? 1 : 2;
    if (Modules.useMagnet)
        CallAniNew(leftWall ? aniLeftSkisWallMagnet : aniRightSkisWallMagnet,
                   leftWall ? TypeAniRun::wallLeftSkisMagnet : TypeAniRun::wallRightSkisMagnet, false);
    else
        CallAniNew(leftWall ? aniLeftSkisWall : aniRightSkisWall,
                   leftWall ? TypeAniRun::wallLeftSkis : TypeAniRun::wallRightSkis, false);
    if (skisNow && skisNow->activeInHierarchy() && links.playSparks) links.playSparks(leftWall);
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
}

void HeroController::ColliderObjectSlowSpeed() {
    if (Modules.statusGame != StatusGame::play || Modules.gameGuide == "YES") return;
    Trace::Emit("stumble");
    Modules.distanceEnemy -= 1;
    // distanceEnemy counts the stumbles left. From 2, the first stumble leaves 1 and
    // UpdateFarEnemy later restores it to 2; a second one before that reaches 0 and costs the
    // board or ends in a catch.
    if (Modules.distanceEnemy == 0) {
        if (Modules.useSkis) {
            // The hoverboard is given up instead of the hero.
            if (links.removeProgress) links.removeProgress(TypeItems::hoverboard);
            Modules.distanceEnemy = 2;
            statusHero = StatusHero::run;
        } else {
            ColliderWithBarrier(TypeFalling::policeCatch);
        }
    } else if (!InFlight()) {
        // The track stands still until the hero's next move ends the slow-down.
        Modules.speedAddMoreUse = Modules.speedSlowCollider;
        Invoke("UpdateFarEnemy", static_cast<float>(Modules.timeFarEnemy));
    }
    Modules.PlayAudioClipFree(Modules.audioCollider);
}

// The hoverboard takes the crash for the hero. The track around him is cleared over a radius that
// grows with the game speed, and the chaser's distance goes back to its full 2.
void HeroController::RebornSkis() {
    CallOn(Modules.parSkisCollider.get(), "Play");
    Modules.PlayAudioClipFree(Modules.audioParColSkis);
    GameObject* hero = Modules.mainCharacter ? Modules.mainCharacter.get() : &gameObject();
    if (Scene* s = scene())
        ClearTrackAround(*s, hero->transform().position(), Modules.rangeReborn * Modules.speedGame);
    if (links.removeProgress) links.removeProgress(TypeItems::hoverboard);
    Modules.distanceEnemy = 2;
    statusHero = StatusHero::run;
}

// Reached only in flyScene with the balloonDriver clip. The balloon outlasts the landing by 3
// seconds, attached to the ground it touched.
void HeroController::BalloonLanding(GameObject& ground) {
    HandleOnTerrain();
    CallAniNew(aniMoveDown, TypeAniRun::balloonDown, false);
    // The balloon stays behind where the hero stepped off.
    if (myHotAirBalloon) myHotAirBalloon->SetParent(&ground, true);
    Invoke("DestroyBalloon", 3.0f);
    if (links.resetFog) links.resetFog();
    if (links.heightFog) links.heightFog(false);
}

// Called by name through Invoke, so the string there and the one in describe must match this
// method. The reference may be empty by then, which leaves nothing to do.
void HeroController::DestroyBalloon() {
    if (myHotAirBalloon && scene()) scene()->Destroy(myHotAirBalloon.get());
}

void HeroController::OnTriggerEnter(BoxCollider& other) {
    if (onlyShowMenu > 0 || Modules.statusGame != StatusGame::play) return;
    GameObject& volume = other.gameObject();
    ItemInformation* item = volume.GetComponent<ItemInformation>();
    if (!item) return;
    // Kind and position are read up front because the item is reset and its object may be hidden
    // before RunFunctionItem uses them.
    const TypeItems kind = item->typeItem;
    const glm::vec3 at = volume.transform().position();
    const glm::vec3 onVolume(at.x, at.y, 0.0f);
    bool collect = true;
    switch (kind) {
    case TypeItems::trampoline:
    case TypeItems::roadBonus:
        PlaceAt(onVolume);
        break;
    case TypeItems::balloon: {
        PlaceAt(onVolume);
        // A balloon from an earlier pickup goes first, so the hero holds one at most. He then
        // carries a copy, which leaves the touched item free to be reset.
        if (myHotAirBalloon && scene()) scene()->Destroy(myHotAirBalloon.get());
        if (scene()) {
            GameObject* copy = scene()->Instantiate(volume, &gameObject());
            copy->transform().SetPosition(at);
            // The copy brings the pickup's own box along; left enabled, it could touch the hero
            // again.
            if (auto* box = copy->GetComponent<BoxCollider>()) box->SetEnabled(false);
            myHotAirBalloon = copy;
        }
        item->ResetItem();
        // The item is already reset above, and a balloon plays no pickup effect.
        collect = false;
        break;
    }
    case TypeItems::challenge:
        valueChallenge = item->valueText;
        indexChallenge = item->indexText;
        break;
    // Only the camera changes: it follows the gate's point until SetBackObjectFollow is called 2
    // seconds later. Returning here skips the effect, the reset and the hiding.
    case TypeItems::nextGate:
        if (GameObject* follow = item->pointFllow.get()) {
            itemCamera = &volume;
            volume.SetParent(nullptr, true);
            if (links.setObjectFollow) links.setObjectFollow(follow);
            if (links.setTimeFollow) links.setTimeFollow(0.5f);
            Invoke("SetBackObjectFollow", 2.0f);
        }
        return;
    case TypeItems::startTunner:
        if (links.setAllowHoverbike) links.setAllowHoverbike(false);
        return;
    case TypeItems::endTunner:
        if (links.setAllowHoverbike) links.setAllowHoverbike(true);
        return;
    default:
        break;
    }

    if (collect) {
        auto* high = Modules.poolOthers ? Modules.poolOthers->GetComponent<HighItemsController>() : nullptr;
        if (kind == TypeItems::coin) {
            // The magnet collects a coin it pulls; a coin not yet shown cannot be taken.
            bool pulled = false;
            // Matched by type name, so renaming that component would make this test miss pulled
            // coins.
            for (const auto& c : volume.components()) pulled = pulled || c->type().name == "MoveToMagnet";
            const GameObject* first = volume.childCount() > 0 ? volume.GetChild(0) : nullptr;
            // Leaves before the reset and the count, so the coin stays as it is and adds nothing
            // yet.
            if (pulled || (first && !first->activeSelf())) return;
            if (high) high->PlayEffectEatCoins(at);
        } else if (high) {
            high->PlayEffectEatItems(at);
        }
        item->ResetItem();
    }
    // The trampoline and the bonus-road ramp stay visible after use; other pickups reaching this
    // line vanish.
    if (kind != TypeItems::trampoline && kind != TypeItems::roadBonus) volume.SetActive(false);
    Trace::Emit("pickup", {{"kind", EnumNames<TypeItems>::Get().names[static_cast<std::size_t>(kind)]}});
    RunFunctionItem(kind, at.x, false);
}

// Coins add one each and refresh the counter if there is one. Other kinds go through the link, and
// have no effect while it is empty.
void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
    if (codeItem == TypeItems::coin) {
        Modules.coinPlayer += 1;
        if (textCoinPlay) textCoinPlay->text = std::to_string(Modules.coinPlayer);
        return;
    }
    if (links.runFunctionItem) links.runFunctionItem(codeItem, pointXItems, useBuy);
}

} // namespace zarnivo
