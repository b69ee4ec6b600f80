/*
 * Plays one state of a shared controller at a time. LateUpdate picks a clock and calls Step, which
 * binds, takes at most one transition, moves time forward through FireEvents and ends in
 * ApplyPose. Step and Play go through Bind before they use the controller, and both change state
 * through Enter. Routines called from FireEvents can call back into this object, so Step has to
 * stop when FireEvents returns false.
 */
#include "engine/animation/Animator.h"

#include "engine/FrameClock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RoutineTarget.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {

namespace {
constexpr int kMaxCycles = 64;
} // namespace

// Only names are compared, so a controller replaced in the library under the same name goes unseen
// until OnEnable clears bound_ and forces a new lookup.
bool Animator::Bind() {
    if (bound_ && bound_->name == controller) return true;
    bound_ = AnimatorLibrary::Find(controller);
    if (!bound_) return false;
    Enter(bound_->Find(bound_->defaultState));
    return true;
}

void Animator::OnEnable() {
    bound_ = nullptr;
    state_ = -1;
    Bind();
}

void Animator::SetTrigger(const std::string& trigger) {
    if (!IsTriggerSet(trigger)) triggers_.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
    std::erase(triggers_, trigger);
}

bool Animator::IsTriggerSet(const std::string& trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

bool Animator::IsInState(const std::string& stateName) const {
    return state_ >= 0 && currentState() == stateName;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    if (!bound_ || state_ < 0) return none;
    return bound_->states[static_cast<std::size_t>(state_)].name;
}

bool Animator::Play(const std::string& stateName) {
    if (!Bind()) return false;
    const int s = bound_->Find(stateName);
    if (s < 0) return false;
    Enter(s);
    return true;
}

// stateTime_ must be 0 before ApplyPose reads it. No event runs here: those at time 0 wait for the
// next FireEvents, where fresh_ makes the lower bound count.
void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0;
    fresh_ = true;
    ++entered_;
    ApplyPose();
}

bool Animator::FireEvents(float from, float to) {
    const AnimatorStateDef& s = bound_->states[static_cast<std::size_t>(state_)];
    const Ref<Animator> self(this);
    const std::shared_ptr<const AnimatorController> keep = bound_; // a routine may rebind us
    const int entered = entered_;
    GameObject* target = eventTarget ? eventTarget.get() : &gameObject();
    for (const AnimatorEvent& e : s.events) {
        // Leaving out the lower bound makes steps 0.2 to 0.3 and 0.3 to 0.4 fire an event at 0.3
        // once.
        const bool due = (e.time > from || (fresh_ && e.time == from)) && e.time <= to;
        if (!due) continue;
        RoutineTarget::Call(target, e.routine);
        // self is tested first because the other tests read members. On false, Step leaves
        // stateTime_ alone, since a routine that called Play has already reset it.
        if (!self || !isActiveAndEnabled() || entered_ != entered || bound_ != keep) return false;
        target = eventTarget ? eventTarget.get() : &gameObject();
    }
    fresh_ = false;
    return true;
}

void Animator::Step(float dt) {
    if (!Bind() || state_ < 0) return;
    for (const AnimatorTransition& t : bound_->transitions) {
        if (!IsTriggerSet(t.trigger)) continue;
        if (!t.from.empty() && t.from != currentState()) continue;
        ResetTrigger(t.trigger);
        Enter(bound_->Find(t.to));
        break;
    }
    float left = dt * speed;
    if (!(left > 0) || !std::isfinite(left)) left = 0; // never backwards, never a broken clock
    // A chain of states of no length ends within a frame: at most one pass per state.
    for (std::size_t pass = 0; pass <= bound_->states.size(); ++pass) {
        const AnimatorStateDef& s = bound_->states[static_cast<std::size_t>(state_)];
        const float from = stateTime_;
        const float to = from + left;
        if (s.loop) {
            // Whole cycles in one frame (a stall) fire each cycle's events once; a stall
            // of thousands of cycles keeps only the last ones.
            float at = from;
            float remaining = left;
            int cycles = 0;
            // With duration 1, from 0.75 and left 1.5, this fires (0.75, 1], then 0 to 1 with 1.25
            // remaining, and ends with at 0 and remaining 0.25.
            while (at + remaining >= s.duration) {
                if (!FireEvents(at, s.duration)) return;
                remaining -= s.duration - at;
                at = 0;
                fresh_ = true;
                // at is 0 here, so the fmod result is below one duration and ends the loop. The
                // phase is kept, but the cycles cut away fire no events.
                if (++cycles >= kMaxCycles) remaining = std::fmod(remaining, s.duration);
            }
            if (!FireEvents(at, at + remaining)) return;
            stateTime_ = at + remaining;
            break;
        }
        if (to < s.duration) {
            if (!FireEvents(from, to)) return;
            stateTime_ = to;
            break;
        }
        // A state that holds at its end comes here again with from equal to duration; once fresh_
        // is cleared that range is empty, so end events do not repeat.
        if (!FireEvents(from, s.duration)) return;
        stateTime_ = s.duration;
        if (s.next.empty()) break;
        ApplyPose(); // the last pose stays on parts the next state does not move
        // With duration 0.375, from 0.25 and left 0.25, the next state starts with 0.125 to spend.
        left = to - s.duration;
        Enter(bound_->Find(s.next));
    }
    ApplyPose();
}

void Animator::LateUpdate() {
    Step(unscaledTime ? time().unscaledDeltaTime : time().deltaTime);
}

void Animator::ApplyPose() {
    if (!bound_ || state_ < 0) return;
    const AnimatorStateDef& s = bound_->states[static_cast<std::size_t>(state_)];
    for (const AnimatorTrack& track : s.tracks) {
        GameObject* part = track.part.empty() ? &gameObject() : GetChildObject(&gameObject(), track.part);
        if (!part) continue;
        // A channel without keys is not written, so the part keeps what an earlier state gave it.
        if (!track.position.empty())
            part->transform().SetLocalPosition(AnimationClip::Evaluate(track.position, stateTime_));
        if (!track.rotation.empty())
            part->transform().SetLocalEulerAngles(AnimationClip::Evaluate(track.rotation, stateTime_));
        if (!track.scale.empty())
            part->transform().SetLocalScale(AnimationClip::Evaluate(track.scale, stateTime_));
        if (!track.alpha.empty()) {
            const float a = AnimationClip::Evaluate(track.alpha, stateTime_).x;
            if (Image* image = part->GetComponent<Image>()) image->color.a = a;
            if (Text* text = part->GetComponent<Text>()) text->color.a = a;
        }
    }
}

} // namespace zarnivo
