/*
 * Records synthetic frames through the ffmpeg-based recorder and checks the resulting files with
 * ffprobe and ffmpeg. The fixture supplies a fixed calendar time, a clock that Play moves, and
 * lists that collect what the callbacks report. Frames go in by ticket: ClaimFrame says whether
 * one is wanted and SubmitFrame delivers it. Readiness, failures and finished shares are reported
 * through Poll, so the tests poll before looking at those lists, and call Finish before reading
 * the statistics of a stopped recording.
 */
#include "platform/FfmpegVideoRecorder.h"
#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace zarnivo {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// What ffprobe says of a video file: its first stream and its tags.
nlohmann::json Probe(const std::string& file) {
    // With -count_frames ffprobe decodes the stream and counts, so the number does not rest on
    // what the file's header claims. Failure or a file without streams gives an empty value, which
    // callers check before indexing.
    const ProcessResult r = RunCommand("ffprobe -v error -count_frames -show_entries "
                                       "stream=codec_name,width,height,nb_read_frames:format=duration:format_tags "
                                       "-of json '" + file + "'");
    if (r.exitCode != 0) return {};
    nlohmann::json probe = nlohmann::json::parse(r.out);
    if (!probe.contains("streams") || probe["streams"].empty()) return {};
    return probe;
}

// ffprobe writes the count as a string; a missing one becomes -1, which matches no real count.
long Frames(const nlohmann::json& probe) {
    return std::stol(probe["streams"][0].value("nb_read_frames", "-1"));
}

// A recorder on a clock the test moves, writing into a temporary folder.
class FfmpegVideoRecorderTest : public ::testing::Test {
protected:
    FfmpegVideoRecorderTest() {
        // A frame as the window reads it back: rows from the bottom, the lower half blue,
        // the upper half red.
        frame.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Four bytes per pixel, row by row: x = 0 in row 1 starts at byte 160 * 4 = 640.
                std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * kWidth + x) * 4];
                // Row 0 is the bottom one, so the upper half of the picture is rows 60 to 119.
                const bool upper = y >= kHeight / 2;
                p[0] = upper ? 230 : 20;
                p[1] = 20;
                p[2] = upper ? 20 : 230;
                p[3] = 255;
            }
    }
    FfmpegVideoRecorder::Config Config() {
        FfmpegVideoRecorder::Config config;
        config.folder = dir.File("Videos");
        // A fixed time makes the file name and the date tag predictable.
        config.now = [] { return LocalDateTime{2026, 12, 26, 10, 44, 55}; };
        // Reads the fixture's member at each call, so changing seconds moves the recorder's time
        // without waiting.
        config.clock = [this] { return seconds; };
        return config;
    }
    std::unique_ptr<FfmpegVideoRecorder> Make(FfmpegVideoRecorder::Config config) {
        // Notes the path instead of opening anything on the desktop, and reports success.
        auto recorder = std::make_unique<FfmpegVideoRecorder>(std::move(config), [this](const std::string& path) {
            opened.push_back(path);
            return true;
        });
        recorder->onReadyForRecording = [this](bool enabled) { ready.push_back(enabled); };
        recorder->onUploadCompleted = [this](int id) { uploads.push_back(id); };
        recorder->onRecordingFailed = [this](const std::string& why) { failures.push_back(why); };
        // The callbacks are attached first, because this poll is what reports readiness to them.
        recorder->Poll();
        return recorder;
    }
    // `count` frames of the window at 60 a second, each handed back as the window would.
    int Play(FfmpegVideoRecorder& recorder, int count) {
        int claimed = 0;
        for (int i = 0; i < count; ++i) {
            // Time passes for every window frame, claimed or not. At 30 video frames a second
            // roughly every other call gets a ticket, so 60 calls yield about 30.
            seconds += 1.0 / 60.0;
            if (const auto ticket = recorder.ClaimFrame()) {
                ++claimed;
                recorder.SubmitFrame(*ticket, frame.data(), kWidth, kHeight);
            }
        }
        return claimed;
    }

    TempDir dir;
    double seconds = 100.0;
    std::vector<std::uint8_t> frame;
    std::vector<std::string> opened;
    std::vector<bool> ready;
    std::vector<int> uploads;
    std::vector<std::string> failures;
};

