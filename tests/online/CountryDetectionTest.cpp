// Which country the player is grouped under: the language's guess, replaced by the
// country of the device's position when the player allows location, and the settings
// that switch location on for a desktop.

#include "core/SaveFixture.h"
#include "engine/Scene.h"
#include "online/GetCountryPlayer.h"
#include "platform/FakeHttpClient.h"
#include "platform/FakeLocationService.h"
#include "platform/SettingsFile.h"
#include "platform/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace zarnivo {
namespace {

// Puts a region with the short name HN before the country, so a reader that took the first short
// name would answer HN. The status is separate from the country, which lets a refused reply still
// carry one.
std::string Geocoded(const std::string& status, const std::string& country) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse>\n <status>" + status +
           "</status>\n <result>\n  <address_component>\n   <short_name>HN</short_name>\n"
           "   <type>administrative_area_level_1</type>\n  </address_component>\n"
           "  <address_component>\n   <short_name>" +
           country + "</short_name>\n   <type>country</type>\n   <type>political</type>\n"
                     "  </address_component>\n </result>\n</GeocodeResponse>\n";
}

// Each test replaces the platform's HTTP client and location service with members of this fixture,
// then reads the outcome back from the save rather than from the detector.
class CountryDetectionTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Platform::Current().http = &http;
        Platform::Current().location = &location;
        Platform::Current().settings.geocodingServiceUrl = "http://geo.test";
        location.position = {21.0285, 105.8542};
        // The client takes its time from the scene, so ticking the scene also moves reply delays
        // forward.
        http.clock = [this] { return scene_.time().unscaledTime; };
        // Saves are read with the device's key, as after the boot.
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(device.id, Platform::Current().settings.cipherKey);
    }

    // One launch: the detector starts and runs for `seconds`.
    std::string Launch(float seconds = 30.0f) {
        // The default 30 s makes 300 ticks of 0.1 s, enough to outlast the 20 s wait for a
        // position.
        GameObject* object = scene_.CreateObject("ListResources");
        object->AddComponent<GetCountryPlayer>();
        for (int i = 0; i < static_cast<int>(seconds / 0.1f); ++i) {
            // Polls whichever client the platform holds now, because one test swaps in its own.
            Platform::Current().http->Poll();
            scene_.Tick(0.1f);
        }
        // The detector is removed so the next launch begins with a new one, while the scene and
        // its clock carry on.
        scene_.DestroyImmediate(object);
        return SaveLoadData::LoadData("CodeCountry", true);
    }

    Scene scene_{"MainGame"};
    FakeHttpClient http;
    FakeLocationService location;
};

TEST_F(CountryDetectionTest, TheLanguageGuessStandsWithoutLocation) {
    const struct {
        const char* language;
        const char* stored; // nullptr: nothing stored yet
        const char* expected;
    } cases[] = {
        {"Czech", nullptr, "HK"},
        {"Japanese", "Null", "JP"}, // a stored "Null" is guessed again
        {"Klingon", nullptr, "Null"},
        {"Czech", "FR", "FR"}, // a found country is kept
    };
    for (const auto& c : cases) {
        // Without this, the country stored by one row would count as found and be kept by the
        // next.
        SaveLoadData::DeleteVar("CodeCountry");
        if (c.stored) SaveLoadData::SaveData("CodeCountry", c.stored, true);
        device.language = c.language;
        EXPECT_EQ(Launch(), c.expected) << c.language;
    }
    // Checked after the four launches together: with location off, neither the geocoder nor the
    // location service is touched.
    EXPECT_TRUE(http.sent.empty());
    EXPECT_EQ(location.startCount, 0);
}

