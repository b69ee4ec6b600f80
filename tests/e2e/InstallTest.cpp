#include "app/VideoModule.h"
#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace zarnivo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppId = "org.zarnivo.Zarnivo";

std::string Quote(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The build tree the game was built in: the nearest folder above it with a CMake cache.
fs::path BuildTree() {
    for (fs::path dir = fs::path(ZARNIVO_BINARY).parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path())
        if (fs::exists(dir / "CMakeCache.txt")) return dir;
    return {};
}

// A value from the build's CMake cache; `fallback` when it is not set there.
std::string CacheValue(const fs::path& build, const std::string& name, const std::string& fallback) {
    std::ifstream cache(build / "CMakeCache.txt");
    for (std::string line; std::getline(cache, line);)
        if (line.rfind(name + ":", 0) == 0) {
            const std::string value = line.substr(line.find('=') + 1);
            return value.empty() ? fallback : value;
        }
    return fallback;
}

// Width and height from a PNG's header chunk; zero when the file is not a PNG.
std::array<std::uint32_t, 2> PngSize(const fs::path& file) {
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    const auto be32 = [&](int at) {
        return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
               std::uint32_t{head[at + 2]} << 8 | std::uint32_t{head[at + 3]};
    };
    return {be32(16), be32(20)};
}

// Installs the build into a fresh prefix, then moves that prefix elsewhere, as an unpacked
// or copied install would be: nothing may depend on the prefix it was installed to.
class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path build = BuildTree();
        ASSERT_FALSE(build.empty()) << "no build tree above " << ZARNIVO_BINARY;
        const fs::path first = dir.path() / "first";
        const ProcessResult r = RunCommand("env -u DESTDIR cmake --install " + Quote(build) + " --prefix " +
                                           Quote(first) + " 2>&1");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        fs::rename(first, prefix);
        // Where this build installs the program and its data (a packager may move both).
        program = prefix / CacheValue(build, "CMAKE_INSTALL_BINDIR", "bin") / "zarnivo";
        data = prefix / CacheValue(build, "ZARNIVO_INSTALL_DATADIR", "share/zarnivo");
    }

    // Boots the installed game headless from a folder of its own, output and errors together.
    ProcessResult Boot(const std::string& extra = "") {
        return RunCommand("cd " + Quote(dir.path()) + " && " + Quote(program) + " --headless --prefs " +
                          Quote(dir.path() / "save.db") + " --state " + extra + " 2>&1");
    }

    TempDir dir;
    fs::path prefix = dir.path() / "moved";
    fs::path program, data;
};

TEST_F(Installed, BootsOnTheDataInstalledBesideIt) {
    ProcessResult r = Boot();
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(LastLine(r.out).rfind("{\"", 0), 0u) << r.out; // the state record

    // With part of the installed data gone the game must fail on it, not quietly load
    // another copy (the source tree's, or the one of the prefix it was configured for).
    ASSERT_TRUE(fs::is_directory(data / "sounds"));
    fs::remove_all(data / "sounds");
    r = Boot();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find((data / "sounds").string()), std::string::npos) << r.out;

    // --data still wins over what is installed.
    r = Boot("--data " + Quote(fs::path(ZARNIVO_SOURCE_DIR) / "data"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// The installed game finds its video module where the install put it, relative to itself,
// and the module loads there.
TEST_F(Installed, FindsAndLoadsItsVideoModule) {
    FfmpegVideoRecorder::Config config;
    config.folder = (dir.path() / "videos").string();
    const std::vector<fs::path> candidates = VideoModuleCandidates(program);
    const fs::path module = prefix / CacheValue(BuildTree(), "CMAKE_INSTALL_LIBDIR", "lib") / "zarnivo/zarnivo_video.so";
    ASSERT_TRUE(fs::is_regular_file(module));
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), module), candidates.end());
    EXPECT_NE(LoadVideoRecorder(candidates, config), nullptr);
}

TEST_F(Installed, DesktopFilesPassTheirValidators) {
    const fs::path share = prefix / "share";
    const fs::path desktop = share / "applications" / (std::string(kAppId) + ".desktop");
    const fs::path metainfo = share / "metainfo" / (std::string(kAppId) + ".metainfo.xml");
    const fs::path manual = share / "man" / "man6" / "zarnivo.6";
    for (const std::string& check : {
             "desktop-file-validate " + Quote(desktop),
             "appstreamcli validate --no-net " + Quote(metainfo),
             // The whole tree: the metainfo's launchable names the installed desktop entry.
             "appstreamcli validate-tree --no-net " + Quote(prefix),
             // groff exits 0 on warnings; any line it prints is one.
             "test -z \"$(groff -man -ww -z " + Quote(manual) + " 2>&1)\"",
         }) {
        const ProcessResult r = RunCommand(check + " 2>&1");
        EXPECT_EQ(r.exitCode, 0) << check << "\n" << r.out;
    }
    EXPECT_TRUE(fs::exists(prefix / "share" / "doc" / "zarnivo" / "LICENSE"));

    // The icon the desktop entry names is there at every size the theme looks in.
    std::string icon;
    std::ifstream entry(desktop);
    for (std::string line; std::getline(entry, line);)
        if (line.rfind("Icon=", 0) == 0) icon = line.substr(5);
    ASSERT_FALSE(icon.empty());
    for (std::uint32_t size : {16u, 32u, 48u, 64u, 128u, 256u, 512u}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path file = share / "icons" / "hicolor" / folder / "apps" / (icon + ".png");
        EXPECT_EQ(PngSize(file), (std::array<std::uint32_t, 2>{size, size})) << file;
    }
}

} // namespace
} // namespace zarnivo
