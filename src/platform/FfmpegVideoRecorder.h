#pragma once

#include "platform/Device.h"
#include "platform/WindowVideoRecorder.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zarnivo {

// The desktop's gameplay videos: the frames the window shows are encoded as H.264 into an
// MP4 file (title, game and date attached) in the player's videos folder, on a worker
// thread so the game keeps its frame rate. The window hands frames over a frame or two
// after drawing them; when the encoder falls behind, frames are dropped (and counted)
// rather than the game kept waiting. Sharing stamps the player's title and score on the
// last recording and shows it in its folder through the desktop.
class FfmpegVideoRecorder final : public WindowVideoRecorder {
public:
    struct Config {
        // The folder recordings go to, made by the first recording; recording is ready
        // only when it can be made and written.
        std::string folder;
        // The file of each new recording; empty: a dated name in `folder`.
        std::function<std::string()> nextFile;
        std::string title = "Zarnivo";
        std::string game = "Zarnivo";
        // The local time a recording starts, for its date and its file name.
        std::function<LocalDateTime()> now;
        // Seconds on a steady clock; empty: the process's own.
        std::function<double()> clock;
        int framesPerSecond = 30;
        // Frames waiting for the encoder at most; more are dropped.
        std::size_t queueFrames = 8;
        // Larger frames are scaled down to fit this many pixels on their long side.
        int maxLongSide = 1280;
    };
    // Shows a file or folder through the desktop; false when it could not be asked.
    using Open = std::function<bool(const std::string& path)>;

    struct Stats {
        std::string file;
        long frames = 0;  // written to the file
        long dropped = 0; // lost because the encoder was behind
        bool saved = false;
    };

    FfmpegVideoRecorder(Config config, Open open);
    ~FfmpegVideoRecorder() override;
    FfmpegVideoRecorder(const FfmpegVideoRecorder&) = delete;
    FfmpegVideoRecorder& operator=(const FfmpegVideoRecorder&) = delete;

    void StartRecording() override;
    void StopRecording() override;
    void PauseRecording() override;
    void ResumeRecording() override;
    bool IsRecording() const override;
    bool IsPaused() const override;
    void TakeThumbnail() override;
    void SetThumbnailTarget(std::function<void(PictureRef)> target) override;
    void PlayLastRecording() override;
    void SetMetadata(const std::string& key, const std::string& value) override;
    void SetMetadata(const std::string& key, double value) override;
    void ShowShareDialog() override;
    // Reports readiness to a new listener, and recordings that ended or failed since.
    void Poll() override;

    // The window's side, once a frame. A frame wanted now gets a ticket (none when no
    // frame is wanted); the frame read back later is handed in with it: RGBA rows from the
    // bottom, as the window reads them.
    std::optional<std::uint64_t> ClaimFrame() override;
    void SubmitFrame(std::uint64_t ticket, const std::uint8_t* rgba, int width, int height) override;

    // Waits until every stopped recording is in its file.
    void Finish();
    // The last recording that ended, saved or not.
    const std::optional<Stats>& lastStats() const { return lastStats_; }
    const std::string& lastFile() const { return lastFile_; }

    // "Zarnivo 2026-12-26 10-44-55.mp4" in `folder`, with " (2)" and on when taken.
    static std::string DatedFile(const std::string& folder, const LocalDateTime& when);
    // Copies `file`'s streams into `out` with these tags; false with the reason.
    static bool Retag(const std::string& file, const std::string& out,
                      const std::map<std::string, std::string>& tags, std::string& error);
    // The desktop's opener (xdg-open), started without a shell and not waited for.
    static bool OpenWithDesktop(const std::string& path);

    class Session;

private:
    struct Claim {
        std::uint64_t ticket;
        Session* session; // null: a thumbnail only
        long long pts;
        bool thumbnail;
    };

    double Now() const;
    void EndSession();
    // Joins finished sessions; `wait`: all of them, finished or not.
    void Reap(bool wait);

    Config config_;
    Open open_;
    bool readyReported_ = false;
    std::unique_ptr<Session> current_;
    std::vector<std::unique_ptr<Session>> ending_;
    bool paused_ = false;
    double recordedBefore_ = 0.0; // seconds recorded before the last resume
    double resumedAt_ = 0.0;
    long long lastPts_ = -1;
    std::deque<Claim> claims_;
    std::uint64_t nextTicket_ = 1;
    bool thumbnailWanted_ = false;
    std::function<void(PictureRef)> thumbnailTarget_;
    PictureRef thumbnail_;
    std::map<std::string, std::string> metadata_;
    std::string lastFile_;
    std::optional<Stats> lastStats_;
    std::vector<int> uploads_; // finished shares to report at the next poll
    int nextVideoId_ = 1;
};

} // namespace zarnivo

// The video module's one entry point (the game opens the module only when it plays in a
// window, so FFmpeg is loaded only where a recording can happen): a recorder of `config`
// that shows its videos through the desktop's opener, owned by the caller.
extern "C" __attribute__((visibility("default"))) zarnivo::WindowVideoRecorder*
zarnivo_make_video_recorder(const zarnivo::FfmpegVideoRecorder::Config* config);
