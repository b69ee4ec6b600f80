/*
 * Turns requests and service notes into JSON lines and writes them to a file descriptor. Write and
 * Note build a line and pass it to Append, which adds it to the calling thread's buffer, found by
 * Mine. WriteOut empties a buffer into the descriptor once it is full or when Flush walks the
 * list. Three kinds of lock are involved: one for the buffer list, one per buffer for its text,
 * one for the descriptor. The descriptor is not closed here and must stay open until the
 * destructor's last flush.
 */
#include "RequestLog.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <random>
#include <unistd.h>

namespace zarnivo::scored {

namespace {

constexpr std::size_t kFlushBytes = 64 * 1024;

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 0x20 || c >= 0x7F) {
            // Paths come from clients: keep the log plain ASCII, one line per request.
            out += "\\u00";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(ch);
        }
    }
    out.push_back('"');
}

// UTC with milliseconds; the date and time of day are formatted once a second per thread.
std::string Timestamp() {
    thread_local std::time_t second = -1;
    thread_local char prefix[32];
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    if (secs != second) {
        std::tm tm{};
        gmtime_r(&secs, &tm);
        std::strftime(prefix, sizeof prefix, "%Y-%m-%dT%H:%M:%S", &tm);
        second = secs;
    }
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%s.%03dZ", prefix, static_cast<int>(millis));
    return text;
}

std::uint64_t NextLogId() {
    // Ids are not reused within a process, so Mine cannot take a buffer cached from a destroyed
    // log for one of a new log at the same address.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

} // namespace

// The multiplication repeats the first 32 random bits in both halves; the second draw is then
// mixed into the low half.
RequestLog::RequestLog(int fd)
    : fd_(fd), salt_(std::random_device{}() * 0x100000001ull ^ std::random_device{}()), id_(NextLogId()) {}

RequestLog::~RequestLog() {
    Flush();
}

// An FNV-1a pass from a salted start, then a final mix of the high bits into the low ones. The
// result is 16 hex digits, zero padded.
std::string RequestLog::HashDevice(std::string_view device) const {
    std::uint64_t h = 0xcbf29ce484222325ull ^ salt_;
    for (const char c : device) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

void RequestLog::Write(const LogEntry& e) {
    if (fd_ < 0) return;
    std::string line;
    line.reserve(200);
    line += "{\"t\":\"" + Timestamp() + "\",\"client\":";
    AppendJsonString(line, e.client);
    line += ",\"method\":";
    AppendJsonString(line, e.method);
    line += ",\"path\":";
    AppendJsonString(line, e.path);
    line += ",\"status\":" + std::to_string(e.status) + ",\"bytes\":" + std::to_string(e.bytes) +
            ",\"us\":" + std::to_string(e.micros) + ",\"outcome\":";
    AppendJsonString(line, e.outcome);
    if (!e.device.empty()) line += ",\"device\":\"" + HashDevice(e.device) + "\"";
    line += "}\n";
    Append(line);
}

void RequestLog::Note(std::string_view message) {
    if (fd_ < 0) return;
    std::string line = "{\"t\":\"" + Timestamp() + "\",\"note\":";
    AppendJsonString(line, message);
    line += "}\n";
    Append(line);
    Flush();
}

RequestLog::Buffer& RequestLog::Mine() {
    thread_local std::uint64_t owner = 0;
    thread_local Buffer* mine = nullptr;
    if (owner != id_) {
        std::lock_guard lock(buffersMutex_);
        // Held by pointer, so a Buffer keeps its address when the vector grows and the thread's
        // cached pointer stays good for the life of the log.
        buffers_.push_back(std::make_unique<Buffer>());
        mine = buffers_.back().get();
        owner = id_;
    }
    return *mine;
}

void RequestLog::Append(const std::string& line) {
    Buffer& buffer = Mine();
    bool full = false;
    {
        std::lock_guard lock(buffer.mutex);
        buffer.text += line;
        full = buffer.text.size() >= kFlushBytes;
    }
    // WriteOut takes the buffer's lock itself, so the scope above must have released it.
    if (full) WriteOut(buffer);
}

void RequestLog::Flush() {
    if (fd_ < 0) return;
    std::lock_guard lock(buffersMutex_);
    for (const auto& buffer : buffers_) WriteOut(*buffer);
}

void RequestLog::WriteOut(Buffer& buffer) {
    std::string out;
    {
        // Taking the text out under the lock and writing it afterwards lets the owning thread go
        // on appending while the descriptor is slow.
        std::lock_guard lock(buffer.mutex);
        out.swap(buffer.text);
    }
    std::lock_guard writing(writeMutex_);
    std::size_t done = 0;
    // One write may take only part of the text, so the loop resumes where it stopped.
    while (done < out.size()) {
        const ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

} // namespace zarnivo::scored
