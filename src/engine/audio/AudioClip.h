#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

// A sound: mono PCM samples in -1..1. Clips are made once at load (synthesised or read
// from data) and referred to by name.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

// The loaded clips by name.
class AudioLibrary {
public:
    static void Add(std::shared_ptr<const AudioClip> clip);
    static std::shared_ptr<const AudioClip> Find(const std::string& name);
    static void Clear();
};

} // namespace zarnivo
