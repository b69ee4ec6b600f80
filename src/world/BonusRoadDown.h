#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <glm/vec2.hpp>

namespace zarnivo {

// A trap stretch of road: when the hero lands on it, it dips, comes back up, waits a
// moment and then drops away, taking the hero down to the bonus road.
class BonusRoadDown final : public Component {
    ZARNIVO_COMPONENT(BonusRoadDown)
public:
    Ref<GameObject> parentTran;
    glm::vec2 timeFall{0.1f, 0.5f};
    float timeDownStart = 0.2f;
    float timeDownEnd = 0.4f;
    float timeDownTrap = 2.0f;
    float speedDownStart = 16.0f;
    float speedDownEnd = 8.0f;
    float speedDownTrap = 70.0f;
    bool statusRun = false;
    float runStart = 0.0f;
    float runEnd = 0.0f;
    float runTrap = 0.0f;
    bool startRunStart = false;
    bool startRunEnd = false;
    bool startRunTrap = false;
    int percentPlay = 100;

    static void describe(Fields<BonusRoadDown>& f) {
        f.field("parentTran", &BonusRoadDown::parentTran);
        f.field("timeFall", &BonusRoadDown::timeFall);
        f.field("timeDownStart", &BonusRoadDown::timeDownStart);
        f.field("timeDownEnd", &BonusRoadDown::timeDownEnd);
        f.field("timeDownTrap", &BonusRoadDown::timeDownTrap);
        f.field("speedDownStart", &BonusRoadDown::speedDownStart);
        f.field("speedDownEnd", &BonusRoadDown::speedDownEnd);
        f.field("speedDownTrap", &BonusRoadDown::speedDownTrap);
        f.field("statusRun", &BonusRoadDown::statusRun);
        f.field("runStart", &BonusRoadDown::runStart);
        f.field("runEnd", &BonusRoadDown::runEnd);
        f.field("runTrap", &BonusRoadDown::runTrap);
        f.field("startRunStart", &BonusRoadDown::startRunStart);
        f.field("startRunEnd", &BonusRoadDown::startRunEnd);
        f.field("startRunTrap", &BonusRoadDown::startRunTrap);
        f.field("percentPlay", &BonusRoadDown::percentPlay);
        f.routine("StartTrap", &BonusRoadDown::StartTrap);
    }

    // True while the road is dropping; the hero falls with it.
    bool GetStatusTrap() const { return startRunTrap; }
    // Starts the drop; called by name after the wait.
    void StartTrap();
    // Something touched the road: the hero sets the trap off, once per pass.
    void Touched(const GameObject& other);

protected:
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Lower(float amount);
};

} // namespace zarnivo
