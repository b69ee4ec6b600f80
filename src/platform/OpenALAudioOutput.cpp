#include "platform/OpenALAudioOutput.h"

#include "platform/Log.h"
#include "platform/OpenAlLibrary.h"

#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace zarnivo {

namespace {
bool Sounding(const OpenAlLibrary& al, ALuint source) {
    ALint state = AL_STOPPED;
    al.alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
} // namespace

OpenALAudioOutput::OpenALAudioOutput() {
    // OpenAL's own messages (several lines when no device exists) stay quiet unless asked
    // for; the game says in one line what it means for the player.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    std::string why;
    al_ = OpenAlLibrary::Get(why);
    if (!al_) {
        Log::Warning("no sound: " + why + "; playing without sound.");
        return;
    }
    if (!Open()) {
        Log::Warning("no sound device could be opened; playing without sound.");
        return;
    }
    // The clips are rendered aside while the game boots, so none is made on the frame that
    // first plays it; one asked for sooner is waited for.
    renderer_ = std::jthread([clips = AudioLibrary::All()](std::stop_token stop) {
        for (const auto& clip : clips) {
            if (stop.stop_requested()) return;
            clip->samples();
        }
    });
}

OpenALAudioOutput::~OpenALAudioOutput() {
    renderer_.request_stop();
    if (renderer_.joinable()) renderer_.join();
    Close();
}

bool OpenALAudioOutput::Open() {
    if (!al_) return false;
    device_ = al_->alcOpenDevice(nullptr);
    if (!device_) return false;
    context_ = al_->alcCreateContext(device_, nullptr);
    if (!context_ || !al_->alcMakeContextCurrent(context_)) {
        if (context_) al_->alcDestroyContext(context_);
        context_ = nullptr;
        al_->alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    for (std::size_t i = 0; i < kVoices; ++i) {
        ALuint source = 0;
        al_->alGenSources(1, &source);
        if (al_->alGetError() != AL_NO_ERROR) break; // fewer voices than asked: play with those
        voices_.push_back({source, nullptr, 0, {}});
    }
    return true;
}

void OpenALAudioOutput::Close() {
    if (!context_) return;
    for (const Voice& v : voices_) {
        al_->alSourceStop(v.source);
        al_->alDeleteSources(1, &v.source);
    }
    for (const auto& [clip, entry] : buffers_) al_->alDeleteBuffers(1, &entry.second);
    voices_.clear();
    buffers_.clear();
    al_->alcMakeContextCurrent(nullptr);
    al_->alcDestroyContext(context_);
    al_->alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
}

void OpenALAudioOutput::Frame(double now, bool holdLoops) {
    if (context_ && al_->alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) {
        ALCint connected = 1;
        al_->alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
        if (!connected) {
            lostLoops_.clear();
            for (const Voice& v : voices_)
                if (v.owner && v.sound.loop) lostLoops_.emplace_back(v.owner, v.sound);
            Close();
            lost_ = true;
            retryAt_ = now + kRetrySeconds;
            Log::Warning("the sound device went away; the game looks for it again.");
        }
    }
    if (!context_ && lost_ && now >= retryAt_) {
        retryAt_ = now + kRetrySeconds;
        if (Open()) {
            lost_ = false;
            Log::Warning("the sound device is back.");
            for (const auto& [owner, sound] : lostLoops_) {
                if (voices_.empty()) break;
                Voice& voice = voices_[FreeVoice()];
                voice.owner = owner;
                Start(voice, sound);
            }
            lostLoops_.clear();
        }
    }
    if (holdLoops == held_) return;
    held_ = holdLoops;
    for (const Voice& v : voices_) {
        if (!v.owner || !v.sound.loop) continue;
        if (held_)
            al_->alSourcePause(v.source);
        else
            al_->alSourcePlay(v.source);
    }
}

std::size_t OpenALAudioOutput::playing() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [this](const Voice& v) { return Sounding(*al_, v.source); }));
}

unsigned OpenALAudioOutput::Buffer(const std::shared_ptr<const AudioClip>& clip) {
    const auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) return found->second.second;
    const std::vector<float>& samples = clip->samples();
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint buffer = 0;
    al_->alGenBuffers(1, &buffer);
    al_->alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                      static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate);
    if (al_->alGetError() != AL_NO_ERROR) {
        al_->alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    // The clip is kept alive with its buffer, so its address cannot name another clip.
    buffers_.emplace(clip.get(), std::make_pair(clip, buffer));
    return buffer;
}

std::size_t OpenALAudioOutput::FreeVoice() {
    // Taken when every voice is busy: the one that has played longest, sparing the loops that
    // wait for a pause to end when there is anything else.
    std::size_t oldest = 0;
    bool oldestWaits = true;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        ALint state = AL_STOPPED;
        al_->alGetSourcei(voices_[i].source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) return i;
        const bool waits = state == AL_PAUSED;
        if ((oldestWaits && !waits) ||
            (waits == oldestWaits && voices_[i].startedAt < voices_[oldest].startedAt)) {
            oldest = i;
            oldestWaits = waits;
        }
    }
    return oldest;
}

void OpenALAudioOutput::SourceStarted(const AudioSource& source) {
    if (!source.playingClip() || source.playingClip()->frames() == 0) return;
    const Sound sound{source.playingClip(), std::max(source.pitch, 0.01f), std::max(source.volume, 0.0f),
                      source.loop};
    if (!context_) {
        // Music started while the device is away is heard once it is back.
        if (lost_ && sound.loop) {
            std::erase_if(lostLoops_, [&](const auto& entry) { return entry.first == &source; });
            lostLoops_.emplace_back(&source, sound);
        }
        return;
    }
    if (voices_.empty()) return;
    // A player that restarts keeps its voice and takes its new pitch and volume.
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == &source; });
    Voice& voice = it != voices_.end() ? *it : voices_[FreeVoice()];
    voice.owner = &source;
    Start(voice, sound);
}

void OpenALAudioOutput::Start(Voice& voice, const Sound& sound) {
    al_->alSourceStop(voice.source);
    voice.sound = sound;
    voice.startedAt = ++starts_;
    const ALuint buffer = Buffer(sound.clip);
    if (!buffer) return;
    al_->alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    al_->alSourcef(voice.source, AL_PITCH, sound.pitch);
    al_->alSourcef(voice.source, AL_GAIN, sound.gain);
    al_->alSourcei(voice.source, AL_LOOPING, sound.loop ? AL_TRUE : AL_FALSE);
    al_->alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE); // the game's sounds are not placed in space
    al_->alSourcePlay(voice.source);
    // A loop started while the game is paused waits at its start for the game to go on
    // (paused, not merely cued, so that it keeps its voice).
    if (held_ && sound.loop) al_->alSourcePause(voice.source);
}

void OpenALAudioOutput::SourceVolumeChanged(const AudioSource& source) {
    const float gain = std::max(source.volume, 0.0f);
    for (auto& [owner, sound] : lostLoops_)
        if (owner == &source) sound.gain = gain;
    if (!context_) return;
    for (Voice& v : voices_)
        if (v.owner == &source) {
            v.sound.gain = gain;
            al_->alSourcef(v.source, AL_GAIN, gain);
        }
}

void OpenALAudioOutput::SourceStopped(const AudioSource& source) {
    std::erase_if(lostLoops_, [&](const auto& entry) { return entry.first == &source; });
    if (!context_) return;
    for (Voice& v : voices_)
        if (v.owner == &source) {
            al_->alSourceStop(v.source);
            al_->alSourcei(v.source, AL_BUFFER, 0);
            v.owner = nullptr;
            v.sound = {};
        }
}

} // namespace zarnivo
