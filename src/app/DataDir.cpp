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
    if (!ec) {
        const std::filesystem::path installed =
            (program.parent_path() / ZARNIVO_DATA_FROM_BIN).lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return installed.string();
    }
    return ZARNIVO_BUILTIN_DATA_DIR;
}

} // namespace zarnivo
