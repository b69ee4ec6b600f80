#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "hero/StatusHero.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace zarnivo {

class HeroController;

// The policeman behind the hero. He records the hero's position and status every physics
// step and replays them a few steps late, so he repeats the hero's lane changes, jumps and
// falls. How close he runs follows `distanceEnemy`: near and shown, or far and hidden,
// with a siren as he comes up or drops back. At the end of a run he plays his reaction
// once: seizing the hero, or standing to watch.
class EnemyController final : public Component {
    ZARNIVO_COMPONENT(EnemyController)
public:
    Ref<Animation> aniEnemy;
    std::string aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart;
    float numEditSpeed = 0.75f;
    StatusHero mesRunAniNow = StatusHero::run;
    StatusHero mesRunAniOld = StatusHero::run;
    glm::vec3 detalPoint{0.0f};
    int timeDelayFollow = 10;
    bool playAudio = true;
    // The recording, oldest first.
    std::vector<glm::vec3> stepHero;
    std::vector<StatusHero> aniHero;
    int speedMoveNearFar = 15;
    float pointZNear = 0.0f;
    float pointZFar = 0.0f;
    float pointX = 0.0f;
    int oldDistanceEnemy = 1;
    bool mesMoveNearFar = false;
    bool overGame = false;
    Ref<HeroController> myHero;
    glm::vec3 pointNewEnemy{0.0f};
    float speedMove = 1.0f;
    float pointFinalMove = 1.0f;
    int sightCheckMove = 1;

    static void describe(Fields<EnemyController>& f) {
        f.field("aniEnemy", &EnemyController::aniEnemy);
        f.field("aniRun", &EnemyController::aniRun);
        f.field("aniJump", &EnemyController::aniJump);
        f.field("aniFall", &EnemyController::aniFall);
        f.field("aniStan", &EnemyController::aniStan);
        f.field("aniAttack", &EnemyController::aniAttack);
        f.field("aniIdleStart", &EnemyController::aniIdleStart);
        f.field("numEditSpeed", &EnemyController::numEditSpeed);
        f.field("mesRunAniNow", &EnemyController::mesRunAniNow);
        f.field("mesRunAniOld", &EnemyController::mesRunAniOld);
        f.field("detalPoint", &EnemyController::detalPoint);
        f.field("timeDelayFollow", &EnemyController::timeDelayFollow);
        f.field("playAudio", &EnemyController::playAudio);
        f.field("stepHero", &EnemyController::stepHero);
        f.field("speedMoveNearFar", &EnemyController::speedMoveNearFar);
        f.field("pointZNear", &EnemyController::pointZNear);
        f.field("pointZFar", &EnemyController::pointZFar);
        f.field("pointX", &EnemyController::pointX);
        f.field("oldDistanceEnemy", &EnemyController::oldDistanceEnemy);
        f.field("mesMoveNearFar", &EnemyController::mesMoveNearFar);
        f.field("overGame", &EnemyController::overGame);
        f.field("pointNewEnemy", &EnemyController::pointNewEnemy);
        f.field("speedMove", &EnemyController::speedMove);
        f.field("pointFinalMove", &EnemyController::pointFinalMove);
        f.field("sightCheckMove", &EnemyController::sightCheckMove);
        f.routine("ReStart", &EnemyController::ReStartRun);
        f.routine("ShowMesh", &EnemyController::ShowMesh);
        f.routine("HideMesh", &EnemyController::HideMesh);
        f.routine("UpdateFarEnemy", &EnemyController::UpdateFarEnemy);
    }

    // Run start and continue: forget the recording and take up the chase again. The first
    // start of the menu leaves the clip alone.
    void ReStart(bool firstStart = false);
    // Puts the chaser at the near depth (distance below 2, shown) or the far one (hidden),
    // at his own lane x or, with newPointX false, where he is sideways.
    void SetNearFarPoint(bool newPointX = true);
    // Shows or hides every child object; nothing is shown while on the bonus road.
    void ShowMesh();
    void HideMesh();
    // The chaser falls back one step, at most to far.
    void UpdateFarEnemy();
    // Plays a menu pose at that speed, looping; answers how long one round takes (0 when
    // the clip is missing or the pose does not advance).
    float CallAniMenu(const std::string& clip, float speedAni);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void ReStartRun() { ReStart(false); }
    bool Running() const;
    void CallAniNew(const std::string& clip, StatusHero status, bool loop = true, float speedMore = 1.0f,
                    float speedAdd = 0.0f, float maxSpeed = -1.0f);
    void PlayStatusClip(StatusHero status);
    void CrashReaction();
    void StartNearFar();
    void StepNearFar(float dt);
    void SetChildrenActive(bool value);
};

} // namespace zarnivo
