/*
 * Checks that a settings file is laid over an existing GameSettings: keys that are present replace
 * values, absent ones leave them alone, and a file with a fault changes nothing. Each test writes
 * its text through the fixture, loads it and looks at both the settings and the error. The error
 * must name the file and the fault, yet stay short and not give away key values. One test loads
 * the shipped file instead, to hold it against the built-in values.
 */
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
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned. Opening it also empties the file, which lets loops write
        // one case after another.
        std::ofstream(path) << text;
        return path;
    }

    TempDir dir;
    // Members are initialised in the order they are declared, so dir must stay above path, which
    // is built from it.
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
adsInterstitialAndroid = "ia"
adsInterstitialIOS = "ii"
adsRewardAndroid = "ra"
adsRewardIOS = "ri"
adsLoadMilliseconds = 0
adsWatchSeconds = 30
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
    // Joining the four texts in a fixed order checks them at once: ia, ii, ra and ri give
    // iaiirari, and two swapped values would give another text.
    EXPECT_EQ(settings.adsInterstitialAndroid + settings.adsInterstitialIOS + settings.adsRewardAndroid +
                  settings.adsRewardIOS,
              "iaiirari");
    // Zero is the lowest value allowed for this key, so it must be taken as a value and not as an
    // absent key.
    EXPECT_EQ(settings.adsLoadMilliseconds, 0);
    EXPECT_EQ(settings.adsWatchSeconds, 30);
}

TEST_F(SettingsFileTest, AbsentKeysKeepTheirValues) {
    GameSettings settings;
    // This differs from what the file says nothing about, so it would be lost if Load started from
    // fresh settings instead of the ones passed in.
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
    GameSettings settings;
    // Each text is spoilt first, so a key missing from the shipped file would stay "changed" and
    // fail below. A new setting is covered only when it is added both here and to the comparisons.
    for (std::string* text : {&settings.cipherKey, &settings.deviceIdKey, &settings.scoreServiceUrl,
                              &settings.assetServerUrl, &settings.roomServiceHost, &settings.privacyPolicyUrl,
                              &settings.storePageUrl})
        *text = "changed";
    settings.roomServicePort = 1;
    std::string error;
    // The path is joined to the macro as adjacent string literals, so ZARNIVO_SOURCE_DIR must be
    // defined as a quoted string. A successful load also shows that the shipped values pass the
    // loader's own checks.
    ASSERT_TRUE(SettingsFile::Load(ZARNIVO_SOURCE_DIR "/data/settings.toml", settings, error)) << error;
    const GameSettings builtIn;
    EXPECT_EQ(settings.cipherKey, builtIn.cipherKey);
    EXPECT_EQ(settings.deviceIdKey, builtIn.deviceIdKey);
    EXPECT_EQ(settings.scoreServiceUrl, builtIn.scoreServiceUrl);
    EXPECT_EQ(settings.assetServerUrl, builtIn.assetServerUrl);
    EXPECT_EQ(settings.roomServiceHost, builtIn.roomServiceHost);
    EXPECT_EQ(settings.roomServicePort, builtIn.roomServicePort);
    EXPECT_EQ(settings.privacyPolicyUrl, builtIn.privacyPolicyUrl);
    EXPECT_EQ(settings.storePageUrl, builtIn.storePageUrl);
}

