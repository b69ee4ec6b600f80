#pragma once

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace zarnivo {

// What a clip does at its end: a loop starts over, a once clip holds its last pose.
enum class WrapMode { Once, Loop };

// The three things a track can move on a part, all in the part's local space.
enum class Channel : std::size_t { Position, Rotation, Scale };
inline constexpr std::size_t kChannelCount = 3;

struct Keyframe {
    float time = 0;
    glm::vec3 value{0.0f};
};

// The keys of one named part of a rig. Each channel is its own curve made of the keys that
// give it; an empty curve leaves that channel at the rig's rest value.
struct Track {
    std::string part;
    std::array<std::vector<Keyframe>, kChannelCount> channels;

    const std::vector<Keyframe>& curve(Channel c) const { return channels[static_cast<std::size_t>(c)]; }
    std::vector<Keyframe>& curve(Channel c) { return channels[static_cast<std::size_t>(c)]; }
};

// A keyframed pose sequence for a blocky rig: a name, a length in seconds, a wrap mode
// and one track per animated part. Clips are made once at load and shared read-only by
// every rig that plays them.
class AnimationClip {
public:
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Track> tracks;

    // The clip time a state's running time shows: wrapped into [0, length) for a loop,
    // held in [0, length] for a once clip.
    float LocalTime(float stateTime, WrapMode mode) const;

    // A curve's value at time t: linear between the two keys around t, the first or last
    // key's value outside them. Euler angles are interpolated per component, which is right
    // for our rigs whose limbs swing about one axis at a time and never cross 180°.
    // The curve must not be empty; key times ascend.
    static glm::vec3 Evaluate(const std::vector<Keyframe>& curve, float t);
};

} // namespace zarnivo
