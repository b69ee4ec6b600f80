/*
 * Turns JSON text into checked, read-only controllers and keeps them in one process-wide table by
 * name. Parse runs a ControllerReader over a document; its methods follow the nesting of the data,
 * from controller to state to track, and stop at the first failure by returning false up the
 * chain. Load passes Parse and Add to the shared file loader, so controllers from files and those
 * registered directly land in the same table. The checks made while reading are what lets Animator
 * use the result of a state lookup as an index without testing it.
 */
#include "engine/animation/AnimatorLibrary.h"

#include "engine/data/DataFiles.h"
#include "engine/data/DataReader.h"
#include "engine/data/Json.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <map>

namespace zarnivo {

namespace {

// The table is a local static, so it is built on first use and can be reached during the start-up
// of other globals, whatever their order.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Controllers() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    return controllers;
}

// Reads one document; every failure names the file and the JSON path.
class ControllerReader : public DataReader {
public:
    using DataReader::DataReader;

    bool Document(const Json& doc, AnimatorLibrary::ControllerList& out) {
        return NamedList<AnimatorController>(
            doc, "controllers", "controller",
            [this](const Json& node, const std::string& path, AnimatorController& entry) { return Controller(node, path, entry); }, out);
    }

private:
    // The order matters: the name comes first because Known puts it in its messages, and the
    // states come before "next", "default" and the transitions because those are checked against
    // the finished state list.
    bool Controller(const Json& node, const std::string& path, AnimatorController& c) {
        if (!node.isObject()) return Fail(path, Expected("an object", node));
        if (!OnlyKeys(node, path, {"name", "default", "states", "transitions"})) return false;
        if (!Name(node, path, "name", true, c.name)) return false;
        const Json* states = node.Find("states");
        if (!states) return Fail(path, "missing \"states\"");
        const std::string statesPath = Json::Pointer(path, "states");
        if (!states->isArray()) return Fail(statesPath, Expected("an array", *states));
        if (states->items().empty()) return Fail(statesPath, "a controller needs at least one state");
        for (std::size_t i = 0; i < states->items().size(); ++i) {
            const std::string statePath = Json::Pointer(statesPath, i);
            AnimatorStateDef state;
            if (!State(states->items()[i], statePath, state)) return false;
            // The new state is not in the list yet, so a match is an earlier one. States are
            // pushed in array order, which makes the index j also the position in the JSON array
            // that the message points to.
            if (const int j = c.Find(state.name); j >= 0)
                return Fail(Json::Pointer(statePath, "name"),
                            "state \"" + state.name + "\" is already defined at " +
                                Json::Pointer(statesPath, static_cast<std::size_t>(j)));
            c.states.push_back(std::move(state));
        }
        // "next" is checked in a second pass so that a state can name one listed after it, such as
        // "Open" leading to a later "Shown". A state may also name itself.
        for (std::size_t i = 0; i < c.states.size(); ++i)
            if (!c.states[i].next.empty() &&
                !Known(c, c.states[i].next, Json::Pointer(Json::Pointer(statesPath, i), "next")))
                return false;
        if (!Name(node, path, "default", true, c.defaultState)) return false;
        if (!Known(c, c.defaultState, Json::Pointer(path, "default"))) return false;

        const Json* transitions = node.Find("transitions");
        // Without transitions the controller is still complete: its states can follow "next" or be
        // entered through Play.
        if (!transitions) return true;
        const std::string listPath = Json::Pointer(path, "transitions");
        if (!transitions->isArray()) return Fail(listPath, Expected("an array", *transitions));
        for (std::size_t i = 0; i < transitions->items().size(); ++i) {
            const std::string tPath = Json::Pointer(listPath, i);
            const Json& t = transitions->items()[i];
            if (!t.isObject()) return Fail(tPath, Expected("an object", t));
            if (!OnlyKeys(t, tPath, {"trigger", "from", "to"})) return false;
            AnimatorTransition transition;
            if (!Name(t, tPath, "trigger", true, transition.trigger)) return false;
            if (!Name(t, tPath, "from", false, transition.from)) return false;
            if (!Name(t, tPath, "to", true, transition.to)) return false;
            // An empty source stands for any state, so it is not looked up. Leaving "from" out and
            // writing it as an empty string come to the same thing.
            if (!transition.from.empty() && !Known(c, transition.from, Json::Pointer(tPath, "from")))
                return false;
            if (!Known(c, transition.to, Json::Pointer(tPath, "to"))) return false;
            // Transitions keep their file order, and Animator::Step takes the first that fits. One
            // without a source, listed before one with a source for the same trigger, therefore
            // wins.
            c.transitions.push_back(std::move(transition));
        }
        return true;
    }

