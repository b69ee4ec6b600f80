#include "platform/SettingsFile.h"

#include "platform/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace zarnivo {
namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& text) {
        std::ofstream(path) << text;
        return path;
    }

    TempDir dir;
    const std::string path = dir.File("settings.toml");
};

TEST_F(SettingsFileTest, EveryKeyIsRead) {
    GameSettings settings;
    std::string error;
    ASSERT_TRUE(SettingsFile::Load(Write(R"(
cipherKey = "a,-./;Z9"
scoreServiceUrl = "https://scores.example/"
assetServerUrl = "https://assets.example"
roomServiceHost = "rooms.example"
roomServicePort = 9100
privacyPolicyUrl = "https://example/privacy"
storePageUrl = "https://example/store"
)"),
                                   settings, error))
        << error;
    EXPECT_EQ(settings.cipherKey, "a,-./;Z9");
    EXPECT_EQ(settings.scoreServiceUrl, "https://scores.example/");
    EXPECT_EQ(settings.assetServerUrl, "https://assets.example");
    EXPECT_EQ(settings.roomServiceHost, "rooms.example");
    EXPECT_EQ(settings.roomServicePort, 9100);
    EXPECT_EQ(settings.privacyPolicyUrl, "https://example/privacy");
    EXPECT_EQ(settings.storePageUrl, "https://example/store");
}

TEST_F(SettingsFileTest, AbsentKeysKeepTheirValues) {
    GameSettings settings;
    settings.scoreServiceUrl = "http://10.0.0.5/";
    std::string error;
    ASSERT_TRUE(SettingsFile::Load(Write("# only the port\nroomServicePort = 9000\n"), settings, error))
        << error;
    EXPECT_EQ(settings.roomServicePort, 9000);
    EXPECT_EQ(settings.scoreServiceUrl, "http://10.0.0.5/");
    EXPECT_EQ(settings.cipherKey, GameSettings().cipherKey);
}

// The shipped file documents the built-in values: loading it over changed settings must
// bring every one of them back.
TEST_F(SettingsFileTest, ShippedFileHoldsTheBuiltInValues) {
    GameSettings settings{"Other", "a", "b", "c", 1, "d", "e"};
    std::string error;
    ASSERT_TRUE(SettingsFile::Load(ZARNIVO_SOURCE_DIR "/data/settings.toml", settings, error)) << error;
    const GameSettings builtIn;
    EXPECT_EQ(settings.cipherKey, builtIn.cipherKey);
    EXPECT_EQ(settings.scoreServiceUrl, builtIn.scoreServiceUrl);
    EXPECT_EQ(settings.assetServerUrl, builtIn.assetServerUrl);
    EXPECT_EQ(settings.roomServiceHost, builtIn.roomServiceHost);
    EXPECT_EQ(settings.roomServicePort, builtIn.roomServicePort);
    EXPECT_EQ(settings.privacyPolicyUrl, builtIn.privacyPolicyUrl);
    EXPECT_EQ(settings.storePageUrl, builtIn.storePageUrl);
}

TEST_F(SettingsFileTest, FaultsAreReportedByFileAndKeyAndChangeNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"colour = \"red\"", "unknown key 'colour'"},
        {"[roomService]\nport = 1", "unknown key 'roomService'"},
        {"roomServicePort = \"8732\"", "'roomServicePort' must be an integer"},
        {"roomServicePort = 8732.0", "'roomServicePort' must be an integer"},
        {"roomServicePort = 0", "'roomServicePort' must be from 1 to 65535"},
        {"roomServicePort = 4294975028", "'roomServicePort' must be from 1 to 65535"},
        {"scoreServiceUrl = 5", "'scoreServiceUrl' must be a text"},
        {"storePageUrl = [\"http://a\"]", "'storePageUrl' must be a text"},
        {"assetServerUrl = \"http://a\" junk", "line 2"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        GameSettings settings;
        std::string error;
        EXPECT_FALSE(SettingsFile::Load(Write(std::string("roomServiceHost = \"10.1.1.1\"\n") + line + "\n"),
                                        settings, error));
        EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_EQ(settings.roomServiceHost, GameSettings().roomServiceHost);
    }

    GameSettings settings;
    std::string error;
    EXPECT_FALSE(SettingsFile::Load(dir.File("missing.toml"), settings, error));
    EXPECT_NE(error.find("missing.toml': cannot be read"), std::string::npos) << error;
}

TEST_F(SettingsFileTest, CipherKeyMustBeShortAndInTheCipherAlphabet) {
    for (const std::string& key : {std::string("k"), std::string("Zv7Kq2"), std::string(64, 'K')}) {
        GameSettings settings;
        std::string error;
        EXPECT_TRUE(SettingsFile::Load(Write("cipherKey = \"" + key + "\""), settings, error)) << error;
        EXPECT_EQ(settings.cipherKey, key);
    }

    // Each rejected key is written so that it cannot appear in a message by chance.
    const std::string rejected[] = {
        "cipherKey = \"\"",
        "cipherKey = \"Secret Word\"",
        "cipherKey = \"SecretWord:9\"",
        "cipherKey = \"SecretWord_9\"",
        "cipherKey = \"SecretWordé\"",
        "cipherKey = \"" + std::string(65, 'Q') + "\"",
        "cipherKey = 31337",
        "cipherKey = \"SecretWord\\q\"",
        "cipherKey = \"Secret\"Word",
    };
    for (const std::string& line : rejected) {
        SCOPED_TRACE(line);
        GameSettings settings;
        std::string error;
        EXPECT_FALSE(SettingsFile::Load(Write(line + "\n"), settings, error));
        EXPECT_EQ(settings.cipherKey, GameSettings().cipherKey);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(error.find("saw"), std::string::npos) << error;
        for (const char* secret : {"SecretWord", "QQQQ", "31337"})
            EXPECT_EQ(error.find(secret), std::string::npos) << error;
    }
}

} // namespace
} // namespace zarnivo
