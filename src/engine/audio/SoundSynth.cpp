#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace zarnivo {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFs = SoundSynth::kSampleRate;
// A mix whose loudest sample is no louder than this is silence.
constexpr double kSilence = 1e-9;

// Envelope level `t` seconds into a note held for `held` seconds.
double Envelope(const SoundLayer& layer, double t, double held) {
    const auto shape = [&layer](double u) {
        if (u < layer.attack) return u / layer.attack;
        if (u < layer.attack + layer.decay)
            return 1.0 - (1.0 - layer.sustain) * (u - layer.attack) / layer.decay;
        return static_cast<double>(layer.sustain);
    };
    if (t < held) return shape(t);
    if (layer.release <= 0) return 0.0;
    return std::max(0.0, shape(held) * (1.0 - (t - held) / layer.release));
}

// A small generator per note, so every render of a recipe gives the same samples.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// One note of a layer, sample after sample, as it is added into the mix: its oscillator,
// pitch sweep and wobble, filters and envelope.
class NoteVoice {
public:
    NoteVoice(const SoundLayer& layer, const SoundNote& note, std::uint32_t seed)
        : layer_(layer), held_(note.length), freq_(note.freq),
          count_(static_cast<std::size_t>(std::ceil((held_ + layer.release) * kFs))),
          first_(static_cast<std::size_t>(std::llround(note.start * kFs))),
          lpRatio_(layer.lowpass > 0 && layer.lowpassEnd > 0 ? layer.lowpassEnd / layer.lowpass : 1.0),
          hpCoef_(layer.highpass > 0 ? 1.0 - std::exp(-kTwoPi * layer.highpass / kFs) : 0.0),
          lpCoef_(layer.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * layer.lowpass / kFs) : 0.0), noise_(seed),
          heldValue_(noise_.Next()) {}

    // Samples the note lasts, release included, and the sample of the mix it starts at.
    std::size_t count() const { return count_; }
    std::size_t first() const { return first_; }

    // What the note adds to its next sample.
    double Next() {
        const SoundLayer& layer = layer_;
        const double t = i_++ / kFs;
        const double progress = held_ > 0 ? std::min(t / held_, 1.0) : 1.0;
        double freq = freq_;
        if (layer.sweep != 1.0f) freq *= std::pow(static_cast<double>(layer.sweep), progress);
        if (layer.lfoDepth != 0.0f)
            freq *= std::exp2(layer.lfoDepth * std::sin(kTwoPi * layer.lfoRate * t) / 12.0);

        double x = 0;
        switch (layer.wave) {
        case Wave::Sine:
            x = std::sin(kTwoPi * phase_);
            break;
        case Wave::Square:
            x = phase_ < layer.duty ? 1.0 : -1.0;
            break;
        case Wave::Saw:
            x = 2.0 * phase_ - 1.0;
            break;
        case Wave::Triangle:
            x = 4.0 * std::abs(phase_ - 0.5) - 1.0;
            break;
        case Wave::Noise:
            x = freq > 0 ? heldValue_ : noise_.Next();
            break;
        }
        phase_ += freq / kFs;
        if (phase_ >= 1.0) {
            phase_ -= std::floor(phase_);
            heldValue_ = noise_.Next();
        }

        if (layer.lowpass > 0) {
            if (lpRatio_ != 1.0)
                lpCoef_ =
                    1.0 -
                    std::exp(-kTwoPi * std::min(layer.lowpass * std::pow(lpRatio_, progress), kFs / 2) / kFs);
            low_ += lpCoef_ * (x - low_);
            x = low_;
        }
        if (hpCoef_ > 0) {
            high_ += hpCoef_ * (x - high_);
            x -= high_;
        }
        return x * Envelope(layer, t, held_) * layer.gain;
    }

    // Steps on to the note's sample `i` (not before the next) and gives what it adds there.
    double At(std::size_t i) {
        while (i_ < i) Next();
        return Next();
    }

private:
    const SoundLayer& layer_;
    const double held_;
    const double freq_;
    const std::size_t count_;
    const std::size_t first_;
    const double lpRatio_;
    const double hpCoef_;
    double lpCoef_;
    Noise noise_;
    std::size_t i_ = 0;
    double phase_ = 0, heldValue_, low_ = 0, high_ = 0;
};

