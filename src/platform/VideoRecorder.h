#pragma once

#include "engine/ui/Picture.h"

#include <functional>
#include <string>

namespace zarnivo {

// The device's gameplay video service: it records what the game shows, pauses and resumes,
// keeps the last recording, and shares it with whatever the player chooses. The game asks
// it only through its recorder; what it reports comes through the callbacks below, always
// on the game's main thread (from Poll, or from the call that caused it).
class VideoRecorder {
public:
    virtual ~VideoRecorder() = default;

    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;
    virtual void PauseRecording() = 0;
    virtual void ResumeRecording() = 0;
    // Recording includes paused: a recording is under way and not yet stopped.
    virtual bool IsRecording() const = 0;
    virtual bool IsPaused() const = 0;

    // The next frame the game shows becomes a picture for the thumbnail target (kept for
    // none).
    virtual void TakeThumbnail() = 0;
    // Where thumbnails go; empty for none.
    virtual void SetThumbnailTarget(std::function<void(PictureRef)> target) = 0;
    // Plays the last finished recording back; nothing when there is none.
    virtual void PlayLastRecording() = 0;
    // Attached to the recording that is shared next.
    virtual void SetMetadata(const std::string& key, const std::string& value) = 0;
    virtual void SetMetadata(const std::string& key, double value) = 0;
    virtual void ShowShareDialog() = 0;

    // Once a frame on the main thread: reports what happened since (readiness, a finished
    // upload, a recording that had to end).
    virtual void Poll() {}

    // Whether recording is possible; may come more than once, each report replacing the last.
    std::function<void(bool enabled)> onReadyForRecording;
    // A shared video has gone where the player sent it.
    std::function<void(int videoId)> onUploadCompleted;
    // The recording ended by itself (the disk is full, the encoder failed), with why in
    // plain words; the recording is stopped when this arrives.
    std::function<void(const std::string& why)> onRecordingFailed;

protected:
    void ReportReady(bool enabled) const {
        if (onReadyForRecording) onReadyForRecording(enabled);
    }
    void ReportUploaded(int videoId) const {
        if (onUploadCompleted) onUploadCompleted(videoId);
    }
    void ReportFailed(const std::string& why) const {
        if (onRecordingFailed) onRecordingFailed(why);
    }
};

} // namespace zarnivo
