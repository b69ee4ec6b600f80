#pragma once

#include "engine/audio/AudioSource.h"

#include <AL/alc.h>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace zarnivo {

// The desktop's sound: each playing AudioSource is heard through one source of a fixed
// pool of OpenAL sources, with its pitch, volume and looping; each clip is uploaded once.
// Without a sound device the game runs silent.
class OpenALAudioOutput final : public AudioOutput {
public:
    static constexpr std::size_t kVoices = 32;

    // Opens the default device; when it cannot, says so in one line and stays silent.
    OpenALAudioOutput();
    // Stops every sound and closes the device.
    ~OpenALAudioOutput() override;
    OpenALAudioOutput(const OpenALAudioOutput&) = delete;
    OpenALAudioOutput& operator=(const OpenALAudioOutput&) = delete;

    bool isOpen() const { return context_ != nullptr; }
    // Sources sounding now.
    std::size_t playing() const;

    void SourceStarted(const AudioSource& source) override;
    void SourceStopped(const AudioSource& source) override;

private:
    unsigned Buffer(const std::shared_ptr<const AudioClip>& clip);
    // A voice no sound uses; when all are busy, the one that has played longest.
    std::size_t FreeVoice();

    struct Voice {
        unsigned source = 0;
        const AudioSource* owner = nullptr; // compared, never read: the player may be gone
        unsigned long startedAt = 0;
    };

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<Voice> voices_;
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> buffers_;
    unsigned long starts_ = 0;
};

} // namespace zarnivo
