#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/animation/AnimationState.h"

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace zarnivo {

// The clip player on the root of a rig. It holds a state for each clip it names (found in
// the clip library the first time the player is used) and plays one clip at a time:
// playing a clip stops the others. Each track moves the descendant of the root that has
// its part's name; a part the rig lacks is skipped.
//
// The playing clip advances and is applied in LateUpdate, so a clip started, sped up or
// moved in time during Update or a delayed call shows in the same frame. Scaled time
// drives it: a time scale of 0 freezes every rig. Play applies the clip's first pose at
// once. Every part any of the player's clips moves is set each time a pose is applied:
// channels the playing clip leaves alone take the rest pose, the local values the parts
// had when the player first bound to the rig, so no limb stays in the last clip's pose.
// A once clip stops on its last pose and holds it; Stop leaves the pose where it is.
class Animation final : public Component {
    ZARNIVO_COMPONENT(Animation)
public:
    std::vector<std::string> clips;
    // Plays defaultClip when the player wakes, unless a clip is playing by then.
    bool playAutomatically = true;
    std::string defaultClip;

    static void describe(Fields<Animation>& f) {
        f.field("clips", &Animation::clips);
        f.field("playAutomatically", &Animation::playAutomatically);
        f.field("defaultClip", &Animation::defaultClip);
    }

    // Stops every clip and starts this one from time 0, at its state's speed and wrap
    // mode. False (and nothing changes) when the player has no clip of that name.
    bool Play(const std::string& clipName);
    // Our rigs are blocky and their clips short, so a fade is not worth its cost: this is
    // Play, and the fade length is ignored.
    bool CrossFade(const std::string& clipName, float fadeLength);
    void Stop();

    bool IsPlaying(const std::string& clipName) const;
    bool isPlaying() const;
    // The state of a clip, for its speed, time and wrap mode; null when the player has no
    // clip of that name. Valid for the player's lifetime.
    AnimationState* state(const std::string& clipName);
    // The clip started last, still playing or finished; null before any Play and after Stop.
    AnimationState* current();

    // Applies the current clip's pose at its state's time now.
    void Sample();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Part {
        std::string name;
        Ref<GameObject> object;
        std::array<glm::vec3, kChannelCount> rest{};
        bool hasRest = false;
    };

    void Build();
    // Finds the parts under this root, again from scratch when the player has moved to
    // another root (a copy made by Instantiate): the rest pose it took is kept.
    void Bind();
    int Find(const std::string& clipName) const;

    std::vector<AnimationState> states_;
    std::vector<Part> parts_;
    Ref<GameObject> boundRoot_;
    int current_ = -1;
    bool built_ = false;
};

} // namespace zarnivo
