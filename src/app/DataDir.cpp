#include "app/DataDir.h"

#include <filesystem>
#include <system_error>

namespace zarnivo {

std::string FindDataDir(const std::string& given) {
    if (!given.empty()) return given;
    std::error_code ec;
    // The kernel's own link to the running program: already free of symlinks and of the
    // folder the player started it from.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (const char* relative : {ZARNIVO_DATA_FROM_BIN, "data"}) {
            const std::filesystem::path dir = (program.parent_path() / relative).lexically_normal();
            if (std::filesystem::is_directory(dir, ec)) return dir.string();
        }
    return ZARNIVO_BUILTIN_DATA_DIR;
}

} // namespace zarnivo
