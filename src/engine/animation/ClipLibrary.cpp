/*
 * Reads animation clips from JSON, checks them and keeps them in one process-wide table by name.
 * Parse runs a ClipReader, which goes from clip to track to key and gives up at the first error;
 * the file and folder loads share Load, which hands Parse and Add to the common loader. Clips are
 * held as shared pointers to const data, so a holder keeps its clip when the table entry is
 * replaced or cleared.
 */
#include "engine/animation/ClipLibrary.h"

#include "engine/data/DataFiles.h"
#include "engine/data/DataReader.h"
#include "engine/data/Json.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>

namespace zarnivo {

namespace {

// Built on first use, so it does not depend on the order in which globals are initialised.
std::map<std::string, std::shared_ptr<const AnimationClip>>& Clips() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    return clips;
}

// Reads one document; every failure names the file and the JSON path.
class ClipReader : public DataReader {
public:
    using DataReader::DataReader;

    bool Document(const Json& doc, ClipLibrary::ClipList& out) {
        return NamedList<AnimationClip>(
            doc, "clips", "clip",
            [this](const Json& node, const std::string& path, AnimationClip& entry) { return Clip(node, path, entry); }, out);
    }

private:
    // The length is read before the tracks because each key time is checked against it. If "loop"
    // is left out, the wrap mode keeps the default that AnimationClip gives it.
    bool Clip(const Json& node, const std::string& path, AnimationClip& clip) {
        if (!node.isObject()) return Fail(path, Expected("an object", node));
        if (!OnlyKeys(node, path, {"name", "length", "loop", "tracks"})) return false;
        const Json* name = node.Find("name");
        if (!name) return Fail(path, "missing \"name\"");
        if (!name->isString()) return Fail(Json::Pointer(path, "name"), Expected("a string", *name));
        if (name->asString().empty()) return Fail(Json::Pointer(path, "name"), "a clip needs a name");
        clip.name = name->asString();

        const Json* length = node.Find("length");
        if (!length) return Fail(path, "missing \"length\"");
        if (!Float(*length, Json::Pointer(path, "length"), clip.length)) return false;
        // Written as a negated comparison so that a value that is not a number fails too. Length
        // divides the time in AnimationState::normalizedTime, which can give no useful progress
        // for a clip of length 0.
        if (!(clip.length > 0))
            return Fail(Json::Pointer(path, "length"), "a clip lasts more than 0 seconds");

        if (const Json* loop = node.Find("loop")) {
            if (!loop->isBool()) return Fail(Json::Pointer(path, "loop"), Expected("true or false", *loop));
            clip.wrapMode = loop->asBool() ? WrapMode::Loop : WrapMode::Once;
        }

        const Json* tracks = node.Find("tracks");
        if (!tracks) return true; // a clip that moves nothing holds the rest pose
        // The paths below are chained from parent to child, so each parent is a named local that
        // lives as long as the children made from it.
        const JsonPath clipPath(path);
        const JsonPath tracksPath(clipPath, "tracks");
        if (!tracks->isArray()) return Fail(tracksPath, Expected("an array", *tracks));
        for (std::size_t i = 0; i < tracks->items().size(); ++i) {
            const JsonPath trackPath(tracksPath, i);
            Track track;
            if (!ReadTrack(tracks->items()[i], trackPath, clip.length, track)) return false;
            // Tracks are pushed in array order, so j is also the earlier track's position in the
            // JSON array and can be used in the message.
            for (std::size_t j = 0; j < clip.tracks.size(); ++j)
                if (clip.tracks[j].part == track.part)
                    return Fail(JsonPath(trackPath, "part"),
                                "part \"" + track.part + "\" already has a track at " + JsonPath(tracksPath, j).str());
            clip.tracks.push_back(std::move(track));
        }
        return true;
    }

