/*
 * Sends messages through one process-wide logger to standard error and, while one is open, a
 * rotating file. Opening or closing the file changes the shared state and then rebuilds the
 * logger's sink list. The sinks are spdlog's single-threaded kind, so calls must not overlap
 * between threads.
 */
#include "platform/Log.h"

#include <filesystem>
#include <memory>
#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace zarnivo {

namespace {

spdlog::level::level_enum ToSpd(Log::Level level) {
    switch (level) {
    case Log::Level::debug:
        return spdlog::level::debug;
    case Log::Level::info:
        return spdlog::level::info;
    case Log::Level::warning:
        return spdlog::level::warn;
    case Log::Level::error:
        break;
    }
    return spdlog::level::err;
}

struct Sinks {
    // Declared before logger because members are initialised in order and logger is built from it.
    std::shared_ptr<spdlog::sinks::stderr_sink_st> console = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
        sink->set_pattern("zarnivo: %v");
        sink->set_level(spdlog::level::warn);
        return sink;
    }();
    std::shared_ptr<spdlog::sinks::rotating_file_sink_st> file;
    spdlog::logger logger{"zarnivo", console};

    // The logger lets every level through; each sink applies its own threshold.
    Sinks() { logger.set_level(spdlog::level::debug); }
    void Rebuild() {
        logger.sinks().clear();
        logger.sinks().push_back(console);
        if (file) logger.sinks().push_back(file);
    }
};

// Built on first use, so logging already works during static initialisation.
Sinks& Shared() {
    static Sinks sinks;
    return sinks;
}

} // namespace

bool Log::OpenFile(const std::string& path, std::string& error) {
    Sinks& s = Shared();
    try {
        // A failure here is not reported by itself; it shows when the file cannot be opened.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        s.file = std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, 1024 * 1024, 2);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l: %v");
        s.file->set_level(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
        // Also lets go of a file opened earlier.
        s.file.reset();
        error = e.what();
    }
    s.Rebuild();
    return s.file != nullptr;
}

void Log::CloseFile() {
    Sinks& s = Shared();
    s.file.reset();
    // The logger holds its own reference to the file sink, so the file closes only once the list
    // is rebuilt.
    s.Rebuild();
}

void Log::Write(Level level, const std::string& message) {
    Sinks& s = Shared();
    // Passed as plain text, so braces in a message are not taken for format fields.
    s.logger.log(ToSpd(level), spdlog::string_view_t(message));
    if (s.file) s.logger.flush();
}

} // namespace zarnivo
