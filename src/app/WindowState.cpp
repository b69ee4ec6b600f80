/*
 * Reads and writes the remembered window state as a small text file. Load accepts only the exact
 * line that Save writes for true, so the spelling and spacing must change in both together.
 */
#include "app/WindowState.h"

#include "platform/UserDirs.h"

#include <filesystem>
#include <fstream>

namespace zarnivo {

std::string WindowState::Path() {
    return (std::filesystem::path(UserDirs::State()) / "window").string();
}

WindowState WindowState::Load(const std::string& path) {
    WindowState state;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line == "fullscreen = true") state.fullscreen = true;
    return state;
}

bool WindowState::Save(const std::string& path) const {
    std::error_code ec;
    // A failure to make the folder is not reported here; it shows when the file cannot be opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::trunc);
    out << "fullscreen = " << (fullscreen ? "true" : "false") << '\n';
    // Flushing first lets a failed write show in the result.
    return static_cast<bool>(out.flush());
}

} // namespace zarnivo