    bool ReadTrack(const Json& node, const JsonPath& path, float length, Track& track) {
        if (!node.isObject()) return Fail(path, Expected("an object", node));
        if (!OnlyKeys(node, path, {"part", "keys"})) return false;
        const Json* part = node.Find("part");
        if (!part) return Fail(path, "missing \"part\"");
        if (!part->isString()) return Fail(JsonPath(path, "part"), Expected("a string", *part));
        // Unlike an animator track, a clip track must name its part; an empty name does not stand
        // for the object itself.
        if (part->asString().empty()) return Fail(JsonPath(path, "part"), "a track needs a part name");
        track.part = part->asString();

        const Json* keys = node.Find("keys");
        if (!keys) return Fail(path, "missing \"keys\"");
        const JsonPath keysPath(path, "keys");
        if (!keys->isArray()) return Fail(keysPath, Expected("an array", *keys));
        if (keys->items().empty()) return Fail(keysPath, "a track needs at least one key");
        float previous = 0;
        for (std::size_t i = 0; i < keys->items().size(); ++i) {
            const JsonPath keyPath(keysPath, i);
            float t = 0;
            // Key adds its values to the track before the order of times is checked below. That
            // leaves nothing behind on failure, since the track is a local of Clip and is added to
            // the clip only after ReadTrack succeeds.
            if (!Key(keys->items()[i], keyPath, length, t, track)) return false;
            // The first key has no predecessor, and without the index test a key at time 0 would
            // fail against the starting value 0. Keys at 0, 0.5, 0.5 fail on the third.
            if (i > 0 && !(t > previous))
                return Fail(JsonPath(keyPath, "t"),
                            "key times must ascend (" + Number(t) + " after " + Number(previous) + ")");
            previous = t;
        }
        return true;
    }

    // Each key of a clip: the paths stay links unless something is wrong.
    bool Key(const Json& node, const JsonPath& path, float length, float& t, Track& track) {
        if (!node.isObject()) return Fail(path, Expected("an object", node));
        // The position in this array is also the index into track.channels: "pos" fills 0, "rot" 1
        // and "scale" 2. Changing the order here would send values to the wrong channel.
        static const char* const kChannels[kChannelCount] = {"pos", "rot", "scale"};
        // Unknown members are looked for first, so a misspelt channel is named in the error
        // instead of being reported as a key that gives nothing.
        for (const Json::Member& m : node.members())
            if (m.first != "t" &&
                std::find(std::begin(kChannels), std::end(kChannels), m.first) == std::end(kChannels))
                return Fail(JsonPath(path, m.first),
                            "unknown channel \"" + m.first +
                                "\" (a key has \"t\", \"pos\", \"rot\", \"scale\")");
        const Json* time = node.Find("t");
        if (!time) return Fail(path, "missing \"t\"");
        const JsonPath timePath(path, "t");
        if (!Float(*time, timePath, t)) return false;
        if (t < 0 || t > length)
            return Fail(timePath,
                        "key time " + Number(t) + " is outside the clip (0 to " + Number(length) + ")");
        bool any = false;
        for (std::size_t c = 0; c < kChannelCount; ++c) {
            const Json* value = node.Find(kChannels[c]);
            // An absent channel gets no key at this time, so the three lists of a track can differ
            // in length while each stays in ascending order.
            if (!value) continue;
            Keyframe key{t, glm::vec3(0.0f)};
            if (!Vec3(*value, JsonPath(path, kChannels[c]), key.value)) return false;
            track.channels[c].push_back(key);
            any = true;
        }
        if (!any) return Fail(path, "a key gives none of \"pos\", \"rot\", \"scale\"");
        return true;
    }

};

} // namespace

bool ClipLibrary::Parse(std::string_view text, const std::string& file, ClipList& out, std::string& error) {
    return DataReader::ParseDocument<ClipReader>(text, file, out, error);
}

bool ClipLibrary::Load(const std::vector<std::string>& files, std::string& error) {
    return DataFiles::LoadNamed<ClipList>(files, "clip", &ClipLibrary::Parse, &ClipLibrary::Add, error);
}

bool ClipLibrary::LoadFile(const std::string& path, std::string& error) {
    return Load({path}, error);
}

bool ClipLibrary::LoadFolder(const std::string& path, std::string& error) {
    std::vector<std::string> files;
    // The listing has to succeed before anything is loaded; if it fails, the table stays as it
    // was.
    return DataFiles::ListJson(path, files, error) && Load(files, error);
}

void ClipLibrary::Add(std::shared_ptr<const AnimationClip> clip) {
    // Null is ignored, and a clip with a known name takes the place of the old one. The name is
    // read before the assignment empties the pointer.
    if (clip) Clips()[clip->name] = std::move(clip);
}

std::shared_ptr<const AnimationClip> ClipLibrary::Find(const std::string& name) {
    // Looks up without inserting, so asking for an unknown name returns null and leaves size()
    // unchanged.
    const auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : it->second;
}

std::size_t ClipLibrary::size() {
    return Clips().size();
}

void ClipLibrary::Clear() {
    // Releases the table's references only; a clip that an AnimationState still holds lives on.
    Clips().clear();
}

} // namespace zarnivo