TEST_F(FfmpegVideoRecorderTest, ARecordingIsAnH264FileWithoutItsPausesAndTheRightWayUp) {
    FfmpegVideoRecorder::Config config = Config();
    config.queueFrames = 1000; // every frame waits its turn: none is dropped
    auto recorder = Make(config);
    ASSERT_EQ(ready, std::vector<bool>{true});
    EXPECT_FALSE(std::filesystem::exists(dir.File("Videos"))) << "made by the first recording only";
    recorder->StartRecording();
    EXPECT_TRUE(recorder->IsRecording());
    // Two seconds at 60 frames a second are 60 video frames at 30; the pause between the
    // seconds is not in the video.
    int claimed = Play(*recorder, 60);
    recorder->PauseRecording();
    EXPECT_TRUE(recorder->IsPaused());
    // Two seconds go by on the clock, yet no ticket is given while paused.
    EXPECT_EQ(Play(*recorder, 120), 0);
    recorder->ResumeRecording();
    claimed += Play(*recorder, 60);
    EXPECT_EQ(claimed, 60);
    recorder->StopRecording();
    EXPECT_FALSE(recorder->IsRecording());
    recorder->Finish();

    ASSERT_TRUE(recorder->lastStats());
    const FfmpegVideoRecorder::Stats stats = *recorder->lastStats();
    EXPECT_TRUE(stats.saved);
    EXPECT_EQ(stats.file, dir.File("Videos/Zarnivo 2026-12-26 10-44-55.mp4"));
    EXPECT_EQ(stats.frames, claimed);
    EXPECT_EQ(stats.dropped, 0);
    const nlohmann::json probe = Probe(stats.file);
    ASSERT_FALSE(probe.empty());
    const nlohmann::json& stream = probe["streams"][0];
    EXPECT_EQ(stream["codec_name"], "h264");
    EXPECT_EQ(stream["width"], kWidth);
    EXPECT_EQ(stream["height"], kHeight);
    EXPECT_EQ(Frames(probe), stats.frames);
    // 60 frames at 30 a second last 2 seconds; counting the pause would make it 4.
    EXPECT_NEAR(std::stod(probe["format"]["duration"].get<std::string>()), 2.0, 0.1);
    const nlohmann::json& tags = probe["format"]["tags"];
    EXPECT_EQ(tags["title"], "Zarnivo");
    EXPECT_EQ(tags["game"], "Zarnivo");
    EXPECT_EQ(tags["date"], "2026-12-26T10:44:55");

    // The top row of the picture is the red one.
    const ProcessResult pixels = RunCommand("ffmpeg -v error -i '" + stats.file +
                                            "' -frames:v 1 -f rawvideo -pix_fmt rgb24 -");
    // 160 * 120 * 3 = 57600 bytes, exactly one RGB picture. The size is asserted because the
    // lookups below index straight into the output.
    ASSERT_EQ(pixels.out.size(), static_cast<std::size_t>(kWidth) * kHeight * 3);
    const auto at = [&](int x, int y, int c) {
        // Without the cast a value such as 230 would be negative wherever char is signed.
        return static_cast<unsigned char>(pixels.out[(static_cast<std::size_t>(y) * kWidth + x) * 3 + c]);
    };
    // The limits are loose because colour conversion and lossy encoding shift the original 230 and
    // 20.
    EXPECT_GT(at(80, 10, 0), 180);
    EXPECT_LT(at(80, 10, 2), 70);
    EXPECT_GT(at(80, kHeight - 10, 2), 180);
    EXPECT_LT(at(80, kHeight - 10, 0), 70);

    // The next recording of the same second does not overwrite it.
    EXPECT_EQ(FfmpegVideoRecorder::DatedFile(dir.File("Videos"), LocalDateTime{2026, 12, 26, 10, 44, 55}),
              dir.File("Videos/Zarnivo 2026-12-26 10-44-55 (2).mp4"));
}

TEST_F(FfmpegVideoRecorderTest, AnEncoderThatFallsBehindDropsFramesInsteadOfWaiting) {
    FfmpegVideoRecorder::Config config = Config();
    // Room for a single waiting frame, so the encoder falls behind almost at once.
    config.queueFrames = 1;
    auto recorder = Make(config);
    recorder->StartRecording();
    // Large frames handed in much faster than they can be encoded.
    const int width = 1280, height = 720;
    // One frame is 1280 * 720 * 4 = 3686400 bytes, far more than the fixture's small picture.
    frame.assign(static_cast<std::size_t>(width) * height * 4, 128);
    int claimed = 0;
    for (int i = 0; i < 150; ++i) {
        // A full video frame interval per step, so the clock does not hold back claims as it does
        // in Play.
        seconds += 1.0 / 30.0;
        if (const auto ticket = recorder->ClaimFrame()) {
            ++claimed;
            recorder->SubmitFrame(*ticket, frame.data(), width, height);
        }
    }
    recorder->StopRecording();
    recorder->Finish();
    const FfmpegVideoRecorder::Stats stats = *recorder->lastStats();
    EXPECT_GT(stats.dropped, 0);
    EXPECT_GT(stats.frames, 0);
    // Each claimed frame is either encoded or counted as dropped; none may vanish from the
    // statistics.
    EXPECT_EQ(stats.frames + stats.dropped, claimed);
    const nlohmann::json probe = Probe(stats.file);
    ASSERT_FALSE(probe.empty());
    EXPECT_EQ(Frames(probe), stats.frames);
}

