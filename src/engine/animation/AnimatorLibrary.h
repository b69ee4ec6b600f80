#pragma once

#include "engine/animation/AnimationClip.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zarnivo {

// The keys of one object an animator state moves: its own object (empty part) or a
// descendant by name. Alpha keys carry the value in x.
struct AnimatorTrack {
    std::string part;
    std::vector<Keyframe> position;
    std::vector<Keyframe> rotation; // Euler degrees
    std::vector<Keyframe> scale;
    std::vector<Keyframe> alpha;
};

// A routine called by name when a state's time reaches `time`.
struct AnimatorEvent {
    float time = 0;
    std::string routine;
};

struct AnimatorStateDef {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::string next; // entered when a once state ends; empty: the state holds
    std::vector<AnimatorTrack> tracks;
    std::vector<AnimatorEvent> events; // by ascending time
};

// A trigger moves the animator to `to` from the state `from`, or from any when empty.
struct AnimatorTransition {
    std::string trigger;
    std::string from;
    std::string to;
};

// The state machine of interface and camera pieces: states with durations and keys,
// trigger transitions, events by routine name. Made once at load, shared read-only.
struct AnimatorController {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions; // tried in file order

    // Index of the state of that name, or -1.
    int Find(const std::string& stateName) const;
};

// The loaded state machines by name.
//
// A file holds a list of controllers:
//   { "controllers": [ { "name": "Dialog", "default": "Hidden",
//       "states": [ { "name": "Hidden" },
//                   { "name": "Open", "duration": 0.3, "next": "Shown",
//                     "tracks": [ { "part": "Box", "keys": [ { "t": 0, "scale": [0, 0, 1], "alpha": 0 },
//                                                            { "t": 0.3, "scale": [1, 1, 1], "alpha": 1 } ] }
//                                                            ],
//                     "events": [ { "routine": "PlayAudioShow" } ] },
//                   { "name": "Shown" } ],
//       "transitions": [ { "trigger": "TriOpen", "to": "Open" },
//                        { "trigger": "TriClose", "from": "Shown", "to": "Hidden" } ] } ] }
// - "name" (required, unique in a load); "default" (required) names one of its states.
// - A state: "name" (required, unique in the controller); "duration" (seconds, default 0,
//   not negative; above 0 when "loop" is true); "loop" (default false); "next" (a state
//   of the controller); "tracks" and "events" (optional).
// - A track: "part" (default "": the animator's own object) and "keys" (at least one):
//   "t" (0 to the duration, strictly ascending) and any of "pos", "rot" (Euler degrees)
//   and "scale" (three numbers, local) and "alpha" (a number, the colour alpha of the
//   part's Image and Text). Camera pieces turn; interface pieces only move and scale.
// - An event: "routine" (required) and "t" (0 to the duration; default the duration,
//   the end of the state).
// - A transition: "trigger" and "to" (required), "from" (optional: any state).
// Anything else is an error, so a misspelt key never goes unnoticed.
class AnimatorLibrary {
public:
    using ControllerList = std::vector<std::shared_ptr<const AnimatorController>>;

    // The controllers of one file's text; file names the source in errors. On failure
    // returns false with "file: json path: what is wrong" in error and out untouched.
    static bool Parse(std::string_view text, const std::string& file, ControllerList& out,
                      std::string& error);

    // One file, or every *.json below a folder in sorted path order, as one load: all or,
    // on the first error, none. A controller replaces one of its name from an earlier load.
    static bool LoadFile(const std::string& path, std::string& error);
    static bool LoadFolder(const std::string& path, std::string& error);

    static void Add(std::shared_ptr<const AnimatorController> controller);
    static std::shared_ptr<const AnimatorController> Find(const std::string& name);
    static std::size_t size();
    static void Clear();

private:
    static bool Load(const std::vector<std::string>& files, std::string& error);
};

} // namespace zarnivo