    // The duration is read before tracks and events because both check their times against it.
    // When it is left out it stays 0, and then 0 is the only time a key or event may have.
    bool State(const Json& node, const std::string& path, AnimatorStateDef& s) {
        if (!node.isObject()) return Fail(path, Expected("an object", node));
        if (!OnlyKeys(node, path, {"name", "duration", "loop", "next", "tracks", "events"})) return false;
        if (!Name(node, path, "name", true, s.name)) return false;
        if (const Json* d = node.Find("duration")) {
            const std::string dPath = Json::Pointer(path, "duration");
            if (!Float(*d, dPath, s.duration)) return false;
            if (s.duration < 0) return Fail(dPath, "a duration is not negative");
        }
        if (const Json* loop = node.Find("loop")) {
            if (!loop->isBool()) return Fail(Json::Pointer(path, "loop"), Expected("true or false", *loop));
            s.loop = loop->asBool();
        }
        // A looping state of no length would repeat forever within one frame.
        if (s.loop && !(s.duration > 0))
            return Fail(Json::Pointer(path, "loop"), "a looping state lasts more than 0 seconds");
        if (!Name(node, path, "next", false, s.next)) return false;
        // Animator::Step leaves a looping state only through a trigger or a routine and does not
        // look at its "next", so a value here would have no effect.
        if (s.loop && !s.next.empty()) return Fail(Json::Pointer(path, "next"), "a looping state never ends");

        if (const Json* tracks = node.Find("tracks")) {
            const std::string tracksPath = Json::Pointer(path, "tracks");
            if (!tracks->isArray()) return Fail(tracksPath, Expected("an array", *tracks));
            for (std::size_t i = 0; i < tracks->items().size(); ++i) {
                AnimatorTrack track;
                if (!Track(tracks->items()[i], Json::Pointer(tracksPath, i), s.duration, track)) return false;
                // One part has one track, and the empty part, the animator's own object, counts as
                // a part too. Two tracks for the same part would both write its transform, and the
                // later would overwrite the earlier.
                for (std::size_t j = 0; j < s.tracks.size(); ++j)
                    if (s.tracks[j].part == track.part)
                        return Fail(Json::Pointer(Json::Pointer(tracksPath, i), "part"),
                                    "part \"" + track.part + "\" already has a track at " +
                                        Json::Pointer(tracksPath, j));
                s.tracks.push_back(std::move(track));
            }
        }
        if (const Json* events = node.Find("events")) {
            const std::string eventsPath = Json::Pointer(path, "events");
            if (!events->isArray()) return Fail(eventsPath, Expected("an array", *events));
            for (std::size_t i = 0; i < events->items().size(); ++i) {
                const std::string ePath = Json::Pointer(eventsPath, i);
                const Json& e = events->items()[i];
                if (!e.isObject()) return Fail(ePath, Expected("an object", e));
                if (!OnlyKeys(e, ePath, {"t", "routine"})) return false;
                AnimatorEvent event;
                // The default is set before "t" is read, so an event without a time fires when the
                // state ends, or at the end of each cycle that is played when it loops.
                event.time = s.duration;
                if (const Json* t = e.Find("t"))
                    if (!Time(*t, Json::Pointer(ePath, "t"), s.duration, event.time)) return false;
                if (!Name(e, ePath, "routine", true, event.routine)) return false;
                s.events.push_back(std::move(event));
            }
            // Animator::FireEvents calls routines in list order, so the list has to ascend by
            // time. The stable sort keeps file order among equals: times 0.3, 0.1, 0.3 become 0.1,
            // then the first 0.3, then the second.
            std::stable_sort(s.events.begin(), s.events.end(),
                             [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
        }
        return true;
    }

    // Splits each key into separate lists per channel, so the lists can differ in length. Keys at
    // 0 with "pos" and "alpha" and at 0.3 with "pos" alone give two position keys and one alpha
    // key. As the key times ascend strictly, each list does as well.
    bool Track(const Json& node, const std::string& path, float duration, AnimatorTrack& track) {
        if (!node.isObject()) return Fail(path, Expected("an object", node));
        if (!OnlyKeys(node, path, {"part", "keys"})) return false;
        // The part is optional here; left out, it stays empty and ApplyPose moves the animator's
        // own object.
        if (!Name(node, path, "part", false, track.part)) return false;
        const Json* keys = node.Find("keys");
        if (!keys) return Fail(path, "missing \"keys\"");
        const std::string keysPath = Json::Pointer(path, "keys");
        if (!keys->isArray()) return Fail(keysPath, Expected("an array", *keys));
        if (keys->items().empty()) return Fail(keysPath, "a track needs at least one key");
        float previous = 0;
        for (std::size_t i = 0; i < keys->items().size(); ++i) {
            const std::string keyPath = Json::Pointer(keysPath, i);
            const Json& key = keys->items()[i];
            if (!key.isObject()) return Fail(keyPath, Expected("an object", key));
            if (!OnlyKeys(key, keyPath, {"t", "pos", "rot", "scale", "alpha"})) return false;
            const Json* t = key.Find("t");
            if (!t) return Fail(keyPath, "missing \"t\"");
            float time = 0;
            if (!Time(*t, Json::Pointer(keyPath, "t"), duration, time)) return false;
            // The first key is exempt because previous starts at 0 and a key at time 0 would fail
            // the comparison. Equal times are refused as well as falling ones.
            if (i > 0 && !(time > previous))
                return Fail(Json::Pointer(keyPath, "t"), "key times must ascend");
            previous = time;
            bool any = false;
            if (const Json* pos = key.Find("pos")) {
                Keyframe k{time, glm::vec3(0.0f)};
                if (!Vec3(*pos, Json::Pointer(keyPath, "pos"), k.value)) return false;
                track.position.push_back(k);
                any = true;
            }
            if (const Json* rot = key.Find("rot")) {
                Keyframe k{time, glm::vec3(0.0f)};
                if (!Vec3(*rot, Json::Pointer(keyPath, "rot"), k.value)) return false;
                track.rotation.push_back(k);
                any = true;
            }
            if (const Json* scale = key.Find("scale")) {
                Keyframe k{time, glm::vec3(0.0f)};
                if (!Vec3(*scale, Json::Pointer(keyPath, "scale"), k.value)) return false;
                track.scale.push_back(k);
                any = true;
            }
            // Alpha shares the Keyframe type with the vector channels, so one Evaluate serves them
            // all. The value goes into x, the component ApplyPose reads, and y and z stay 0.
            if (const Json* alpha = key.Find("alpha")) {
                Keyframe k{time, glm::vec3(0.0f)};
                if (!Float(*alpha, Json::Pointer(keyPath, "alpha"), k.value.x)) return false;
                track.alpha.push_back(k);
                any = true;
            }
            // A key with only a time would add nothing to any list, so it is reported instead of
            // being dropped silently.
            if (!any) return Fail(keyPath, "a key gives none of \"pos\", \"rot\", \"scale\", \"alpha\"");
        }
        return true;
    }

    bool Known(const AnimatorController& c, const std::string& state, const std::string& path) {
        if (c.Find(state) >= 0) return true;
        return Fail(path, "no state \"" + state + "\" in controller \"" + c.name + "\"");
    }

    // A text member; required ones must be present and not empty.
    bool Name(const Json& node, const std::string& path, const char* key, bool required, std::string& out) {
        // A missing optional member returns true and leaves out as it was, which for the fields
        // read here is the empty string. An optional member that is present must still be a
        // string, but it may be empty.
        const Json* value = node.Find(key);
        if (!value) return required ? Fail(path, std::string("missing \"") + key + "\"") : true;
        const std::string at = Json::Pointer(path, key);
        if (!value->isString()) return Fail(at, Expected("a string", *value));
        if (required && value->asString().empty()) return Fail(at, "must not be empty");
        out = value->asString();
        return true;
    }

    bool Time(const Json& value, const std::string& path, float duration, float& out) {
        if (!Float(value, path, out)) return false;
        // Both ends are allowed: for a duration of 0.3, times 0 and 0.3 pass. out is already
        // written when the range check fails, so callers must not use it after false.
        if (out < 0 || out > duration) return Fail(path, "time is outside the state (0 to its duration)");
        return true;
    }

};

} // namespace

// A linear search by exact name that returns the first match. The reader also calls it while the
// list is still growing, so it sees just the states added so far.
int AnimatorController::Find(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

bool AnimatorLibrary::Parse(std::string_view text, const std::string& file, ControllerList& out,
                            std::string& error) {
    return DataReader::ParseDocument<ControllerReader>(text, file, out, error);
}

bool AnimatorLibrary::Load(const std::vector<std::string>& files, std::string& error) {
    return DataFiles::LoadNamed<ControllerList>(files, "controller", &AnimatorLibrary::Parse,
                                                &AnimatorLibrary::Add, error);
}

bool AnimatorLibrary::LoadFile(const std::string& path, std::string& error) {
    return Load({path}, error);
}

bool AnimatorLibrary::LoadFolder(const std::string& path, std::string& error) {
    std::vector<std::string> files;
    // The files are loaded only when the listing succeeded; otherwise the table is not touched and
    // the call returns false.
    return DataFiles::ListJson(path, files, error) && Load(files, error);
}

void AnimatorLibrary::Add(std::shared_ptr<const AnimatorController> controller) {
    // A null pointer is ignored. std::move is only a cast, so the name is still readable for the
    // index; the pointer is handed over in the assignment itself. An animator bound to a replaced
    // controller shares ownership of it and can go on using it.
    if (controller) Controllers()[controller->name] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimatorLibrary::Find(const std::string& name) {
    // find is used rather than the index operator, which would add an empty entry for an unknown
    // name and so change size().
    const auto it = Controllers().find(name);
    return it == Controllers().end() ? nullptr : it->second;
}

std::size_t AnimatorLibrary::size() {
    return Controllers().size();
}

void AnimatorLibrary::Clear() {
    // Drops only the table's share of each controller. Animators already bound keep theirs alive
    // until they look up again.
    Controllers().clear();
}

} // namespace zarnivo