TEST_F(FfmpegVideoRecorderTest, AFullDiskStopsTheRecordingAndSaysSo) {
    FfmpegVideoRecorder::Config config = Config();
    // On Linux every write to /dev/full fails with "no space left", which stands in for a full
    // disk.
    config.nextFile = [] { return std::string("/dev/full"); };
    auto recorder = Make(config);
    recorder->StartRecording();
    // The write error does not surface at once, so frames keep coming until Poll reports it, for
    // at most 300 rounds.
    for (int i = 0; i < 300 && failures.empty(); ++i) {
        Play(*recorder, 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        recorder->Poll();
    }
    ASSERT_EQ(failures, std::vector<std::string>{"the disk is full"});
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_FALSE(recorder->ClaimFrame());
    recorder->Finish();
    recorder->Poll();
    EXPECT_EQ(failures.size(), 1u) << "told once";
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "only a file of our own is removed";
    // Nothing was saved, so there is nothing to share.
    recorder->ShowShareDialog();
    // Gives a wrongly queued share the chance to be reported before the lists are checked.
    recorder->Poll();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(uploads.empty());
}

TEST_F(FfmpegVideoRecorderTest, SharingStampsTitleAndScoreAndShowsTheFolder) {
    auto recorder = Make(Config());
    recorder->StartRecording();
    Play(*recorder, 30);
    recorder->SetMetadata("name", "Zarnivo: ран");
    // The number is passed as a double but must appear in the tag as "4321", without decimals.
    recorder->SetMetadata("score", 4321.0);
    // Shared while still recording: the recording ends and is what is shared.
    recorder->ShowShareDialog();
    EXPECT_FALSE(recorder->IsRecording());
    const std::string file = recorder->lastFile();
    // The folder is opened during the call itself, whereas the completed upload waits for Poll.
    EXPECT_EQ(opened, std::vector<std::string>{dir.File("Videos")});
    EXPECT_TRUE(uploads.empty()) << "reported on the next poll";
    recorder->Poll();
    EXPECT_EQ(uploads, std::vector<int>{1});
    const nlohmann::json probe = Probe(file);
    ASSERT_FALSE(probe.empty());
    EXPECT_EQ(probe["format"]["tags"]["title"], "Zarnivo: ран");
    EXPECT_EQ(probe["format"]["tags"]["score"], "4321");
    // Adding title and score must keep the tags written by the recording, and the frame count
    // checked next must not change either.
    EXPECT_EQ(probe["format"]["tags"]["date"], "2026-12-26T10:44:55");
    EXPECT_EQ(Frames(probe), recorder->lastStats()->frames);
    // No partly written copy may remain beside the finished video.
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));

    recorder->PlayLastRecording();
    EXPECT_EQ(opened.back(), file);
}

TEST_F(FfmpegVideoRecorderTest, ThumbnailsAndReadiness) {
    auto recorder = Make(Config());
    PictureRef thumbnail;
    recorder->SetThumbnailTarget([&](PictureRef picture) { thumbnail = std::move(picture); });
    EXPECT_FALSE(recorder->ClaimFrame()) << "nothing wanted while idle";
    // A requested thumbnail makes the recorder want a frame although nothing is being recorded, so
    // the single frame played next is claimed.
    recorder->TakeThumbnail();
    Play(*recorder, 1);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->width, kWidth);
    // The submitted buffer begins with the blue bottom row, whose red value is 20; 230 here shows
    // that the rows were turned over.
    EXPECT_EQ(thumbnail->rgba[0], 230) << "top row first";
    EXPECT_FALSE(recorder->IsRecording());

    // A folder that cannot be made (a file is in its way): recording never gets ready.
    std::ofstream(dir.File("taken")) << "x";
    FfmpegVideoRecorder::Config blocked = Config();
    blocked.folder = dir.File("taken/Videos");
    // Drops the true reported by the first recorder, so the list holds the blocked one's answer
    // alone.
    ready.clear();
    auto refused = Make(blocked);
    EXPECT_EQ(ready, std::vector<bool>{false});
}

} // namespace
} // namespace zarnivo
