#pragma once

#include "platform/FfmpegVideoRecorder.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace zarnivo {

// The gameplay video encoder lives in a module of its own (zarnivo_video.so) so that only
// a game played in a window loads FFmpeg and everything it brings. The module is looked
// for beside the program (a build folder) and in the folder the install puts it in
// (<bin>/../lib/zarnivo, relative to the program so a moved install keeps working); none
// when the program is not known.
std::vector<std::filesystem::path> VideoModuleCandidates(const std::filesystem::path& program);

// A recorder made by the first of `candidates` that exists; null, with one log line, when
// none does or the one found cannot be loaded (the game then has no recording).
std::unique_ptr<WindowVideoRecorder> LoadVideoRecorder(const std::vector<std::filesystem::path>& candidates,
                                                       const FfmpegVideoRecorder::Config& config);

} // namespace zarnivo
