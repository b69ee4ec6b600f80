/*
 * Keeps the loaded clips and the one sound output as shared state, and plays clips from that map
 * by name. A source stores just its clip and start time on the scene's unscaled clock; whether it
 * plays, and how far in, is worked out on request, even without an output.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Scene.h"

#include <cmath>
#include <map>

namespace zarnivo {

namespace {
std::map<std::string, std::shared_ptr<const AudioClip>>& Clips() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> clips;
    return clips;
}
AudioOutput* gOutput = nullptr;
} // namespace

void AudioLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (clip) Clips()[clip->name] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioLibrary::Find(const std::string& name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const AudioClip>> AudioLibrary::All() {
    std::vector<std::shared_ptr<const AudioClip>> all;
    all.reserve(Clips().size());
    for (const auto& [name, clip] : Clips()) all.push_back(clip);
    return all;
}

void AudioLibrary::Clear() {
    Clips().clear();
}

void AudioSource::SetOutput(AudioOutput* output) {
    gOutput = output;
}

double AudioSource::Now() const {
    const Scene* s = scene();
    return s ? s->time().unscaledTime : 0.0;
}

void AudioSource::Play() {
    // Must run before playing_ changes, so the output still sees the old clip when told of the
    // stop.
    if (playing_ && gOutput) gOutput->SourceStopped(*this);
    playing_ = AudioLibrary::Find(clip);
    startedAt_ = Now();
    if (playing_ && gOutput) gOutput->SourceStarted(*this);
}

void AudioSource::Stop() {
    if (playing_ && gOutput) gOutput->SourceStopped(*this);
    playing_.reset();
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (playing_ && gOutput) gOutput->SourceVolumeChanged(*this);
}

float AudioSource::playbackTime() const {
    if (!isPlaying()) return 0.0f;
    // At pitch 2, 0.5 s of real time is 1 s into the clip, or 0.4 s in a 0.6 s loop. The length
    // check keeps fmod from giving NaN.
    const double elapsed = (Now() - startedAt_) * static_cast<double>(pitch);
    const double length = playing_->length();
    return static_cast<float>(loop && length > 0 ? std::fmod(elapsed, length) : elapsed);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    // A one-shot that runs out leaves playing_ set; this comparison alone ends it.
    return (Now() - startedAt_) * static_cast<double>(pitch) < playing_->length();
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace zarnivo
