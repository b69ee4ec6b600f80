#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cassert>
#include <mutex>

namespace zarnivo {

struct AudioClip::Samples {
    std::once_flag once;
    std::atomic<bool> done{false};
    Render render;
    std::vector<float> data;
};

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name(std::move(name)), sampleRate(sampleRate), frames_(samples.size()),
      samples_(std::make_shared<Samples>()) {
    samples_->data = std::move(samples);
    samples_->done = true;
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t frames, Render render)
    : name(std::move(name)), sampleRate(sampleRate), frames_(frames), samples_(std::make_shared<Samples>()) {
    samples_->render = std::move(render);
}

const std::vector<float>& AudioClip::samples() const {
    Samples& s = *samples_;
    if (s.done) return s.data;
    std::call_once(s.once, [&] {
        s.data = s.render();
        s.render = nullptr; // what it held (the recipe) is not needed again
        // Players are timed by the length given up front: samples of another length would
        // be heard ending early or late.
        assert(s.data.size() == frames_);
        s.done = true;
    });
    return s.data;
}

bool AudioClip::rendered() const {
    return samples_->done;
}

} // namespace zarnivo
