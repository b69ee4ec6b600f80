#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace zarnivo {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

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

void RenderNote(const SoundLayer& layer, const SoundNote& note, std::uint32_t seed, bool loop,
                std::vector<double>& mix) {
    const double fs = SoundSynth::kSampleRate;
    const double held = note.length;
    const auto count = static_cast<std::size_t>(std::ceil((held + layer.release) * fs));
    const auto first = static_cast<std::size_t>(std::llround(note.start * fs));
    const double lpRatio = layer.lowpass > 0 && layer.lowpassEnd > 0 ? layer.lowpassEnd / layer.lowpass : 1.0;
    const double hpCoef = layer.highpass > 0 ? 1.0 - std::exp(-kTwoPi * layer.highpass / fs) : 0.0;
    double lpCoef = layer.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * layer.lowpass / fs) : 0.0;
    Noise noise(seed);
    double phase = 0, held_value = noise.Next(), low = 0, high = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        if (at >= mix.size()) {
            if (!loop || mix.empty()) break;
            at %= mix.size();
        }
        const double t = i / fs;
        const double progress = held > 0 ? std::min(t / held, 1.0) : 1.0;
        double freq = note.freq;
        if (layer.sweep != 1.0f) freq *= std::pow(static_cast<double>(layer.sweep), progress);
        if (layer.lfoDepth != 0.0f)
            freq *= std::exp2(layer.lfoDepth * std::sin(kTwoPi * layer.lfoRate * t) / 12.0);

        double x = 0;
        switch (layer.wave) {
        case Wave::Sine:
            x = std::sin(kTwoPi * phase);
            break;
        case Wave::Square:
            x = phase < layer.duty ? 1.0 : -1.0;
            break;
        case Wave::Saw:
            x = 2.0 * phase - 1.0;
            break;
        case Wave::Triangle:
            x = 4.0 * std::abs(phase - 0.5) - 1.0;
            break;
        case Wave::Noise:
            x = freq > 0 ? held_value : noise.Next();
            break;
        }
        phase += freq / fs;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held_value = noise.Next();
        }

        if (layer.lowpass > 0) {
            if (lpRatio != 1.0)
                lpCoef = 1.0 - std::exp(-kTwoPi *
                                        std::min(layer.lowpass * std::pow(lpRatio, progress), fs / 2) / fs);
            low += lpCoef * (x - low);
            x = low;
        }
        if (hpCoef > 0) {
            high += hpCoef * (x - high);
            x -= high;
        }
        mix[at] += x * Envelope(layer, t, held) * layer.gain;
    }
}

} // namespace

float SoundSynth::End(const SoundRecipe& recipe) {
    float end = 0;
    for (const auto& layer : recipe.layers)
        for (const auto& note : layer.notes) end = std::max(end, note.start + note.length + layer.release);
    return end;
}

AudioClip SoundSynth::Render(const SoundRecipe& recipe) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = kSampleRate;
    const double length = recipe.loop ? recipe.length : End(recipe);
    std::vector<double> mix(static_cast<std::size_t>(std::ceil(std::max(0.0, length) * kSampleRate)), 0.0);
    std::uint32_t seed = 1;
    for (const auto& layer : recipe.layers)
        for (const auto& note : layer.notes) RenderNote(layer, note, seed++, recipe.loop, mix);

    double peak = 0;
    for (const double s : mix) peak = std::max(peak, std::abs(s));
    if (!(peak > 1e-9)) return clip; // nothing to hear
    const double scale = recipe.level / peak;
    clip.samples.reserve(mix.size());
    for (const double s : mix) clip.samples.push_back(static_cast<float>(s * scale));
    return clip;
}

} // namespace zarnivo