TEST_F(CountryDetectionTest, TheCountryOfThePositionReplacesTheGuess) {
    location.enabled = true;
    location.initializingChecks = 5;
    device.language = "English";
    // The answer is keyed by a fragment of the address, here the "xml" before the query.
    http.Answer("xml", Geocoded("OK", "VN"));
    // English alone would store US, so VN can only have come from the geocoder.
    EXPECT_EQ(Launch(), "VN");
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(http.sent[0].method, "GET");
    // Latitude comes first, and both numbers are written with seven decimals: 21.0285 becomes
    // 21.0285000.
    EXPECT_EQ(http.sent[0].url, "http://geo.test/maps/api/geocode/xml?latlng=21.0285000,105.8542000&sensor=true");
    EXPECT_EQ(location.stopCount, 1) << "the position is taken once, then the service stops";
}

TEST_F(CountryDetectionTest, AFailedLookupKeepsTheStoredCountry) {
    device.language = "English";
    location.enabled = true;
    struct Case {
        const char* what;
        LocationStatus outcome;
        int initializingChecks;
        FakeHttpReply reply;
    };
    FakeHttpReply refused;
    // The refused reply names VN all the same, so the status must be checked before the country is
    // used.
    refused.body = Geocoded("ZERO_RESULTS", "VN");
    FakeHttpReply down;
    down.error = "connection refused";
    FakeHttpReply noCountry;
    noCountry.body = "<GeocodeResponse><status>OK</status><result></result></GeocodeResponse>";
    // A good reply for the rows where location fails: if the lookup went on regardless, VN would
    // replace US.
    FakeHttpReply fine;
    fine.body = Geocoded("OK", "VN");
    const Case cases[] = {
        {"status not OK", LocationStatus::Running, 0, refused},
        {"transport error", LocationStatus::Running, 0, down},
        {"no country", LocationStatus::Running, 0, noCountry},
        {"location failed", LocationStatus::Failed, 0, fine},
        {"no position in 20 s", LocationStatus::Running, 1000, fine},
    };
    for (const Case& c : cases) {
        SaveLoadData::DeleteVar("CodeCountry");
        // A new client for each row keeps the scripted answers of the rows apart.
        FakeHttpClient geocoder;
        geocoder.Answer("xml", c.reply);
        Platform::Current().http = &geocoder;
        location.outcome = c.outcome;
        location.initializingChecks = c.initializingChecks;
        EXPECT_EQ(Launch(), "US") << c.what;
        // The counts run on across the rows, so starts are compared with stops instead of with a
        // fixed number.
        EXPECT_EQ(location.startCount, location.stopCount) << c.what << ": the service is never left on";
        // The local client dies at the end of this round, so the platform must stop pointing at it
        // first.
        Platform::Current().http = &http;
    }
}

// A desktop switches location on in the settings file, with the position to use.
TEST(LocationSettings, APositionOnTheGlobeSwitchesLocationOn) {
    TempDir dir;
    // The refused rows cover a latitude beyond 90, a longitude beyond -180, a number where a
    // boolean is due, NaN, and an address that is not HTTP. NaN needs its own row because
    // comparing it with either bound is false. In the first row a whole number, 105, is accepted
    // for the longitude.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"locationEnabled = true\nlocationLatitude = 21.03\nlocationLongitude = 105\n", true},
        {"geocodingServiceUrl = \"https://geo.example\"\n", true},
        {"locationLatitude = 95.0\n", false},
        {"locationLongitude = -180.5\n", false},
        {"locationEnabled = 1\n", false},
        {"locationLatitude = nan\n", false},
        {"geocodingServiceUrl = \"file:///etc\"\n", false},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File("settings.toml");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load opens the file. Each round overwrites the previous text.
        std::ofstream(path) << c.text;
        // Fresh settings each round, so values from an earlier row cannot pass for loaded ones.
        GameSettings settings;
        std::string error;
        EXPECT_EQ(SettingsFile::Load(path, settings, error), c.ok) << c.text << error;
        // The row that sets just the service address also loads, but leaves location off and has
        // no position to compare.
        if (c.ok && settings.locationEnabled) {
            EXPECT_DOUBLE_EQ(settings.locationLatitude, 21.03);
            EXPECT_DOUBLE_EQ(settings.locationLongitude, 105.0);
        }
    }
    EXPECT_FALSE(GameSettings{}.locationEnabled) << "off unless the player switches it on";
}

} // namespace
} // namespace zarnivo
