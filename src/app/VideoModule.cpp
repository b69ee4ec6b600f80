/*
 * Finds the video module on disk and has it make a recorder at run time. VideoModuleCandidates
 * turns the program's path into an ordered list, and LoadVideoRecorder tries that list. The first
 * regular file found decides the outcome: if it fails to load or lacks the factory function, later
 * candidates are not tried.
 */
#include "app/VideoModule.h"

#include "platform/Log.h"

#include <dlfcn.h>
#include <system_error>

namespace zarnivo {

namespace {

constexpr const char* kModuleFile = "zarnivo_video.so";

} // namespace

std::vector<std::filesystem::path> VideoModuleCandidates(const std::filesystem::path& program) {
    if (program.empty()) return {};
    const std::filesystem::path bin = program.parent_path();
    // The folder beside the program comes first, so a build's own module wins over an installed
    // one. Normalising folds the ".." as text, without looking at the disk.
    return {bin / kModuleFile, (bin / ZARNIVO_VIDEO_MODULE_FROM_BIN / kModuleFile).lexically_normal()};
}

std::unique_ptr<WindowVideoRecorder> LoadVideoRecorder(const std::vector<std::filesystem::path>& candidates,
                                                       const FfmpegVideoRecorder::Config& config) {
    std::error_code ec;
    for (const std::filesystem::path& file : candidates) {
        // The error code keeps a missing or unreadable path from throwing; it just counts as not
        // found.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // Kept open for the rest of the process: the recorder's code is in it.
        void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = ::dlerror();
            Log::Warning(std::string("gameplay videos cannot be recorded: ") + (why ? why : file.string()));
            return nullptr;
        }
        using Make = WindowVideoRecorder* (*)(const FfmpegVideoRecorder::Config*);
        // Looked up by its plain name, so the module must export it with C linkage and this exact
        // signature.
        const auto make = reinterpret_cast<Make>(::dlsym(module, "zarnivo_make_video_recorder"));
        if (!make) {
            Log::Warning("gameplay videos cannot be recorded: " + file.string() + " is not the video module");
            ::dlclose(module);
            return nullptr;
        }
        // The caller owns the recorder from here on.
        return std::unique_ptr<WindowVideoRecorder>(make(&config));
    }
    std::string looked;
    for (const std::filesystem::path& file : candidates) looked += (looked.empty() ? "" : ", ") + file.string();
    Log::Warning("gameplay videos cannot be recorded: no video module (looked for " + looked + ")");
    return nullptr;
}

} // namespace zarnivo
