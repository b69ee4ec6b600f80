#include "platform/Log.h"

#include "platform/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace zarnivo {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file takes info and up, each line stamped with its level; it is made with its
// folder, and once closed nothing more reaches it.
TEST(LogTest, TheFileKeepsInfoAndUpWithTheirLevels) {
    TempDir dir;
    const std::string path = dir.File("state/zarnivo/zarnivo.log");
    std::string error;
    ASSERT_TRUE(Log::OpenFile(path, error)) << error;
    Log::Debug("frame timings");
    Log::Info("the game starts");
    Log::Error("the save {cannot} be read"); // braces are text, not a format
    Log::CloseFile();
    Log::Info("after closing");
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.find("frame timings"), std::string::npos);
    EXPECT_NE(text.find("info: the game starts\n"), std::string::npos) << text;
    EXPECT_NE(text.find("error: the save {cannot} be read\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after closing"), std::string::npos);
}

TEST(LogTest, AFileThatCannotBeMadeIsRefused) {
    TempDir dir;
    std::ofstream(dir.File("taken")) << "a file, not a folder";
    std::string error;
    EXPECT_FALSE(Log::OpenFile(dir.File("taken/zarnivo.log"), error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace zarnivo
