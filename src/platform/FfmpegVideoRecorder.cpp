/*
 * Turns the frames a window reads back into MP4 files with FFmpeg. A frame is first claimed, which
 * fixes its time slot, and later submitted with its ticket; it then waits in the current session's
 * queue until that session's worker thread scales, encodes and writes it. Ending a recording only
 * moves its session to a waiting list, and Reap later joins the worker and takes over the result.
 * The recorder's own fields have no lock, so its methods belong on one thread; what a session's
 * two threads both change is guarded by its mutex.
 */
#include "platform/FfmpegVideoRecorder.h"

#include "platform/Log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace zarnivo {

namespace {

std::string AvError(int code) {
    // Error relies on this plain sentence to stand alone, without a prefix; other codes get
    // FFmpeg's own text.
    if (code == AVERROR(ENOSPC)) return "the disk is full";
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::string Two(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string IsoDate(const LocalDateTime& t) {
    return std::to_string(t.year) + "-" + Two(t.month) + "-" + Two(t.day) + "T" + Two(t.hour) + ":" +
           Two(t.minute) + ":" + Two(t.second);
}

// "1234" for whole numbers, else the shortest text that reads back the same.
std::string NumberText(double value) {
    char text[32];
    // Whole numbers below 1e15 print without a fraction, so 1500.0 becomes "1500". Other finite
    // values get 17 significant digits, enough to read back as the same double: 0.1 becomes
    // "0.10000000000000001".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The folder is there to write in, or can be made: its nearest existing ancestor is a
// folder we may write in. Nothing is made until a recording needs it.
bool CanMakeIn(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::path at = std::filesystem::absolute(folder, ec);
    // Climbs until something exists: for /home/a/Videos/Clips with only /home/a present, /home/a
    // is the folder tested below. A root is its own parent, which ends the climb there.
    while (!ec && !std::filesystem::exists(at, ec) && at.has_parent_path() && at != at.parent_path())
        at = at.parent_path();
    return !ec && std::filesystem::is_directory(at, ec) && ::access(at.c_str(), W_OK) == 0;
}

int Even(int value) {
    // The 4:2:0 pixel format halves the colour planes both ways, so sides must be even: 721
    // becomes 720, and 1 becomes 2.
    return std::max(2, value & ~1);
}

} // namespace

// One recording: its file, its encoder on a worker thread, and the frames waiting for it.
class FfmpegVideoRecorder::Session {
public:
    // The pixels take width * height * 4 bytes, bottom row first. The pts counts frame slots from
    // the start of the recording, so 45 at 30 frames a second is 1.5 seconds in.
    struct Job {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        long long pts = 0;
    };

    // A capacity of at least one is needed, or Push would refuse every frame. The worker starts in
    // the body, when all the fields it uses are initialised.
    Session(std::string path, std::map<std::string, std::string> tags, const Config& config)
        : path_(std::move(path)), tags_(std::move(tags)), fps_(config.framesPerSecond),
          capacity_(std::max<std::size_t>(1, config.queueFrames)), maxLongSide_(config.maxLongSide) {
        worker_ = std::thread([this] { Work(); });
    }
    ~Session() {
        // The worker empties its queue before it leaves, so destroying a session waits for the
        // frames still queued instead of losing them.
        End();
        if (worker_.joinable()) worker_.join();
    }

    const std::string& path() const { return path_; }

    // Queues a frame; false (and counted) when the encoder is too far behind or gone.
    bool Push(const std::uint8_t* rgba, int width, int height, long long pts) {
        std::unique_lock lock(mutex_);
        if (ending_ || failed_ || queue_.size() >= capacity_) {
            // Only a full queue counts as a drop; frames refused after the end or a failure are
            // not the encoder being slow.
            if (!ending_ && !failed_) ++dropped_;
            return false;
        }
        Job job;
        // Reusing a buffer the worker has finished with avoids a large allocation for each frame:
        // 1280 by 720 pixels take 3,686,400 bytes.
        if (!spare_.empty()) {
            job.rgba = std::move(spare_.back());
            spare_.pop_back();
        }
        // The pixels are copied without the lock, so the worker can go on taking frames meanwhile.
        // The room found above is still there afterwards, because only this side adds to the
        // queue. If the worker fails in between, Work discards the frame unencoded.
        lock.unlock();
        job.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        job.width = width;
        job.height = height;
        job.pts = pts;
        lock.lock();
        queue_.push_back(std::move(job));
        wake_.notify_one();
        return true;
    }

    // No more frames: what is queued is encoded and the file is closed.
    void End() {
        const std::lock_guard lock(mutex_);
        ending_ = true;
        wake_.notify_one();
    }
    // Atomic, so Reap can ask without blocking. It turns true only when the worker has nothing
    // left to do with the file.
    bool done() const { return done_; }
    void Join() {
        if (worker_.joinable()) worker_.join();
    }
    // Set once the worker could not go on; the reason in plain words.
    std::string failure() const {
        const std::lock_guard lock(mutex_);
        return failure_;
    }
    // Used by the recorder's side only: Poll sets it when it reports the failure itself, so that
    // Reap does not report it a second time.
    bool failureTaken = false;
    Stats stats() const {
        const std::lock_guard lock(mutex_);
        // A recording that never got a frame made no file, so it counts as neither saved nor
        // failed.
        return Stats{path_, encoded_, dropped_, done_ && failure_.empty() && encoded_ > 0};
    }

private:
    void Work() {
        // The encoder yields to the game: the thread (and the threads the encoder makes
        // from it) runs at a lower priority.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return ending_ || !queue_.empty(); });
                // Ending alone does not stop the loop: with three frames queued when End is
                // called, all three are handled first.
                if (queue_.empty()) break;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            // After a failure the remaining jobs are passed over without encoding, and just their
            // buffers are kept.
            const bool ok = failed_ || Encode(job);
            const std::lock_guard lock(mutex_);
            spare_.push_back(std::move(job.rgba));
            if (!ok) Fail(lastError_);
        }
        // Closing can still fail, as when the last bytes do not fit on the disk, so the failure is
        // looked at only afterwards. Release comes before the removal so that the file is no
        // longer open.
        if (!failed_) Close();
        Release();
        if (!failure_.empty()) {
            // A file cut short cannot be played; it only takes space.
            std::error_code ec;
            // A path that names something other than a regular file, such as a device, is left in
            // place.
            if (std::filesystem::is_regular_file(path_, ec)) std::filesystem::remove(path_, ec);
        }
        done_ = true;
    }

    // The caller must hold mutex_. The first reason is kept, waiting frames are discarded, and
    // from here on Push refuses new ones.
    void Fail(const std::string& why) {
        failed_ = true;
        if (failure_.empty()) failure_ = why;
        queue_.clear();
    }

    // Runs on the worker at the first frame, whose size settles the size of the whole video. When
    // a step fails, what was made so far stays in the fields for Release to free.
    bool Open(int width, int height) {
        int w = Even(width), h = Even(height);
        // Both sides shrink by the same factor and are then made even: 1366 by 768 with a limit of
        // 1280 gives 1280 by 720, the height being 719.6 before rounding.
        if (const int longSide = std::max(w, h); maxLongSide_ > 0 && longSide > maxLongSide_) {
            w = Even(static_cast<int>(std::lround(static_cast<double>(w) * maxLongSide_ / longSide)));
            h = Even(static_cast<int>(std::lround(static_cast<double>(h) * maxLongSide_ / longSide)));
        }
        int code = avformat_alloc_output_context2(&format_, nullptr, "mp4", path_.c_str());
        if (code < 0 || !format_) return Error("cannot make an MP4 file", code);
        const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
        if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!codec) return Error("no H.264 encoder is installed", AVERROR_ENCODER_NOT_FOUND);
        codec_ = avcodec_alloc_context3(codec);
        stream_ = avformat_new_stream(format_, nullptr);
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (!codec_ || !stream_ || !frame_ || !packet_) return Error("out of memory", AVERROR(ENOMEM));
        codec_->width = w;
        codec_->height = h;
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick is one frame slot, so the slot numbers from ClaimFrame serve as timestamps
        // unchanged.
        codec_->time_base = AVRational{1, fps_};
        codec_->framerate = AVRational{fps_, 1};
        // A key frame comes at least every two seconds, 60 frames at 30 a second, which limits how
        // much a player must decode to seek.
        codec_->gop_size = fps_ * 2;
        codec_->thread_count = 1;
        // MP4 keeps the encoder's parameter sets in the file header, so the encoder must supply
        // them there instead of within the stream.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "preset", "ultrafast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);
        av_dict_set(&options, "crf", "23", 0);
        code = avcodec_open2(codec_, codec, &options);
        // Options the encoder does not know stay in the dictionary and go with it, so an H.264
        // encoder without these settings can still open.
        av_dict_free(&options);
        if (code < 0) return Error("cannot start the H.264 encoder", code);
        if ((code = avcodec_parameters_from_context(stream_->codecpar, codec_)) < 0)
            return Error("cannot describe the video stream", code);
        // This is only a request: writing the header may pick another time base for the stream,
        // which is why Send rescales every packet.
        stream_->time_base = codec_->time_base;
        for (const auto& [key, value] : tags_) av_dict_set(&format_->metadata, key.c_str(), value.c_str(), 0);
        if ((code = avio_open(&format_->pb, path_.c_str(), AVIO_FLAG_WRITE)) < 0)
            return Error("cannot write " + path_, code);
        AVDictionary* muxing = nullptr;
        // Without this flag the MP4 muxer writes only the keys it knows, and a tag such as "game"
        // would be lost.
        av_dict_set(&muxing, "movflags", "+use_metadata_tags", 0);
        code = avformat_write_header(format_, &muxing);
        av_dict_free(&muxing);
        if (code < 0) return Error("cannot write " + path_, code);
        frame_->format = codec_->pix_fmt;
        frame_->width = w;
        frame_->height = h;
        if ((code = av_frame_get_buffer(frame_, 0)) < 0) return Error("out of memory", code);
        return true;
    }

    bool Encode(const Job& job) {
        if (!format_ && !Open(job.width, job.height)) return false;
        // The encoder may still hold a reference to the previous picture's buffer; this gives the
        // frame a fresh one in that case, so the scaler does not draw over it.
        int code = av_frame_make_writable(frame_);
        if (code < 0) return Error("out of memory", code);
        // The converter is reused while the sizes stay the same and remade when the window is
        // resized. The output size never changes, so a new window shape is stretched to the first
        // frame's.
        scaler_ = sws_getCachedContext(scaler_, job.width, job.height, AV_PIX_FMT_RGBA, frame_->width,
                                       frame_->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                       nullptr);
        if (!scaler_) return Error("cannot convert the frames", AVERROR(EINVAL));
        // The rows come bottom first: read them from the last one up.
        const int stride = job.width * 4;
        // With a negative stride the scaler walks backwards and flips the picture: for 4 by 3
        // pixels the stride is 16, and rows are read from bytes 32, 16 and 0.
        const std::uint8_t* top = job.rgba.data() + static_cast<std::ptrdiff_t>(stride) * (job.height - 1);
        const std::uint8_t* const source[] = {top};
        const int strides[] = {-stride};
        sws_scale(scaler_, source, strides, 0, job.height, frame_->data, frame_->linesize);
        frame_->pts = job.pts;
        return Send(frame_);
    }

    // Hands a frame (null: the end) to the encoder and writes what comes out.
    bool Send(AVFrame* frame) {
        int code = avcodec_send_frame(codec_, frame);
        if (code < 0) return Error("the encoder failed", code);
        // One frame in may give no packet or several, so packets are taken until the encoder has
        // none ready.
        while ((code = avcodec_receive_packet(codec_, packet_)) >= 0) {
            // Each frame lasts until its slot ends; a gap after it (frames lost) is not its own.
            if (packet_->duration <= 0) packet_->duration = 1;
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            // The muxer takes over the packet's data and leaves the packet blank, so it can be
            // used again without an unref.
            code = av_interleaved_write_frame(format_, packet_);
            if (code < 0) return Error("cannot write " + path_, code);
            ++written_;
        }
        // EAGAIN means the encoder wants another frame and EOF that it is fully flushed; both are
        // the normal way out of the loop.
        if (code != AVERROR(EAGAIN) && code != AVERROR_EOF) return Error("the encoder failed", code);
        const std::lock_guard lock(mutex_);
        // The worker counts in written_ without locking; this copy is the one stats() may read
        // from the other thread.
        encoded_ = written_;
        return true;
    }

    void Close() {
        if (!format_) return; // no frame ever came: no file
        if (!Send(nullptr)) {
            const std::lock_guard lock(mutex_);
            Fail(lastError_);
            return;
        }
        // The trailer holds the index a player needs. Writes are buffered, so an error may show
        // only in the stream's error field or when closing flushes it; all three places are
        // checked before the file counts as good.
        int code = av_write_trailer(format_);
        if (code >= 0 && format_->pb->error < 0) code = format_->pb->error;
        if (code >= 0) code = avio_closep(&format_->pb);
        const std::lock_guard lock(mutex_);
        if (code < 0) Fail(AvError(code));
        encoded_ = written_;
    }

    void Release() {
        // The file is still open here only when opening or closing did not run to its end;
        // avio_closep has otherwise set the pointer to null.
        if (format_ && format_->pb) avio_closep(&format_->pb);
        avformat_free_context(format_);
        format_ = nullptr;
        avcodec_free_context(&codec_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        sws_freeContext(scaler_);
        scaler_ = nullptr;
    }

    bool Error(const std::string& what, int code) {
        lastError_ = code == AVERROR(ENOSPC) ? AvError(code) : what + " (" + AvError(code) + ")";
        return false;
    }

    const std::string path_;
    const std::map<std::string, std::string> tags_;
    const int fps_;
    const std::size_t capacity_;
    const int maxLongSide_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<std::vector<std::uint8_t>> spare_;
    bool ending_ = false;
    std::atomic<bool> failed_{false};
    std::atomic<bool> done_{false};
    std::string failure_;
    long encoded_ = 0;
    long dropped_ = 0;

    // The worker's own.
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    long written_ = 0;
    std::string lastError_;
    std::thread worker_;
};

FfmpegVideoRecorder::FfmpegVideoRecorder(Config config, Open open)
    : config_(std::move(config)), open_(std::move(open)) {
    // A rate of zero would make the time base 1/0 and put every frame in slot 0.
    config_.framesPerSecond = std::max(1, config_.framesPerSecond);
    // The encoder's own chatter stays out of the game's output; failures are told by us.
    av_log_set_level(AV_LOG_ERROR);
}

FfmpegVideoRecorder::~FfmpegVideoRecorder() {
    // A recording still going when the game closes is kept.
    EndSession();
    Reap(true);
}

double FfmpegVideoRecorder::Now() const {
    if (config_.clock) return config_.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FfmpegVideoRecorder::StartRecording() {
    // A recording already running is ended and kept, not overwritten; its worker may go on
    // finishing it beside the new one.
    EndSession();
    const LocalDateTime when = config_.now ? config_.now() : LocalDateTime{};
    std::error_code ec;
    std::filesystem::create_directories(config_.folder, ec); // a failure shows when the file is made
    const std::string path = config_.nextFile ? config_.nextFile() : DatedFile(config_.folder, when);
    std::map<std::string, std::string> tags{
        {"title", config_.title}, {"game", config_.game}, {"date", IsoDate(when)}};
    current_ = std::make_unique<Session>(path, std::move(tags), config_);
    paused_ = false;
    // The recording's clock counts from now, and with the last slot at -1 slot 0 is free to be
    // claimed.
    recordedBefore_ = 0.0;
    resumedAt_ = Now();
    lastPts_ = -1;
}

void FfmpegVideoRecorder::EndSession() {
    if (!current_) return;
    current_->End();
    // The session moves to the waiting list because its worker may still be encoding; joining it
    // here would hold up the game.
    ending_.push_back(std::move(current_));
    paused_ = false;
}

void FfmpegVideoRecorder::StopRecording() {
    EndSession();
}

void FfmpegVideoRecorder::PauseRecording() {
    if (!current_ || paused_) return;
    // Banks the running stretch so that the pause leaves no gap in the video: paused after 2
    // seconds and resumed at 5, the time at 5.5 is 2 + 0.5 = 2.5 seconds.
    recordedBefore_ += Now() - resumedAt_;
    paused_ = true;
}

void FfmpegVideoRecorder::ResumeRecording() {
    if (!current_ || !paused_) return;
    resumedAt_ = Now();
    paused_ = false;
}

bool FfmpegVideoRecorder::IsRecording() const {
    return current_ != nullptr;
}

bool FfmpegVideoRecorder::IsPaused() const {
    return current_ && paused_;
}

void FfmpegVideoRecorder::TakeThumbnail() {
    // Only a wish: the next ClaimFrame attaches it to a ticket, and SubmitFrame delivers the
    // picture. This works without a recording too.
    thumbnailWanted_ = true;
}

void FfmpegVideoRecorder::SetThumbnailTarget(std::function<void(PictureRef)> target) {
    thumbnailTarget_ = std::move(target);
}

void FfmpegVideoRecorder::PlayLastRecording() {
    // Takes in recordings finished meanwhile but does not wait, so while one is still being
    // written an earlier file is played.
    Reap(false);
    if (lastFile_.empty()) return;
    if (!open_ || !open_(lastFile_)) Log::Warning("cannot play the gameplay video back: no desktop opener");
}

void FfmpegVideoRecorder::SetMetadata(const std::string& key, const std::string& value) {
    metadata_[key] = value;
}

void FfmpegVideoRecorder::SetMetadata(const std::string& key, double value) {
    metadata_[key] = NumberText(value);
}

void FfmpegVideoRecorder::ShowShareDialog() {
    // A recording still running is what the player wants to share: it ends here.
    EndSession();
    // Waits for the worker, since the file must be complete before it can be copied with new tags.
    Reap(true);
    if (lastFile_.empty()) {
        Log::Warning("no gameplay video to share yet");
        return;
    }
    std::map<std::string, std::string> tags{{"game", config_.game}};
    // The "name" key lands in the file's title tag, replacing the one set when the recording
    // started. Other keys keep their names.
    for (const auto& [key, value] : metadata_) tags[key == "name" ? "title" : key] = value;
    // The tagged copy is made beside the original and then renamed over it, so the recording stays
    // whole if copying fails. Sharing goes on even then, just without the new tags.
    const std::string part = lastFile_ + ".part";
    std::string error;
    if (!Retag(lastFile_, part, tags, error)) {
        Log::Warning("cannot attach the title and score to the gameplay video: " + error);
    } else {
        std::error_code ec;
        std::filesystem::rename(part, lastFile_, ec);
        if (ec) {
            Log::Warning("cannot attach the title and score to the gameplay video: " + ec.message());
            std::filesystem::remove(part, ec);
        }
    }
    const std::string folder = std::filesystem::path(lastFile_).parent_path().string();
    if (!open_ || !open_(folder)) Log::Warning("the gameplay video is in " + folder);
    Log::Info("gameplay video shared: " + lastFile_);
    uploads_.push_back(nextVideoId_++);
}

void FfmpegVideoRecorder::Poll() {
    // Readiness is told to each listener once it listens: the game's recorder may come
    // and go with its scene.
    if (!onReadyForRecording) {
        readyReported_ = false;
    } else if (!readyReported_) {
        readyReported_ = true;
        const bool writable = CanMakeIn(config_.folder);
        if (!writable) Log::Warning("gameplay videos cannot be recorded: cannot write " + config_.folder);
        ReportReady(writable);
    }
    if (current_) {
        // The worker cannot call listeners from its own thread, so its failure is picked up here.
        // The session is ended before the report, so the listener already finds the recording
        // over.
        if (const std::string why = current_->failure(); !why.empty()) {
            current_->failureTaken = true;
            EndSession();
            ReportFailed(why);
        }
    }
    Reap(false);
    // The list is emptied before the reports go out, so a share made by a listener waits for the
    // next poll.
    for (const int id : std::exchange(uploads_, {})) ReportUploaded(id);
}

void FfmpegVideoRecorder::Reap(bool wait) {
    for (auto it = ending_.begin(); it != ending_.end();) {
        Session& session = **it;
        if (!wait && !session.done()) {
            ++it;
            continue;
        }
        // A session that is done has a worker about to return, so this join is brief; with wait
        // set it may last until the queue is encoded.
        session.Join();
        const Stats stats = session.stats();
        lastStats_ = stats;
        // A recording without frames changes lastStats_ but leaves lastFile_ on the previous good
        // file.
        if (stats.saved) {
            lastFile_ = stats.file;
            Log::Info("gameplay video saved: " + stats.file + ", " + std::to_string(stats.frames) + " frames, " +
                      std::to_string(stats.dropped) + " dropped");
        } else if (const std::string why = session.failure(); !why.empty() && !session.failureTaken) {
            ReportFailed(why);
        }
        // Claims of this session's frames still on their way are no longer wanted.
        for (Claim& claim : claims_)
            if (claim.session == &session) claim.session = nullptr;
        // Claims hold bare pointers, and a later session could be given this one's address. They
        // are cleared above so that an old claim cannot match it.
        it = ending_.erase(it);
    }
}

void FfmpegVideoRecorder::Finish() {
    // Covers only recordings already stopped; a current one goes on untouched.
    Reap(true);
}

std::optional<std::uint64_t> FfmpegVideoRecorder::ClaimFrame() {
    long long pts = -1;
    if (current_ && !paused_ && current_->failure().empty()) {
        const double seconds = recordedBefore_ + (Now() - resumedAt_);
        const auto slot = static_cast<long long>(std::floor(seconds * config_.framesPerSecond));
        // At most one frame is claimed per slot. At 30 a second, a call at 0.05 seconds takes slot
        // 1, one at 0.06 gets nothing, and one at 0.07 takes slot 2. The slot is used up here,
        // even if its frame is lost later.
        if (slot > lastPts_) pts = lastPts_ = slot;
    }
    if (pts < 0 && !thumbnailWanted_) return std::nullopt;
    const std::uint64_t ticket = nextTicket_++;
    // Tickets only grow and are added at the back, so the list stays sorted, which SubmitFrame
    // depends on.
    claims_.push_back(Claim{ticket, pts >= 0 ? current_.get() : nullptr, pts, thumbnailWanted_});
    thumbnailWanted_ = false;
    return ticket;
}

void FfmpegVideoRecorder::SubmitFrame(std::uint64_t ticket, const std::uint8_t* rgba, int width, int height) {
    // Tickets whose frames never came (the window lost them) are let go.
    while (!claims_.empty() && claims_.front().ticket < ticket) claims_.pop_front();
    // With tickets 4, 5 and 6 waiting, submitting 5 lets 4 go; if 4 arrives afterwards, the front
    // is 6 and the late frame is ignored.
    if (claims_.empty() || claims_.front().ticket != ticket || width <= 0 || height <= 0) return;
    const Claim claim = claims_.front();
    claims_.pop_front();
    if (claim.thumbnail) {
        auto picture = std::make_shared<Picture>();
        picture->width = width;
        picture->height = height;
        picture->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        // Pictures hold their top row first, so the rows are copied in reverse.
        for (int y = 0; y < height; ++y)
            std::memcpy(picture->rgba.data() + row * static_cast<std::size_t>(y),
                        rgba + row * static_cast<std::size_t>(height - 1 - y), row);
        thumbnail_ = picture;
        if (thumbnailTarget_) thumbnailTarget_(thumbnail_);
    }
    // Frames that arrive after their recording ended, or while another one runs, are not added to
    // it. Push copies the pixels, so the caller's buffer is needed only during this call.
    if (claim.session && claim.session == current_.get()) current_->Push(rgba, width, height, claim.pts);
}

std::string FfmpegVideoRecorder::DatedFile(const std::string& folder, const LocalDateTime& when) {
    const std::string stem = "Zarnivo " + std::to_string(when.year) + "-" + Two(when.month) + "-" + Two(when.day) +
                             " " + Two(when.hour) + "-" + Two(when.minute) + "-" + Two(when.second);
    std::filesystem::path path = std::filesystem::path(folder) / (stem + ".mp4");
    std::error_code ec;
    // The count starts at 2 because the plain name stands for the first. If the folder cannot be
    // looked at, the name counts as free.
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = std::filesystem::path(folder) / (stem + " (" + std::to_string(n) + ").mp4");
    return path.string();
}

bool FfmpegVideoRecorder::Retag(const std::string& file, const std::string& out,
                                const std::map<std::string, std::string>& tags, std::string& error) {
    AVFormatContext* in = nullptr;
    AVFormatContext* copy = nullptr;
    // Every early return goes through here: both files are closed before the partial output is
    // removed, and freeing what was not yet made does nothing.
    const auto fail = [&](const std::string& what, int code) {
        error = what + " (" + AvError(code) + ")";
        if (copy && copy->pb) avio_closep(&copy->pb);
        avformat_free_context(copy);
        avformat_close_input(&in);
        std::error_code ec;
        std::filesystem::remove(out, ec);
        return false;
    };
    int code = avformat_open_input(&in, file.c_str(), nullptr, nullptr);
    if (code < 0) return fail("cannot read " + file, code);
    if ((code = avformat_find_stream_info(in, nullptr)) < 0) return fail("cannot read " + file, code);
    // The format is named outright because a file name ending in ".part" would not tell FFmpeg
    // which one to use.
    if ((code = avformat_alloc_output_context2(&copy, nullptr, "mp4", out.c_str())) < 0 || !copy)
        return fail("cannot make " + out, code);
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        AVStream* stream = avformat_new_stream(copy, nullptr);
        if (!stream) return fail("out of memory", AVERROR(ENOMEM));
        if ((code = avcodec_parameters_copy(stream->codecpar, in->streams[i]->codecpar)) < 0)
            return fail("cannot copy the streams", code);
        // The tag belongs to the input's container; zero lets the MP4 muxer choose its own.
        stream->codecpar->codec_tag = 0;
        stream->time_base = in->streams[i]->time_base;
    }
    av_dict_copy(&copy->metadata, in->metadata, 0);
    // The muxer writes its own name again.
    av_dict_set(&copy->metadata, "encoder", nullptr, 0);
    // Set after the copied tags, so a new title replaces the old one while tags not mentioned,
    // such as the date, survive.
    for (const auto& [key, value] : tags) av_dict_set(&copy->metadata, key.c_str(), value.c_str(), 0);
    if ((code = avio_open(&copy->pb, out.c_str(), AVIO_FLAG_WRITE)) < 0) return fail("cannot write " + out, code);
    AVDictionary* muxing = nullptr;
    av_dict_set(&muxing, "movflags", "+use_metadata_tags", 0);
    code = avformat_write_header(copy, &muxing);
    av_dict_free(&muxing);
    if (code < 0) return fail("cannot write " + out, code);
    AVPacket* packet = av_packet_alloc();
    // Packets are copied as they are, without decoding, so the picture loses no quality and only
    // timestamps are converted.
    while ((code = av_read_frame(in, packet)) >= 0) {
        av_packet_rescale_ts(packet, in->streams[packet->stream_index]->time_base,
                             copy->streams[packet->stream_index]->time_base);
        // The byte position was the one in the input file; -1 marks it as unknown in the output.
        packet->pos = -1;
        code = av_interleaved_write_frame(copy, packet);
        av_packet_unref(packet);
        if (code < 0) break;
    }
    av_packet_free(&packet);
    // Both a failed read and a failed write end the loop with a negative code; only the end of the
    // input is success.
    if (code < 0 && code != AVERROR_EOF) return fail("cannot write " + out, code);
    if ((code = av_write_trailer(copy)) < 0) return fail("cannot write " + out, code);
    // Closing flushes the last buffered bytes, so it can fail too and must succeed before the copy
    // may replace the original.
    if ((code = avio_closep(&copy->pb)) < 0) return fail("cannot write " + out, code);
    avformat_free_context(copy);
    avformat_close_input(&in);
    return true;
}

bool FfmpegVideoRecorder::OpenWithDesktop(const std::string& path) {
    // Everything the children need is made before forking: after fork only exec and exit.
    std::string program = "xdg-open";
    std::string argument = path;
    // The path is passed as one argument with no shell between, so spaces in a file name need no
    // quoting.
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The opener runs as a grandchild so that it never stays behind as a zombie of the game.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The middle process leaves at once, and the system adopts the opener and collects it when
        // it ends. Using _exit keeps the game's exit handlers and copied output buffers from
        // running in the children.
        if (::fork() == 0) {
            ::execvp(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    // Collects the short-lived middle process; a signal may interrupt the wait, which is then
    // tried again.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // True says only that the first fork worked; how the opener itself fares is not known here.
    return true;
}

} // namespace zarnivo

extern "C" zarnivo::WindowVideoRecorder* zarnivo_make_video_recorder(const zarnivo::FfmpegVideoRecorder::Config* config) {
    // The config is copied, so the caller's may go away after the call, but the pointer must not
    // be null.
    return new zarnivo::FfmpegVideoRecorder(*config, zarnivo::FfmpegVideoRecorder::OpenWithDesktop);
}
