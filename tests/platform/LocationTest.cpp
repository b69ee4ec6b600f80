/*
 * Checks the path from a position to a country code: GeocodingUrl builds the request, an HTTP
 * client fetches the reply and ReadGeocodingCountry picks the two-letter code from its XML. Small
 * builders nest components in results and results in a reply, so each case states only what
 * differs. The last test stands apart: it takes DesktopLocationService through Start to Running or
 * Failed, and through Stop back to Stopped.
 */
#include "platform/CurlHttpClient.h"
#include "platform/DesktopLocationService.h"
#include "platform/GeocodingReply.h"
#include "platform/HttpTestServer.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>

namespace zarnivo {
namespace {

// The long name differs from the short one, so a reader that takes the wrong element is caught.
// The second type makes it look for its type among several.
std::string Component(const std::string& shortName, const std::string& type) {
    return "  <address_component>\n   <long_name>" + shortName + " long</long_name>\n   <short_name>" +
           shortName + "</short_name>\n   <type>" + type +
           "</type>\n   <type>political</type>\n  </address_component>\n";
}

std::string Reply(const std::string& status, const std::string& results) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse>\n <status>" + status +
           "</status>\n" + results + "</GeocodeResponse>\n";
}

std::string Result(const std::string& components) {
    return " <result>\n  <type>street_address</type>\n  <formatted_address>somewhere</formatted_address>\n" +
           components +
           "  <geometry><location><lat>21.02</lat><lng>105.85</lng></location></geometry>\n </result>\n";
}

// The right answer is VN: the country comes last in the first result, after two other areas, and
// the FR of the second result must be ignored.
const std::string kHanoi =
    Reply("OK", Result(Component("Hoàn Kiếm", "administrative_area_level_2") +
                       Component("Hà Nội", "administrative_area_level_1") + Component("VN", "country")) +
                    Result(Component("FR", "country")));

TEST(GeocodingReply, CountryOfTheFirstResult) {
    const struct {
        const char* what;
        std::string xml;
        std::optional<std::string> code;
    } cases[] = {
        {"a street in Hanoi", kHanoi, "VN"},
        {"status not OK", Reply("ZERO_RESULTS", ""), std::nullopt},
        {"refused with a result", Reply("OVER_QUERY_LIMIT", Result(Component("VN", "country"))),
         std::nullopt},
        {"not XML", "<GeocodeResponse><status>OK", std::nullopt},
        {"empty", "", std::nullopt},
        {"no country", Reply("OK", Result(Component("Hà Nội", "locality"))), std::nullopt},
        {"country only in the second result",
         Reply("OK", Result(Component("Hà Nội", "locality")) + Result(Component("VN", "country"))),
         std::nullopt},
        {"a country without its own short name takes no other",
         Reply("OK", Result(Component("HN", "locality") +
                            "  <address_component><long_name>Vietnam</long_name><type>country</type>"
                            "</address_component>\n")),
         std::nullopt},
        {"not a two-letter code", Reply("OK", Result(Component("Viet Nam", "country"))), std::nullopt},
        {"spaces around the texts", Reply(" OK\n", Result(Component(" CZ\n", "country"))), "CZ"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadGeocodingCountry(c.xml), c.code) << c.what;
}

TEST(GeocodingReply, RequestAddress) {
    // A base address may end in a slash or not; one slash joins the path either way. Coordinates
    // carry seven decimals, so 21.0285 becomes 21.0285000.
    EXPECT_EQ(GeocodingUrl("https://maps.example.test/", 21.0285, 105.8542),
              "https://maps.example.test/maps/api/geocode/xml?latlng=21.0285000,105.8542000&sensor=true");
    EXPECT_EQ(GeocodingUrl("http://127.0.0.1:9", -33.8688, -0.5),
              "http://127.0.0.1:9/maps/api/geocode/xml?latlng=-33.8688000,-0.5000000&sensor=true");
}

TEST(GeocodingReply, AskedOfALocalGeocoder) {
    // Another target gets a 404 with an empty body, and an empty text reads as no country, so a
    // wrong address cannot end in VN.
    HttpTestServer geocoder([](const HttpTestServer::Request& r) {
        return r.target == "/maps/api/geocode/xml?latlng=21.0285000,105.8542000&sensor=true"
                   ? HttpTestServer::Reply(200, kHanoi)
                   : HttpTestServer::Reply(404, "");
    });
    CurlHttpClient http;
    const HttpHandle get = http.GetText(GeocodingUrl(geocoder.url("/"), 21.0285, 105.8542));
    // Polls until the transfer is done, but gives up after 5000 rounds with a pause of 1 ms each,
    // about five seconds or more.
    for (int i = 0; i < 5000 && !get->done; ++i) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(get->ok) << get->error;
    EXPECT_EQ(ReadGeocodingCountry(get->body), "VN");
}

TEST(DesktopLocationService, OffUnlessAPositionIsConfigured) {
    DesktopLocationService off(std::nullopt);
    EXPECT_FALSE(off.isEnabledByUser());
    off.Start();
    EXPECT_EQ(off.status(), LocationStatus::Failed);

    // NaN answers false to both < and >, so a range check that only looks for values outside the
    // limits would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        GeoPosition position;
        LocationStatus status;
    } cases[] = {
        {{21.0285, 105.8542}, LocationStatus::Running},
        {{-90, 180}, LocationStatus::Running},
        {{90.5, 0}, LocationStatus::Failed},
        {{0, -181}, LocationStatus::Failed},
        {{nan, 0}, LocationStatus::Failed},
    };
    for (const auto& c : cases) {
        DesktopLocationService on(c.position);
        // Being enabled only means that a position is configured: a latitude of 90.5 counts too,
        // and its range is judged at Start.
        EXPECT_TRUE(on.isEnabledByUser());
        EXPECT_EQ(on.status(), LocationStatus::Stopped);
        on.Start();
        EXPECT_EQ(on.status(), c.status) << c.position.latitude << "," << c.position.longitude;
        if (c.status == LocationStatus::Running) {
            EXPECT_EQ(on.lastPosition().latitude, c.position.latitude);
            EXPECT_EQ(on.lastPosition().longitude, c.position.longitude);
        }
        // Stop clears a failure as well as a run.
        on.Stop();
        EXPECT_EQ(on.status(), LocationStatus::Stopped);
    }
}

} // namespace
} // namespace zarnivo
