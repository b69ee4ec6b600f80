#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/RunTimings.h"
#include "platform/Log.h"
#include "render/RasteriserThreads.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Allocations made on each thread, for `--timings`: the frames run on the main thread.
constinit thread_local std::uint64_t tAllocations = 0;

void* Allocate(std::size_t size) {
    ++tAllocations;
    for (;;) {
        if (void* p = std::malloc(size ? size : 1)) return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
} // namespace

// The game's allocations all pass here, so that a benchmark can count them; they are the
// standard library's own otherwise (malloc and free).
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    zarnivo::RunTimings::Start();
    zarnivo::AppOptions options;
    std::string message;
    int exitCode = 0;
    if (!options.Parse(argc, argv, message, exitCode)) {
        if (exitCode == 0)
            std::printf("%s\n", message.c_str());
        else
            zarnivo::Log::Error(message);
        return exitCode;
    }
    // Here, before any thread of the game or of a library runs: setting the environment is
    // not safe beside a thread that reads it.
    zarnivo::SetRasteriserThreads();
    const bool timings = options.timings;
    zarnivo::RunTimings::allocations = [] { return tAllocations; };
    exitCode = zarnivo::GameApp(std::move(options)).Run();
    if (timings) {
        zarnivo::RunTimings::End();
        zarnivo::RunTimings::Print(stderr);
    }
    return exitCode;
}