TEST_F(SettingsFileTest, FaultsAreReportedByFileAndKeyAndChangeNothing) {
    // Each entry pairs faulty text with a fragment of the expected error. The port 4294975028 is
    // 2^32 + 7732, so cutting it to 32 bits before the range check would turn it into the valid
    // port 7732. In the address with \\n, the file holds an escape that becomes a line break only
    // after parsing, so addresses must be checked in their parsed form.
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
        {"storePageUrl = \"file:///etc/passwd\"", "'storePageUrl' must be an http:// or https:// address"},
        {"privacyPolicyUrl = \"javascript:alert(1)\"",
         "'privacyPolicyUrl' must be an http:// or https:// address"},
        {"scoreServiceUrl = \"http://\"", "'scoreServiceUrl' must be an http:// or https:// address"},
        {"scoreServiceUrl = \"https:///path\"", "'scoreServiceUrl' must be an http:// or https:// address"},
        {"assetServerUrl = \"http://a b/\"", "'assetServerUrl' must be an http:// or https:// address"},
        {"assetServerUrl = \"http://a\\nb/\"", "'assetServerUrl' must be an http:// or https:// address"},
        {"deviceIdKey = \"\"", "'deviceIdKey' must be 1 to 256 characters"},
        {"deviceIdKey = \"a\\u0000b\"", "'deviceIdKey' must not hold control characters"},
        {"adsRewardAndroid = \"\"", "'adsRewardAndroid' must be 1 to 256 characters"},
        {"adsWatchSeconds = 0", "'adsWatchSeconds' must be from 1 to 120"},
        {"adsLoadMilliseconds = 60001", "'adsLoadMilliseconds' must be from 0 to 60000"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        GameSettings settings;
        std::string error;
        EXPECT_FALSE(SettingsFile::Load(Write(std::string("roomServiceHost = \"10.1.1.1\"\n") + line + "\n"),
                                        settings, error));
        EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        // The host is still the built-in one, so settings are stored only once the whole file has
        // been accepted.
        EXPECT_EQ(settings.roomServiceHost, GameSettings().roomServiceHost);
    }

    GameSettings settings;
    std::string error;
    // A file that is not there is a failure with a message, not a silent use of the present
    // values.
    EXPECT_FALSE(SettingsFile::Load(dir.File("missing.toml"), settings, error));
    EXPECT_NE(error.find("missing.toml': cannot be read"), std::string::npos) << error;
}

// A settings file full of one huge address is turned away before it is parsed, and an
// address just under the limit passes.
TEST_F(SettingsFileTest, HugeAddressesAndFilesAreRefused) {
    // The address before the padding has 20 characters, so 20 + 2028 gives exactly 2048.
    const std::string longest = "https://example.org/" + std::string(2048 - 20, 'a');
    // One more character makes 2049 and breaks the length rule. The second text is over 200 KiB
    // and breaks it too, but the error must speak of the file size, which shows that this limit is
    // applied first.
    const std::pair<std::string, const char*> cases[] = {
        {"storePageUrl = \"" + longest + "a\"", "key 'storePageUrl' is longer than 2048 characters"},
        {"storePageUrl = \"" + longest + std::string(200 * 1024, 'a') + "\"", "larger than 64 KiB"},
    };
    for (const auto& [line, message] : cases) {
        GameSettings settings;
        std::string error;
        EXPECT_FALSE(SettingsFile::Load(Write(line), settings, error));
        EXPECT_NE(error.find(message), std::string::npos) << error.substr(0, 200);
        // The limit on the message shows that the oversized value is not quoted back.
        EXPECT_LT(error.size(), 200u);
    }
    GameSettings settings;
    std::string error;
    // An address of exactly 2048 characters is accepted, so the limit is inclusive.
    EXPECT_TRUE(SettingsFile::Load(Write("storePageUrl = \"" + longest + "\""), settings, error)) << error;
    EXPECT_EQ(settings.storePageUrl, longest);
}

TEST_F(SettingsFileTest, CipherKeyMustBeShortAndInTheCipherAlphabet) {
    // The lengths 1 and 64 are both ends of the accepted range; the 65 characters among the
    // rejected keys are the first length beyond it.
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
        "deviceIdKey = \"Secret\"Word",
        "deviceIdKey = \"SecretWord\\u0001\"",
    };
    for (const std::string& line : rejected) {
        SCOPED_TRACE(line);
        GameSettings settings;
        std::string error;
        EXPECT_FALSE(SettingsFile::Load(Write(line + "\n"), settings, error));
        // A rejected key must leave the built-in one in force rather than an empty or partly read
        // one.
        EXPECT_EQ(settings.cipherKey, GameSettings().cipherKey);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        // In a line such as \"Secret\"Word the quote splits the word, so a message that showed
        // only a piece of it would pass the search below. This check on the wording covers such
        // messages.
        EXPECT_EQ(error.find("saw"), std::string::npos) << error;
        // The searched texts come from the rejected lines. Four Q's are enough to catch a message
        // that quotes only part of the 65-character key, and 31337 covers a key given as a number.
        for (const char* secret : {"SecretWord", "QQQQ", "31337"})
            EXPECT_EQ(error.find(secret), std::string::npos) << error;
    }
}

} // namespace
} // namespace zarnivo
