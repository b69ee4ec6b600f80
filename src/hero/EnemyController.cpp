/*
 * Chases the hero by replaying a short queue of his positions and statuses. FixedUpdate fills the
 * queue and takes the oldest entry as the next target; Update then eases x and y towards it and
 * plays the matching clip. Depth is handled apart: a change of the shared distanceEnemy starts a
 * slide along z, which StepNearFar carries on over the frames. ReStart has to run before the
 * chase, since it finds the hero and measures the offset that the replay subtracts.
 */
#include "hero/EnemyController.h"

#include "core/Modules.h"
#include "engine/FrameClock.h"
#include "hero/HeroController.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace zarnivo {

namespace {

// How quickly the chaser closes on the replayed lane and height each frame: fast enough
// to follow a lane change, soft enough not to snap.
constexpr float kFollowRate = 20.0f;

// Lands exactly on the target when it is within one step, so it cannot overshoot; the zero test
// avoids dividing by a zero length.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

} // namespace

void EnemyController::Awake() {
    // The hero's last steps, followed with a delay: room for them once, not as they come.
    stepHero.reserve(static_cast<std::size_t>(std::max(timeDelayFollow, 0)) + 1);
    aniHero.reserve(stepHero.capacity());
    CallAniNew(aniIdleStart, StatusHero::idle);
}

// The over state still counts as running, so the replay and the crash reaction go on after the
// hero falls.
bool EnemyController::Running() const {
    const StatusGame s = Modules.statusGame;
    return time().timeScale != 0.0f && s != StatusGame::menu && s != StatusGame::start &&
           s != StatusGame::pause;
}

// A missing clip changes nothing, not even mesRunAniNow. A maxSpeed of -1 means no cap; with
// numEditSpeed 0.75, speedAdd 0.5 and a cap of 1.2, the sum 1.25 is cut to 1.2.
void EnemyController::CallAniNew(const std::string& clip, StatusHero status, bool loop, float speedMore,
                                 float speedAdd, float maxSpeed) {
    Animation* player = aniEnemy.get();
    AnimationState* state = player && !clip.empty() ? player->state(clip) : nullptr;
    if (!state) return;
    mesRunAniNow = status;
    float speed = numEditSpeed * speedMore + speedAdd;
    if (maxSpeed != -1.0f && speed > maxSpeed) speed = maxSpeed;
    state->speed = speed;
    state->wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
    player->Play(clip);
}

// Leaves mesRunAniNow alone, so a menu pose is not taken for a run status.
float EnemyController::CallAniMenu(const std::string& clip, float speedAni) {
    Animation* player = aniEnemy.get();
    AnimationState* state = player && !clip.empty() ? player->state(clip) : nullptr;
    if (!state) return 0.0f;
    state->speed = speedAni;
    state->wrapMode = WrapMode::Loop;
    player->Play(clip);
    // A pose held still (or run backwards) has no round to wait for.
    return speedAni > 0.0f ? state->length() / speedAni : 0.0f;
}

void EnemyController::PlayStatusClip(StatusHero status) {
    switch (status) {
    case StatusHero::run:
        CallAniNew(aniRun, StatusHero::run, true, 1.0f, Modules.moreSpeedAni, Modules.maxSpeedAni);
        break;
    case StatusHero::jump:
        CallAniNew(aniJump, StatusHero::jump, false);
        break;
    case StatusHero::fall:
        CallAniNew(aniFall, StatusHero::fall, false);
        break;
    // Any other status keeps the clip that is already playing.
    default:
        break;
    }
}

void EnemyController::ReStart(bool firstStart) {
    overGame = false;
    stepHero.clear();
    aniHero.clear();
    SetNearFarPoint(true);
    GameObject* hero = Modules.mainCharacter.get();
    myHero = hero ? hero->GetComponent<HeroController>() : nullptr;
    // Measured after SetNearFarPoint has placed the chaser. With the hero at x 0 and pointX 0.5
    // the offset is -0.5, so a hero later at x 2 is followed at 2.5.
    if (hero) detalPoint = hero->transform().position() - transform().position();
    if (!firstStart) PlayStatusClip(StatusHero::run);
}

void EnemyController::SetNearFarPoint(bool newPointX) {
    glm::vec3 p = transform().position();
    if (newPointX) p.x = pointX;
    // Before the first restart there may be no hero yet: keep the chaser's own height.
    if (const GameObject* hero = Modules.mainCharacter.get()) p.y = hero->transform().position().y;
    const bool near = Modules.distanceEnemy < 2;
    p.z = near ? pointZNear : pointZFar;
    transform().SetPosition(p);
    // The replay target moves along too, or Update would pull the chaser back to the old one.
    pointNewEnemy = p;
    if (near)
        ShowMesh();
    else
        HideMesh();
}

void EnemyController::SetChildrenActive(bool value) {
    for (GameObject* child : gameObject().children()) child->SetActive(value);
}

