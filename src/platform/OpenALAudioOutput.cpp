#include "platform/OpenALAudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace zarnivo {

namespace {
bool Sounding(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
} // namespace

OpenALAudioOutput::OpenALAudioOutput() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
        std::fprintf(stderr, "zarnivo: no sound device could be opened; playing without sound.\n");
        return;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        std::fprintf(stderr, "zarnivo: the sound device refused a context; playing without sound.\n");
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return;
    }
    for (std::size_t i = 0; i < kVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break; // fewer voices than asked: play with those
        voices_.push_back({source, nullptr, 0});
    }
}

OpenALAudioOutput::~OpenALAudioOutput() {
    if (!context_) return;
    for (const Voice& v : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (const auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::size_t OpenALAudioOutput::playing() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return Sounding(v.source); }));
}

unsigned OpenALAudioOutput::Buffer(const std::shared_ptr<const AudioClip>& clip) {
    const auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) return found->second.second;
    std::vector<std::int16_t> pcm(clip->samples.size());
    std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    // The clip is kept alive with its buffer, so its address cannot name another clip.
    buffers_.emplace(clip.get(), std::make_pair(clip, buffer));
    return buffer;
}

std::size_t OpenALAudioOutput::FreeVoice() {
    std::size_t oldest = 0;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!Sounding(voices_[i].source)) return i;
        if (voices_[i].startedAt < voices_[oldest].startedAt) oldest = i;
    }
    return oldest;
}

void OpenALAudioOutput::SourceStarted(const AudioSource& source) {
    if (!context_ || voices_.empty() || !source.playingClip() || source.playingClip()->samples.empty())
        return;
    const ALuint buffer = Buffer(source.playingClip());
    if (!buffer) return;
    // A player that restarts keeps its voice and takes its new pitch and volume.
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == &source; });
    Voice& voice = it != voices_.end() ? *it : voices_[FreeVoice()];
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice.source, AL_PITCH, std::max(source.pitch, 0.01f));
    alSourcef(voice.source, AL_GAIN, std::max(source.volume, 0.0f));
    alSourcei(voice.source, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE); // the game's sounds are not placed in space
    alSourcePlay(voice.source);
    voice.owner = &source;
    voice.startedAt = ++starts_;
}

void OpenALAudioOutput::SourceStopped(const AudioSource& source) {
    if (!context_) return;
    for (Voice& v : voices_)
        if (v.owner == &source) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            v.owner = nullptr;
        }
}

} // namespace zarnivo
