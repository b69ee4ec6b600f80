#pragma once

#include "engine/animation/AnimationClip.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zarnivo {

// The loaded clips by name, shared by every rig's player.
//
// A clip file holds a list of clips:
//   { "clips": [ { "name": "run", "length": 0.6, "loop": true,
//                  "tracks": [ { "part": "LegL",
//                                "keys": [ { "t": 0, "rot": [30, 0, 0] },
//                                          { "t": 0.3, "rot": [-30, 0, 0] } ] } ] } ] }
// - "name" (text, required) names the clip; no two clips of one load share a name.
// - "length" (seconds, required, above 0); "loop" (default false: the clip plays once).
// - "tracks" (optional): one per part, a descendant of the rig's root found by name; a
//   part has at most one track in a clip.
// - "keys" (at least one): "t" (seconds, 0 to the clip's length, strictly ascending
//   within the track) and any of "pos", "rot" (Euler degrees) and "scale", each three
//   numbers, local to the part's parent. Each channel is interpolated over the keys that
//   give it; a channel no key of the track gives stays at the rig's rest value.
// Anything else in the file is an error, so a misspelt key never goes unnoticed.
class ClipLibrary {
public:
    using ClipList = std::vector<std::shared_ptr<const AnimationClip>>;

    // The clips of one file's text; file names the source in errors. On failure returns
    // false with "file: json path: what is wrong" in error and out untouched.
    static bool Parse(std::string_view text, const std::string& file, ClipList& out, std::string& error);

    // One file, or every *.json below a folder in sorted path order, as one load: every
    // clip or, on the first error, none. A clip replaces one of its name from an earlier
    // load; two clips of the same name within a load are an error.
    static bool LoadFile(const std::string& path, std::string& error);
    static bool LoadFolder(const std::string& path, std::string& error);

    static void Add(std::shared_ptr<const AnimationClip> clip);
    // The clip of that name, or null.
    static std::shared_ptr<const AnimationClip> Find(const std::string& name);
    static std::size_t size();
    static void Clear();

private:
    static bool Load(const std::vector<std::string>& files, std::string& error);
};

} // namespace zarnivo
