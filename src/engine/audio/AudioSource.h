#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace zarnivo {

class AudioOutput;

// A player of one clip at a time, with volume, pitch and looping. Sound runs on real time:
// pausing the game's clock does not stop a sound that is playing.
class AudioSource final : public Component {
    ZARNIVO_COMPONENT(AudioSource)
public:
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    static void describe(Fields<AudioSource>& f) {
        f.field("clip", &AudioSource::clip);
        f.field("volume", &AudioSource::volume);
        f.field("pitch", &AudioSource::pitch);
        f.field("loop", &AudioSource::loop);
        f.field("playOnAwake", &AudioSource::playOnAwake);
    }

    // Starts `clip` from its beginning; a name no clip has plays nothing.
    void Play();
    void Stop();
    // A new volume, heard at once on a sound already playing (a volume slider being moved).
    void SetVolume(float v);
    bool isPlaying() const;
    // Seconds into the clip (0 when stopped).
    float playbackTime() const;
    const std::shared_ptr<const AudioClip>& playingClip() const { return playing_; }

    // Where sounds are heard; none (the default) is silence.
    static void SetOutput(AudioOutput* output);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    double Now() const;

    std::shared_ptr<const AudioClip> playing_;
    double startedAt_ = 0;
};

// A sound device: told when sources start and stop; it reads their clip, volume, pitch and
// loop flag itself.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void SourceStarted(const AudioSource& source) = 0;
    virtual void SourceStopped(const AudioSource& source) = 0;
    // A playing source's volume changed.
    virtual void SourceVolumeChanged(const AudioSource& /*source*/) {}
};

} // namespace zarnivo
