#pragma once

#include "engine/Component.h"
#include "engine/animation/AnimatorLibrary.h"

#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

// Plays a state machine of the animator library on an interface or camera piece.
//
// Each frame (in LateUpdate, so triggers set during Update and delayed calls count the
// same frame) the first transition whose trigger is set and whose source is the current
// state (or any) fires and uses up its trigger; a trigger no transition takes stays set
// until one does or ResetTrigger clears it. Then the state's time advances by the frame
// time × speed — unscaled time when `unscaledTime` is set, so a countdown can run while
// the game is paused — its events due by then call their routines by name on
// `eventTarget` (this object when none), a once state that reaches its duration enters
// its next state, carrying the time left over, and the state's keys are applied.
//
// The controller is looked up by name when the animator is switched on and again when
// it is next used after the name changed; a name the library lacks leaves the animator
// in no state, doing nothing. Entering a state applies its first pose at once. Switching the animator (or its
// object) on again starts over at the default state; triggers already set stay set.
class Animator final : public Component {
    ZARNIVO_COMPONENT(Animator)
public:
    std::string controller;
    Ref<GameObject> eventTarget;
    float speed = 1.0f;
    bool unscaledTime = false;

    static void describe(Fields<Animator>& f) {
        f.field("controller", &Animator::controller);
        f.field("eventTarget", &Animator::eventTarget);
        f.field("speed", &Animator::speed);
        f.field("unscaledTime", &Animator::unscaledTime);
    }

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const;
    bool IsInState(const std::string& stateName) const;
    // The current state's name; empty when the controller is missing.
    const std::string& currentState() const;
    // Seconds spent in the current state (within the cycle for a looping one).
    float stateTime() const { return stateTime_; }
    // Enters a state at once, as a transition would; false when there is none of that name.
    bool Play(const std::string& stateName);
    // Advances by a time step now, as a frame does.
    void Step(float dt);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool Bind();
    void Enter(int state);
    // Runs the events in (from, to] of the current state; false when a routine switched
    // this animator off or moved it to another state.
    bool FireEvents(float from, float to);
    void ApplyPose();

    std::shared_ptr<const AnimatorController> bound_;
    std::vector<std::string> triggers_;
    int state_ = -1;
    float stateTime_ = 0;
    // Events at exactly time 0 fire once after entering.
    bool fresh_ = true;
    int entered_ = 0; // counts state entries, so a routine that changes state is seen
};

} // namespace zarnivo