void EnemyController::ShowMesh() {
    if (Modules.useBonus) return;
    SetChildrenActive(true);
}

void EnemyController::HideMesh() {
    SetChildrenActive(false);
}

void EnemyController::UpdateFarEnemy() {
    // 2 is the far end of the scale, so falling back further changes nothing.
    Modules.distanceEnemy = std::min(Modules.distanceEnemy + 1, 2);
}

void EnemyController::FixedUpdate() {
    if (!Running()) return;
    const HeroController* hero = myHero.get();
    if (!hero) return;
    stepHero.push_back(hero->transform().position());
    aniHero.push_back(hero->statusHero);
    // Waits until the queue is long enough. With a delay of 10 the tenth step is the first to
    // pass, and its front entry is nine steps old; from then on one entry goes in and one comes
    // out.
    if (static_cast<int>(stepHero.size()) < timeDelayFollow) return;
    glm::vec3 target = stepHero.front() - detalPoint;
    // After a crash the chaser keeps to the lane the hero came from, not where he was thrown.
    if (Modules.statusGame == StatusGame::over) target.x = hero->GetOldPoint().x;
    // Only x and y are replayed; z stays the chaser's own, because StepNearFar moves it.
    pointNewEnemy = {target.x, target.y, transform().position().z};
    mesRunAniNow = aniHero.front();
    stepHero.erase(stepHero.begin());
    aniHero.erase(aniHero.begin());
}

void EnemyController::CrashReaction() {
    const StatusGame s = Modules.statusGame;
    // The overGame latch lets the reaction play once per run; ReStart clears it.
    if (overGame || (s != StatusGame::over && s != StatusGame::stop)) return;
    const HeroController* hero = myHero.get();
    if (!hero) return;
    switch (hero->statusHero) {
    case StatusHero::fallC:
        CallAniNew(aniAttack, StatusHero::fallC, false);
        break;
    case StatusHero::fallB:
    case StatusHero::fallA:
        CallAniNew(aniStan, hero->statusHero, false);
        break;
    default:
        return; // not down yet: look again next frame
    }
    overGame = true;
}

// Coming near shows the mesh before the slide starts, while dropping back hides it only on
// arrival, so both moves can be seen.
void EnemyController::StartNearFar() {
    speedMove = static_cast<float>(speedMoveNearFar) * Modules.speedGame;
    if (Modules.distanceEnemy == 2) {
        if (playAudio) Modules.PlayAudioClipFree(Modules.audioPoFar);
        pointFinalMove = pointZFar;
        sightCheckMove = -1;
    } else if (Modules.distanceEnemy == 1) {
        if (playAudio) Modules.PlayAudioClipFree(Modules.audioPoNear);
        pointFinalMove = pointZNear;
        sightCheckMove = 1;
        ShowMesh();
    }
    mesMoveNearFar = true;
}

void EnemyController::StepNearFar(float dt) {
    if (!mesMoveNearFar) return;
    glm::vec3 p = transform().position();
    p = MoveTowards(p, {p.x, p.y, pointFinalMove}, speedMove * dt);
    transform().SetPosition(p);
    // The sign gives the direction of travel, which takes near to have the greater z. With near at
    // -2 and the chaser at -3, (-2 + 3) * 1 = 1 means still on the way; at -2 it is 0 and the
    // slide ends.
    if ((pointFinalMove - p.z) * static_cast<float>(sightCheckMove) > 0.0f) return;
    mesMoveNearFar = false;
    if (sightCheckMove < 0) HideMesh();
}

void EnemyController::Update() {
    if (!Running()) return;
    const float dt = time().deltaTime;

    CrashReaction();

    // A distance of 0 starts no slide and is not remembered.
    if (Modules.distanceEnemy != oldDistanceEnemy && Modules.distanceEnemy != 0) {
        oldDistanceEnemy = Modules.distanceEnemy;
        StartNearFar();
    }
    StepNearFar(dt);

    const glm::vec3 p = transform().position();
    // Capped at 1 so that a long frame lands on the target instead of passing it: at 60 frames a
    // second a third of the gap closes, from 0.05 s on all of it.
    const float f = std::min(kFollowRate * dt, 1.0f);
    const glm::vec3 target{pointNewEnemy.x, pointNewEnemy.y, p.z};
    transform().SetPosition(p + (target - p) * f);

    if (mesRunAniNow != mesRunAniOld && Modules.statusGame == StatusGame::play) {
        PlayStatusClip(mesRunAniNow);
        mesRunAniOld = mesRunAniNow;
    }

    // Starts a clip again when it has run out while its status still holds; a fall is left to end.
    if (Modules.statusGame != StatusGame::over && mesRunAniNow != StatusHero::fall) {
        const Animation* player = aniEnemy.get();
        if (player && !player->isPlaying()) PlayStatusClip(mesRunAniNow);
    }
}

} // namespace zarnivo
