#pragma once
// One JSON line per request, buffered and written by whole lines.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zarnivo::scored {

struct LogEntry {
    std::string_view client;
    std::string_view method;
    std::string_view path;
    int status = 0;
    std::size_t bytes = 0;
    std::int64_t micros = 0;
    std::string_view outcome; // "done", "cached", "refused score", …
    std::string_view device;  // written hashed, never as sent
};

class RequestLog {
public:
    // `fd` -1 keeps nothing (quiet runs); lines are flushed when the buffer fills and by Flush.
    explicit RequestLog(int fd);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void Write(const LogEntry& entry);
    void Note(std::string_view message); // a line about the service itself
    void Flush();

    // A device identifier as logs show it: salted per process, so lines of one run can be
    // matched to each other but not to a device.
    std::string HashDevice(std::string_view device) const;

private:
    // Every thread writes to a buffer of its own; Flush gathers them.
    struct Buffer {
        std::mutex mutex;
        std::string text;
    };
    Buffer& Mine();
    void Append(const std::string& line);
    void WriteOut(Buffer& buffer);

    int fd_;
    std::uint64_t salt_;
    std::uint64_t id_;
    std::mutex buffersMutex_;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    std::mutex writeMutex_;
};

} // namespace zarnivo::scored
