/*
 * Under the address sanitizer, loads Mesa's EGL library and the software driver from the first
 * directory where it loads, and discards the handles since nothing is to be unloaded; elsewhere
 * the function is empty.
 */
#include "render/KeepGlDriver.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZARNIVO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARNIVO_ASAN 1
#endif
#endif

#ifdef ZARNIVO_ASAN
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#endif

namespace zarnivo {

void KeepGlDriverLoaded() {
#ifdef ZARNIVO_ASAN
    // The static initialiser runs once, so later calls do no loading.
    static const bool kept = [] {
        // Mesa's EGL vendor library too: libglvnd unloads it at exit as well.
        dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        std::string dirs;
        // Directories from the environment go first: "/a:/b" is searched as /a, then /b, then the
        // fixed list.
        if (const char* given = std::getenv("LIBGL_DRIVERS_PATH")) dirs = std::string(given) + ":";
        dirs += "/usr/lib/x86_64-linux-gnu/dri:/usr/lib/aarch64-linux-gnu/dri:/usr/lib64/dri:/usr/lib/dri";
        std::size_t start = 0;
        while (start <= dirs.size()) {
            const std::size_t end = dirs.find(':', start);
            const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // The software driver under either of its names (EGL surfaceless or X).
            bool found = false;
            for (const char* driver : {"/swrast_dri.so", "/kms_swrast_dri.so"})
                if (!dir.empty() && dlopen((dir + driver).c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE))
                    found = true;
            // Both names have been tried by now, so a directory with both keeps both.
            if (found) return true;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return false;
    }();
    (void)kept;
#endif
}

} // namespace zarnivo
