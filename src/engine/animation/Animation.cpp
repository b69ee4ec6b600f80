/*
 * Plays keyframed clips on the named descendants of a game object. The first Play or state call
 * builds one state per clip and one list of parts shared by all clips; binding then ties those
 * parts to objects and records their rest poses. Each LateUpdate advances the current state's time
 * and samples it, writing local position, Euler angles and scale to every bound part. States are
 * addressed by index, with -1 for no current clip.
 */
#include "engine/animation/Animation.h"

#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/animation/ClipLibrary.h"

namespace zarnivo {

// Runs once, even if no clip was found, so names added to clips later are ignored. Because states_
// never grows afterwards, pointers handed out by state() and current() stay valid.
void Animation::Build() {
    if (built_) return;
    built_ = true;
    for (const std::string& clipName : clips) {
        // A name listed twice gets one state.
        if (Find(clipName) >= 0) continue;
        std::shared_ptr<const AnimationClip> clip = ClipLibrary::Find(clipName);
        if (!clip) continue;
        AnimationState s;
        s.wrapMode = clip->wrapMode;
        s.clip_ = std::move(clip);
        states_.push_back(std::move(s));
    }
    // One part per name over all clips, so a clip that leaves a part alone can put it back
    // to rest.
    for (const AnimationState& s : states_)
        for (const Track& track : s.clip_->tracks) {
            bool known = false;
            for (const Part& p : parts_) known = known || p.name == track.part;
            if (!known) parts_.push_back(Part{track.part, nullptr, {}, false});
        }
    // Needs the finished parts_ list, since each table has one entry per part. With parts Arm and
    // Leg, a clip whose only track is Leg gets {-1, 0}.
    for (AnimationState& s : states_) {
        s.trackOfPart_.assign(parts_.size(), -1);
        for (std::size_t t = 0; t < s.clip_->tracks.size(); ++t)
            for (std::size_t p = 0; p < parts_.size(); ++p)
                if (parts_[p].name == s.clip_->tracks[t].part) s.trackOfPart_[p] = static_cast<int>(t);
    }
}

void Animation::Bind() {
    GameObject* root = &gameObject();
    if (boundRoot_.get() != root) {
        for (Part& p : parts_) p.object = nullptr;
        boundRoot_ = root;
    }
    for (Part& p : parts_) {
        if (p.object) continue;
        GameObject* g = GetChildObject(root, p.name);
        p.object = g;
        // Rest is taken once per part: after a clip has posed the object, its local values are no
        // longer the rest pose.
        if (!g || p.hasRest) continue;
        const Transform& t = g->transform();
        // Same order as the Channel enumerators, which Sample uses as indices.
        p.rest = {t.localPosition(), t.localEulerAngles(), t.localScale()};
        p.hasRest = true;
    }
}

// Finds nothing until Build has run, so IsPlaying is false for every name before then.
int Animation::Find(const std::string& clipName) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].clip_->name == clipName) return static_cast<int>(i);
    return -1;
}

bool Animation::Play(const std::string& clipName) {
    Build();
    const int i = Find(clipName);
    if (i < 0) return false;
    for (AnimationState& s : states_) s.playing_ = false;
    AnimationState& s = states_[static_cast<std::size_t>(i)];
    s.time = 0;
    s.playing_ = true;
    current_ = i;
    Bind(); // parts that were missing may have been added since
    Sample();
    return true;
}

bool Animation::CrossFade(const std::string& clipName, float /*fadeLength*/) {
    return Play(clipName);
}

void Animation::Stop() {
    for (AnimationState& s : states_) s.playing_ = false;
    current_ = -1;
}

bool Animation::IsPlaying(const std::string& clipName) const {
    const int i = Find(clipName);
    return i >= 0 && states_[static_cast<std::size_t>(i)].playing_;
}

bool Animation::isPlaying() const {
    return current_ >= 0 && states_[static_cast<std::size_t>(current_)].playing_;
}

AnimationState* Animation::state(const std::string& clipName) {
    Build();
    const int i = Find(clipName);
    return i < 0 ? nullptr : &states_[static_cast<std::size_t>(i)];
}

AnimationState* Animation::current() {
    return current_ < 0 ? nullptr : &states_[static_cast<std::size_t>(current_)];
}

void Animation::Sample() {
    if (current_ < 0) return;
    if (boundRoot_.get() != &gameObject()) Bind();
    const AnimationState& s = states_[static_cast<std::size_t>(current_)];
    const AnimationClip& clip = *s.clip_;
    const float t = clip.LocalTime(s.time, s.wrapMode);
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        GameObject* g = parts_[p].object.get();
        if (!g) continue;
        // Starting from rest covers both parts without a track and channels without keys.
        std::array<glm::vec3, kChannelCount> pose = parts_[p].rest;
        if (const int track = s.trackOfPart_[p]; track >= 0) {
            const Track& tr = clip.tracks[static_cast<std::size_t>(track)];
            for (std::size_t c = 0; c < kChannelCount; ++c)
                if (!tr.channels[c].empty()) pose[c] = AnimationClip::Evaluate(tr.channels[c], t);
        }
        Transform& transform = g->transform();
        // The position and scale setters return early on identical values, so resting parts do not
        // dirty their subtree.
        transform.SetLocalPosition(pose[static_cast<std::size_t>(Channel::Position)]);
        transform.SetLocalEulerAngles(pose[static_cast<std::size_t>(Channel::Rotation)]);
        transform.SetLocalScale(pose[static_cast<std::size_t>(Channel::Scale)]);
    }
}

void Animation::Awake() {
    // Clips are looked up at first use, not here, so code that adds a player and then
    // names its clips gets them.
    if (playAutomatically && !defaultClip.empty() && !isPlaying()) Play(defaultClip);
}

void Animation::LateUpdate() {
    if (!isPlaying()) return;
    AnimationState& s = states_[static_cast<std::size_t>(current_)];
    // A looping state's time is left unwrapped here; LocalTime wraps it when sampling, so 1.2 in a
    // 0.5 second clip shows about 0.2.
    s.time += time().deltaTime * s.speed;
    if (s.wrapMode == WrapMode::Once && (s.time >= s.length() || s.time < 0)) {
        // Played to its end (or back past its start): hold that pose.
        s.time = s.time < 0 ? 0.0f : s.length();
        s.playing_ = false;
    }
    // Also runs on the frame a once clip ends: Sample checks current_, not playing_, so the
    // clamped end pose is still applied.
    Sample();
}

} // namespace zarnivo
