#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

class Animation;

// One clip as a rig's player holds it: its own speed, running time and wrap mode, which
// game code reads and sets freely (a state starts with the clip's wrap mode, speed 1 and
// time 0). Time advances by the scene's scaled frame time × speed while the state plays.
// A loop's time keeps growing, so normalizedTime counts the rounds played; a once clip's
// time stops at its length.
class AnimationState {
public:
    float speed = 1.0f;
    float time = 0.0f;
    WrapMode wrapMode = WrapMode::Once;

    const std::string& name() const { return clip_->name; }
    float length() const { return clip_->length; }
    float normalizedTime() const { return clip_->length > 0 ? time / clip_->length : 0.0f; }
    void SetNormalizedTime(float value) { time = value * clip_->length; }
    bool playing() const { return playing_; }
    // A once clip has finished when its time has reached its length; a loop never does.
    bool finished() const { return wrapMode == WrapMode::Once && time >= clip_->length; }

    const AnimationClip& clip() const { return *clip_; }

private:
    friend class Animation;

    std::shared_ptr<const AnimationClip> clip_;
    bool playing_ = false;
    std::vector<int> trackOfPart_; // by the player's part index: the clip's track, or -1
};

} // namespace zarnivo
