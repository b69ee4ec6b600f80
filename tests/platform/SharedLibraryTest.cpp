#include "platform/CurlLibrary.h"
#include "platform/OpenAlLibrary.h"
#include "platform/SdlLibrary.h"
#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

using TableLoader = std::function<bool(const std::string& soname, std::string& error)>;

struct Library {
    const char* soname;
    TableLoader load;
};

const Library kLibraries[] = {
    {SdlLibrary::kSoname,
     [](const std::string& s, std::string& e) { return SdlLibrary::Load(s, e) != nullptr; }},
    {OpenAlLibrary::kSoname,
     [](const std::string& s, std::string& e) { return OpenAlLibrary::Load(s, e) != nullptr; }},
    {CurlLibrary::kSoname,
     [](const std::string& s, std::string& e) { return CurlLibrary::Load(s, e) != nullptr; }},
};

// Every function the game calls is in the library it opens: a misspelt or too new one would
// only show once a window, a sound device or an HTTP client is set up.
TEST(SharedLibrary, EveryTableLoadsFromItsLibrary) {
    for (const Library& library : kLibraries) {
        std::string error;
        EXPECT_TRUE(library.load(library.soname, error)) << library.soname << ": " << error;
        EXPECT_EQ(error, "") << library.soname;
    }
}

// A library that is not there, or one without a function the game needs, gives no table and
// a reason naming what is missing.
TEST(SharedLibrary, AMissingLibraryOrFunctionIsNamed) {
    for (const Library& library : kLibraries) {
        std::string error;
        EXPECT_FALSE(library.load("libzarnivo-missing.so.0", error)) << library.soname;
        EXPECT_EQ(error.rfind("libzarnivo-missing.so.0 cannot be loaded: ", 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(SdlLibrary::Load(OpenAlLibrary::kSoname, error));
    EXPECT_EQ(error, std::string(OpenAlLibrary::kSoname) + " has no function SDL_InitSubSystem");
    EXPECT_FALSE(CurlLibrary::Load(SdlLibrary::kSoname, error));
    EXPECT_EQ(error, std::string(SdlLibrary::kSoname) + " has no function curl_global_init");
}

// Launches that open no window, sound device or HTTP client load none of their libraries,
// not even on the way out.
TEST(SharedLibrary, HeadlessLaunchesLoadNoneOfThem) {
    const TempDir dir;
    for (const std::string& args :
         {std::string("--version"),
          "--headless --autoplay --seed 1 --seconds 3 --prefs " + dir.File("save.db")}) {
        SCOPED_TRACE(args);
        const std::filesystem::path log = dir.path() / "loader";
        std::filesystem::remove_all(log);
        std::filesystem::create_directory(log);
        // The dynamic loader writes every library it loads, at start or later, to ld.<pid>.
        const ProcessResult run = RunCommand("LD_DEBUG=files LD_DEBUG_OUTPUT=" + (log / "ld").string() + " " +
                                             ZARNIVO_BINARY + " " + args + " 2>/dev/null");
        ASSERT_EQ(run.exitCode, 0);
        std::string loaded;
        for (const auto& file : std::filesystem::directory_iterator(log)) {
            std::ifstream in(file.path());
            loaded.append(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_NE(loaded.find("libsqlite3.so"), std::string::npos) << "the loader wrote nothing";
        for (const char* soname : {SdlLibrary::kSoname, OpenAlLibrary::kSoname, CurlLibrary::kSoname})
            EXPECT_EQ(loaded.find(soname), std::string::npos) << soname << " was loaded";
    }
}

} // namespace
} // namespace zarnivo
