#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

// A sound: mono PCM samples in -1..1, referred to by name. Its length is known from the
// start; the samples of a synthesised clip are only made the first time something asks for
// them (a sound device), so a game that plays nobody's ears (headless) never renders them.
class AudioClip {
public:
    using Render = std::function<std::vector<float>()>;

    // A clip whose samples are already there.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip of `frames` samples that `render` makes on first use; it must make that many.
    AudioClip(std::string name, int sampleRate, std::size_t frames, Render render);

    std::string name;
    int sampleRate = 44100;

    std::size_t frames() const { return frames_; }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames_) / sampleRate : 0.0f; }
    // The samples, rendered once (safe to call from any thread; a second caller waits).
    const std::vector<float>& samples() const;
    bool rendered() const;

private:
    struct Samples;
    std::size_t frames_ = 0;
    std::shared_ptr<Samples> samples_;
};

// The loaded clips by name.
class AudioLibrary {
public:
    static void Add(std::shared_ptr<const AudioClip> clip);
    static std::shared_ptr<const AudioClip> Find(const std::string& name);
    static std::vector<std::shared_ptr<const AudioClip>> All();
    static void Clear();
};

} // namespace zarnivo
