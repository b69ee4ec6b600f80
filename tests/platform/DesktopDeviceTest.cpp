/*
 * Checks what the desktop build reports about its machine (language, unique identifier, local
 * time) and which addresses it passes to the opener. The tests use the process environment and
 * files on disk, so ScopedEnvironment limits variable changes to one scope and TempDir supplies
 * folders where files matter. A DesktopDevice is built from a save path plus optional overrides
 * and identity sources; the identifier tests compare the returned value with what lies beside the
 * save. Variables are changed before the device is asked, and a changed TZ also needs tzset()
 * before it counts.
 */
#include "platform/DesktopDevice.h"

#include "platform/TempDir.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <stdlib.h>
#include <string>
#include <thread>
#include <vector>

namespace zarnivo {
namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) Put(name, value);
    }
    void Set(const std::string& name, std::optional<std::string> value) {
        // Only the first Set of a name records the old value; a second Set would otherwise save
        // the test's own value and restore that.
        if (!saved_.count(name)) {
            const char* old = getenv(name.c_str());
            // The text is copied because the pointer from getenv may stop being valid once the
            // variable changes. An empty optional means the variable was not set, so restoring
            // removes it.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        Put(name, value);
    }

private:
    // Keeps "set to an empty string" apart from "not set": the first goes through setenv, the
    // second through unsetenv. The language test depends on the difference.
    static void Put(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

// A missing file or a folder gives an empty string instead of an error, so callers can compare
// before and after without checking what the path is.
std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(DesktopDeviceTest, LocaleGivesTheEnglishNameOfItsLanguage) {
    // Encoding and modifier suffixes do not count, nor does letter case. The region matters for
    // Chinese: TW and HK give traditional, CN and SG simplified, and a bare "zh" neither. An empty
    // locale means English, while an unlisted language gives "Unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "Russian"},
        {"cs_CZ", "Czech"},
        {"de_DE@euro", "German"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"sr_RS@latin", "Serbo-Croatian"},
        {"hr_HR.UTF-8", "Serbo-Croatian"},
        {"EN_us", "English"},
        {"zh_TW", "Chinese (traditional)"},
        {"zh_HK.UTF-8", "Chinese (traditional)"},
        {"zh_CN.UTF-8", "Chinese (simplified)"},
        {"zh_SG", "Chinese (simplified)"},
        {"zh", "Chinese"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"xx_YY", "Unknown"},
        {"fil_PH", "Unknown"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(DesktopDevice::LanguageFromLocale(locale), language) << locale;
}

TEST(DesktopDeviceTest, LanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        std::optional<std::string> lcAll, lcMessages, lang;
        const char* language;
    };
    // Order of precedence is LC_ALL, LC_MESSAGES, LANG. In the fourth row the first two are set
    // but empty, so they are passed over and fr_FR.UTF-8 from LANG decides: French.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "ru_RU.UTF-8", "Russian"},
        {"cs_CZ.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8", "Czech"},
        {std::nullopt, "de_DE.UTF-8", "ru_RU.UTF-8", "German"},
        {"", "", "fr_FR.UTF-8", "French"},
        {std::nullopt, std::nullopt, std::nullopt, "English"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // Created anew in each round so the old values are back before the next row. Setting an
        // empty optional also clears whatever the host has in that variable.
        ScopedEnvironment environment;
        environment.Set("LC_ALL", c.lcAll);
        environment.Set("LC_MESSAGES", c.lcMessages);
        environment.Set("LANG", c.lang);
        EXPECT_EQ(DesktopDevice(dir.File("save.db")).systemLanguage(), c.language)
            << c.lcAll.value_or("-") << " " << c.lcMessages.value_or("-") << " " << c.lang.value_or("-");
    }

    ScopedEnvironment environment;
    environment.Set("LC_ALL", "ru_RU.UTF-8");
    DesktopDevice::Overrides overrides;
    // The override has to win even though LC_ALL names another language.
    overrides.language = "Czech";
    EXPECT_EQ(DesktopDevice(dir.File("save.db"), overrides).systemLanguage(), "Czech");
}

// Where the machine has no id of its own, the identifier is made at the first launch and
// kept beside the save.
TEST(DesktopDeviceTest, WithoutAMachineIdTheIdentifierIsMadeOnceAndKept) {
    TempDir dir, otherDir;
    // The only listed source does not exist, which forces the path where an identifier is
    // generated.
    const DesktopDevice::IdentitySources noMachineId{{dir.File("no-machine-id")}, "key"};
    const std::string id = DesktopDevice(dir.File("save.db"), {}, noMachineId).deviceUniqueIdentifier();
    // 32 hexadecimal digits are 128 bits, the same form the hashed machine id has.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(ReadFirstLine(dir.path() / DesktopDevice::kIdFileName), id);

    // A second device on the same save must read the kept file rather than generate again, and
    // repeated calls on it must agree.
    DesktopDevice later(dir.File("save.db"), {}, noMachineId);
    EXPECT_EQ(later.deviceUniqueIdentifier(), id);
    EXPECT_EQ(later.deviceUniqueIdentifier(), id);
    EXPECT_NE(DesktopDevice(otherDir.File("save.db"), {}, noMachineId).deviceUniqueIdentifier(), id);
}

TEST(DesktopDeviceTest, MachineIdIsHashedWithTheGamesKey) {
    // HMAC-SHA-256 of a published test message, cut to 128 bits.
    EXPECT_EQ(DesktopDevice::HashMachineId("The quick brown fox jumps over the lazy dog", "key"),
              "f7bc83f430538424b13298e6aa6fb143");

    TempDir dir, otherDir;
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // device reads it. The newline must not reach the hash, as the expected value is computed
    // without it.
    std::ofstream(dir.File("machine-id")) << machineId << "\n";
    // Sources are tried in turn: the first path is missing, so the second one supplies the id.
    const DesktopDevice::IdentitySources sources{{dir.File("missing"), dir.File("machine-id")}, "game key"};
    const std::string id = DesktopDevice(dir.File("save.db"), {}, sources).deviceUniqueIdentifier();
    EXPECT_EQ(id, DesktopDevice::HashMachineId(machineId, "game key"));
    EXPECT_NE(id.substr(0, 5), machineId.substr(0, 5));
    // Nothing is written: the identifier is the machine's, whatever happens to the game's files.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / DesktopDevice::kIdFileName));
    // Another save folder gives the same identifier, because it depends on the machine id and the
    // key alone; the next check changes just the key and expects a different result.
    EXPECT_EQ(DesktopDevice(otherDir.File("save.db"), {}, sources).deviceUniqueIdentifier(), id);
    EXPECT_NE(DesktopDevice(dir.File("save.db"), {}, {{dir.File("machine-id")}, "other key"})
                  .deviceUniqueIdentifier(),
              id);
}

// What lies beside the save decides first, so saves made with an identifier file stay
// readable; whatever cannot serve as one is left as it was and reported.
TEST(DesktopDeviceTest, TheIdentifierFileBesideTheSaveComesFirst) {
    const std::string kept = "fedcba9876543210fedcba9876543210";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        bool machineId;
        std::string id; // empty: the machine's
        // Text the note must contain; an empty string means there must be no note at all.
        const char* note;
    };
    // "fedcba98765" has 11 digits instead of 32 and "zz" is not hexadecimal, so neither can serve
    // as an identifier.
    const Case cases[] = {
        {"a kept file", [&](const auto& p) { std::ofstream(p) << kept << "\n"; }, true, kept, ""},
        {"no file", [](const auto&) {}, true, "", "there is no identifier file"},
        {"a damaged file", [](const auto& p) { std::ofstream(p) << "fedcba98765\n"; }, true, "", "is damaged"},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, true, "", "is a folder"},
        {"a damaged file and no machine id", [](const auto& p) { std::ofstream(p) << "zz\n"; }, false, "new",
         "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto idFile = dir.path() / DesktopDevice::kIdFileName;
        std::ofstream(dir.File("machine-id")) << "0123456789abcdef0123456789abcdef\n";
        c.make(idFile);
        // Taken before the device runs, to show afterwards that a damaged file kept its content.
        // For a missing file or a folder it is empty.
        const std::string before = ReadFirstLine(idFile);
        DesktopDevice device(dir.File("save.db"), {},
                             {{c.machineId ? dir.File("machine-id") : dir.File("none")}, "k"});
        const std::string id = device.deviceUniqueIdentifier();
        if (c.id.empty()) {
            EXPECT_EQ(id, DesktopDevice::HashMachineId("0123456789abcdef0123456789abcdef", "k"));
            EXPECT_EQ(ReadFirstLine(idFile), before);
        } else if (c.id == "new") {
            // The damaged file is moved aside, never overwritten.
            EXPECT_EQ(ReadFirstLine(idFile), id);
            EXPECT_EQ(ReadFirstLine(dir.path() / (std::string(DesktopDevice::kIdFileName) + ".damaged")), before);
        } else {
            EXPECT_EQ(id, c.id);
        }
        // Searching for an empty string succeeds in any text, so this check proves nothing for a
        // row without a note; the exact comparison below covers that row.
        EXPECT_NE(device.identifierNote().find(c.note), std::string::npos) << device.identifierNote();
        if (!*c.note) {
            EXPECT_EQ(device.identifierNote(), "");
        }
    }
}

TEST(DesktopDeviceTest, OverriddenIdentifierIsNotWritten) {
    TempDir dir;
    DesktopDevice::Overrides overrides;
    overrides.deviceId = "TestDevice42";
    // An override is returned as given, without having to be 32 hexadecimal digits. The folder
    // stays empty, so no identifier file was made either.
    EXPECT_EQ(DesktopDevice(dir.File("save.db"), overrides).deviceUniqueIdentifier(), "TestDevice42");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(DesktopDeviceTest, LocalNowIsTheCalendarTimeOfTheLocalZone) {
    {
        ScopedEnvironment environment;
        environment.Set("TZ", "ZZZ-3"); // three hours east of UTC, needs no zone database
        // Makes libc take over the new TZ value before local time is asked for.
        tzset();
        DesktopDevice device("save.db");
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::time_t before = std::time(nullptr);
            LocalDateTime now = device.localNow();
            if (std::time(nullptr) != before) continue; // a second ticked over: ask again
            // Adding 10800 seconds and reading the result as UTC gives the wall clock of a zone
            // three hours east, without using the local time conversion under test.
            std::time_t shifted = before + 3 * 3600;
            std::tm expected{};
            gmtime_r(&shifted, &expected);
            // tm_year counts from 1900 and tm_mon from 0: December 2026 is stored as 126 and 11.
            EXPECT_EQ(now, (LocalDateTime{expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday,
                                          expected.tm_hour, expected.tm_min, expected.tm_sec}));
            break;
        }
    }
    // Runs after the inner scope has put TZ back, so later tests see the host's zone again.
    tzset();
}

// The opener is replaced by a script that records how many arguments it got and what they
// were, so the test sees exactly what the desktop would be handed.
TEST(DesktopDeviceTest, OnlyWebAddressesAreOpenedEachAsOneArgument) {
    TempDir dir;
    const std::string record = dir.File("opened.txt");
    std::filesystem::create_directory(dir.path() / "bin");
    const std::filesystem::path opener = dir.path() / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << record << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ScopedEnvironment environment;
    // The script's folder comes first, so it is found ahead of an installed xdg-open.
    environment.Set("PATH", (dir.path() / "bin").string() + ":" + getenv("PATH"));

    DesktopDevice device(dir.File("save.db"));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/",
                                "httpx://a", "http:/example.org", "http://", "", "xdg-open"})
        device.OpenURL(refused);
    // A shell would split this at the space and semicolon, run touch and expand $(id). Passed as
    // one argument it arrives unchanged and no "pwned" file appears.
    const std::string tricky = "https://example.org/a b?x=1;touch '" + dir.File("pwned") + "'&y=$(id)";
    device.OpenURL(tricky);
    device.OpenURL("HTTP://EXAMPLE.ORG/");

    // The two openers may finish in either order, so the lines are compared without regard to
    // order, but duplicates still count.
    std::multiset<std::string> lines;
    // Waits up to 5 seconds (500 times 10 ms) for the scripts to write. Each round reads the
    // record from its start, hence the clear.
    for (int wait = 0; wait < 500 && lines.size() < 2; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        lines.clear();
        for (std::string line; std::getline(in, line);) lines.insert(line);
    }
    EXPECT_EQ(lines, (std::multiset<std::string>{"1|" + tricky, "1|HTTP://EXAMPLE.ORG/"}));
    EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

} // namespace
} // namespace zarnivo
