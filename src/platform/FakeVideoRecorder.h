#pragma once

#include "platform/VideoRecorder.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace zarnivo {

// A video service a test scripts: it keeps the recording state a real one would, remembers
// every request in order, and reports readiness, uploads and failures when the test says.
class FakeVideoRecorder final : public VideoRecorder {
public:
    using Value = std::variant<std::string, double>;

    std::vector<std::string> calls; // "start", "stop", "pause", "resume", "thumbnail", "play", "share"
    std::map<std::string, Value> metadata;
    bool recording = false;
    bool paused = false;
    std::function<void(PictureRef)> thumbnailTarget;

    void StartRecording() override;
    void StopRecording() override;
    void PauseRecording() override;
    void ResumeRecording() override;
    bool IsRecording() const override { return recording; }
    bool IsPaused() const override { return paused; }
    void TakeThumbnail() override;
    void SetThumbnailTarget(std::function<void(PictureRef)> target) override;
    void PlayLastRecording() override;
    void SetMetadata(const std::string& key, const std::string& value) override;
    void SetMetadata(const std::string& key, double value) override;
    void ShowShareDialog() override;

    void SendReady(bool enabled) const { ReportReady(enabled); }
    void SendUploaded(int videoId) const { ReportUploaded(videoId); }
    // The recording ends by itself, as a full disk would end it.
    void SendFailed(const std::string& why);
    int Count(const std::string& call) const;
};

} // namespace zarnivo
