#pragma once

#include "engine/audio/AudioSource.h"

#include <AL/alc.h>
#include <cstddef>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace zarnivo {

struct OpenAlLibrary;

// The desktop's sound: each playing AudioSource is heard through one source of a fixed
// pool of OpenAL sources, with its pitch, volume and looping; each clip is uploaded once.
// Without a sound device the game runs silent; a device that goes away (headphones pulled,
// the sound server restarted) is looked for again every few seconds, and the loops that
// were sounding (the music) start again on it.
class OpenALAudioOutput final : public AudioOutput {
public:
    static constexpr std::size_t kVoices = 32;
    // Seconds between two tries to reopen a lost device.
    static constexpr double kRetrySeconds = 3.0;

    // Opens the default device; when it cannot (or OpenAL itself is missing), says so in one
    // line and stays silent. With a device, the clips of the AudioLibrary are rendered on a
    // thread of their own.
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
    void SourceVolumeChanged(const AudioSource& source) override;

    // Once a frame, with the real seconds since launch. `holdLoops`: the game is paused or
    // out of sight, so the looping sounds (the music) wait where they are; one-shot sounds
    // (a button's click) still play. Also notices a lost device and reopens it.
    void Frame(double now, bool holdLoops);
    bool loopsHeld() const { return held_; }

private:
    // What a voice plays, kept so the loops can start again on a reopened device.
    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        float pitch = 1.0f, gain = 1.0f;
        bool loop = false;
    };
    struct Voice {
        unsigned source = 0;
        const AudioSource* owner = nullptr; // compared, never read: the player may be gone
        unsigned long startedAt = 0;
        Sound sound;
    };

    bool Open();
    void Close();
    unsigned Buffer(const std::shared_ptr<const AudioClip>& clip);
    // A voice no sound uses; when all are busy, the one that has played longest.
    std::size_t FreeVoice();
    void Start(Voice& voice, const Sound& sound);

    const OpenAlLibrary* al_ = nullptr; // null when the library cannot be loaded
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<Voice> voices_;
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> buffers_;
    unsigned long starts_ = 0;
    bool held_ = false;
    bool lost_ = false; // the device went away; it is looked for again
    double retryAt_ = 0.0;
    std::vector<std::pair<const AudioSource*, Sound>> lostLoops_; // to start again when it is back
    std::jthread renderer_; // renders the library's clips ahead of their first play
};

} // namespace zarnivo
