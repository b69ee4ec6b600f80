#pragma once

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One note of a layer: when it starts, how long it is held before its release, its pitch.
struct SoundNote {
    float start = 0;  // seconds from the start of the sound
    float length = 0; // seconds held
    float freq = 0;   // Hz; for noise, the rate at which it changes (0: white)
};

// One voice of a sound: an oscillator shaped by an envelope, a pitch sweep, a pitch wobble
// and two one-pole filters, played for each of its notes.
struct SoundLayer {
    Wave wave = Wave::Sine;
    // Each note's pitch glides by this factor over the time it is held (exponentially).
    float sweep = 1;
    float attack = 0.005f, decay = 0.05f, sustain = 1, release = 0.05f; // s, s, level, s
    float gain = 1;
    float duty = 0.5f;                 // square waves: part of the cycle spent high
    float lfoRate = 0, lfoDepth = 0;   // wobble: Hz, semitones
    float lowpass = 0, lowpassEnd = 0; // cut-off in Hz glided over the note (0: none)
    float highpass = 0;                // cut-off in Hz (0: none)
    std::vector<SoundNote> notes;
};

// A whole sound: its layers mixed and scaled so the loudest sample reaches `level`.
// A looping sound lasts exactly `length` and the tails of late notes wrap to the start,
// so the loop has no seam; a one-shot lasts until its last release ends.
struct SoundRecipe {
    std::string name;
    float level = 0.8f;
    bool loop = false;
    float length = 0; // seconds, looping sounds only
    std::vector<SoundLayer> layers;
};

class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Seconds from the start of the sound to the end of its last release.
    static float End(const SoundRecipe& recipe);
    // Samples in the rendered sound: a loop's length, or up to the end of its last release.
    static std::size_t Frames(const SoundRecipe& recipe);
    // Whether the rendered sound has anything to hear, found without rendering all of it
    // for any real sound; it agrees with Render on every recipe.
    static bool Audible(const SoundRecipe& recipe);
    // The clip of the recipe, mono at kSampleRate, rendered now; empty when it is silence.
    static AudioClip Render(const SoundRecipe& recipe);
    // The same samples (none for silence).
    static std::vector<float> Samples(const SoundRecipe& recipe);
    // The clip of an audible recipe with its length known now and its samples rendered the
    // first time they are asked for.
    static std::shared_ptr<const AudioClip> Clip(SoundRecipe recipe);
};

} // namespace zarnivo
