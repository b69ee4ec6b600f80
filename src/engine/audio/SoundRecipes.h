#pragma once

#include "engine/audio/SoundSynth.h"

#include <string>
#include <string_view>
#include <vector>

namespace zarnivo {

// The game's sounds as short recipes in data/sounds/*.json, one sound per file:
//   { "name": "EatCoin", "level": 0.7,
//     "layers": [ { "wave": "square", "freq": 988, "length": 0.06, "release": 0.08 } ] }
// - "name" (required) names the clip; "level" (0.01..1, default 0.8) is the loudest sample.
// - "tempo" (beats a minute) and "stepsPerBeat" (default 4) time the layers' "notes".
// - "loop": true makes a music loop of "bars" bars of four beats (needs "tempo"); the
//   layers' note patterns repeat to its end.
// - "layers" (at least one), each with "wave" (sine, square, saw, triangle, noise) and:
//   "freq" (Hz; for noise the rate of change, absent: white), "start" and "length"
//   (seconds held), or instead "notes": steps separated by spaces, each a note name
//   ("C4", "F#3", "Bb5"), "x" (a hit at "freq"), "." (rest) or "-" (hold the last note a
//   step longer); "|" may separate bars. Shaping: "attack", "decay", "release" (seconds),
//   "sustain" (0..1), "gain", "sweep" (pitch factor reached at the note's end), "duty",
//   "lfo" ([rate Hz, depth semitones]), "lowpass" (Hz or [from, to]), "highpass" (Hz).
// Anything else is an error, so a misspelt key never goes unnoticed.
class SoundRecipes {
public:
    // One file's text; `file` names the source in errors. On failure returns false with
    // "file: json path: what is wrong" in error and out untouched.
    static bool Parse(std::string_view text, const std::string& file, SoundRecipe& out, std::string& error);

    // Every *.json below a folder, into the AudioLibrary as one load: every sound or, on
    // the first error, none. Two files naming the same sound are an error, and so is a
    // recipe that renders silence. Clips are rendered when first played (see AudioClip).
    static bool LoadFolder(const std::string& path, std::string& error);
    static bool Load(const std::vector<std::string>& files, std::string& error);
};

} // namespace zarnivo