// Every note of the recipe as a fresh voice, in mixing order (each note has its own noise).
template <class Visit> void ForEachVoice(const SoundRecipe& recipe, Visit visit) {
    std::uint32_t seed = 1;
    for (const auto& layer : recipe.layers)
        for (const auto& note : layer.notes) {
            NoteVoice voice(layer, note, seed++);
            visit(voice);
        }
}

// The whole mix before scaling. A note's samples past a one-shot's end are dropped; a
// loop's wrap to its start.
std::vector<double> Mix(const SoundRecipe& recipe) {
    std::vector<double> mix(SoundSynth::Frames(recipe), 0.0);
    ForEachVoice(recipe, [&](NoteVoice& voice) {
        for (std::size_t i = 0; i < voice.count(); ++i) {
            std::size_t at = voice.first() + i;
            if (at >= mix.size()) {
                if (!recipe.loop || mix.empty()) break;
                at %= mix.size();
            }
            mix[at] += voice.Next();
        }
    });
    return mix;
}

// Sample `s` of the mix, added up exactly as Mix adds it (note by note, each note's
// samples in order) but from only the notes that reach it.
double MixAt(const SoundRecipe& recipe, std::size_t frames, std::size_t s) {
    double sum = 0;
    ForEachVoice(recipe, [&](NoteVoice& voice) {
        if (!recipe.loop) {
            if (s >= voice.first() && s - voice.first() < voice.count()) sum += voice.At(s - voice.first());
            return;
        }
        for (std::size_t i = (s + frames - voice.first() % frames) % frames; i < voice.count(); i += frames)
            sum += voice.At(i);
    });
    return sum;
}

} // namespace

float SoundSynth::End(const SoundRecipe& recipe) {
    float end = 0;
    for (const auto& layer : recipe.layers)
        for (const auto& note : layer.notes) end = std::max(end, note.start + note.length + layer.release);
    return end;
}

std::size_t SoundSynth::Frames(const SoundRecipe& recipe) {
    const double length = recipe.loop ? recipe.length : End(recipe);
    return static_cast<std::size_t>(std::ceil(std::max(0.0, length) * kSampleRate));
}

bool SoundSynth::Audible(const SoundRecipe& recipe) {
    const std::size_t frames = Frames(recipe);
    if (frames == 0) return false;
    // The first sample each note makes heard is looked up in the whole mix, where the other
    // notes on it could (in theory) cancel it out; a few such tries settle any real sound.
    constexpr int kTries = 8;
    int tries = 0;
    bool audible = false, settled = false;
    ForEachVoice(recipe, [&](NoteVoice& voice) {
        if (settled) return;
        for (std::size_t i = 0; i < voice.count(); ++i) {
            std::size_t at = voice.first() + i;
            if (at >= frames) {
                if (!recipe.loop) break;
                at %= frames;
            }
            if (!(std::abs(voice.Next()) > kSilence)) continue;
            audible = std::abs(MixAt(recipe, frames, at)) > kSilence;
            settled = audible || ++tries == kTries;
            return;
        }
    });
    if (audible) return true;
    // Nothing found to hear quickly (only odd recipes get here): the whole mix decides.
    const std::vector<double> mix = Mix(recipe);
    return std::any_of(mix.begin(), mix.end(), [](double s) { return std::abs(s) > kSilence; });
}

AudioClip SoundSynth::Render(const SoundRecipe& recipe) {
    return AudioClip(recipe.name, kSampleRate, Samples(recipe));
}

std::vector<float> SoundSynth::Samples(const SoundRecipe& recipe) {
    const std::vector<double> mix = Mix(recipe);
    double peak = 0;
    for (const double s : mix) peak = std::max(peak, std::abs(s));
    std::vector<float> samples;
    if (!(peak > kSilence)) return samples; // nothing to hear
    const double scale = recipe.level / peak;
    samples.reserve(mix.size());
    for (const double s : mix) samples.push_back(static_cast<float>(s * scale));
    return samples;
}

std::shared_ptr<const AudioClip> SoundSynth::Clip(SoundRecipe recipe) {
    std::string name = recipe.name;
    const std::size_t frames = Frames(recipe);
    return std::make_shared<const AudioClip>(std::move(name), kSampleRate, frames,
                                             [recipe = std::move(recipe)] { return Samples(recipe); });
}

} // namespace zarnivo
