/*
 * These tests run the task returned by LookUpCountry to its end under a simulated clock and check
 * what it reported, whom it asked and how long it took. The path goes from the location service to
 * a position, then to one geocoder request, then to a callback with the country code. Each row
 * breaks that path at a different point. The location service must be stopped again wherever the
 * path ends.
 */
#include "online/CountryLookup.h"

#include "platform/FakeHttpClient.h"
#include "platform/FakeLocationService.h"

#include <gtest/gtest.h>
#include <optional>

namespace zarnivo {
namespace {

// The region comes first and shares the type "political" with the country, so only the type
// "country" tells which short name to take.
const char* kVietnam = R"(<?xml version="1.0" encoding="UTF-8"?>
<GeocodeResponse>
 <status>OK</status>
 <result>
  <address_component><long_name>Hà Nội</long_name><short_name>Hà Nội</short_name>
   <type>administrative_area_level_1</type><type>political</type></address_component>
  <address_component><long_name>Vietnam</long_name><short_name>VN</short_name>
   <type>country</type><type>political</type></address_component>
 </result>
</GeocodeResponse>)";

TEST(CountryLookup, FromThePositionOrNotAtAll) {
    const struct {
        const char* what;
        bool enabled;
        int initializingChecks;
        LocationStatus outcome;
        FakeHttpReply geocoder;
        // nullopt means the callback must not run at all, not that it gets an empty code.
        std::optional<std::string> country;
        bool asked;
        // An upper bound in simulated time. Position checks come a second apart, so three checks
        // and a reply after 0.5 s fit within 4 s, while 1000 checks run into the 20 s limit.
        double endsBy; // seconds
    } cases[] = {
        {"a position in Hanoi after 3 s",
         true,
         3,
         LocationStatus::Running,
         {200, kVietnam, "", 0, 0.5},
         "VN",
         true,
         4},
        {"location off",
         false,
         0,
         LocationStatus::Running,
         {200, kVietnam, "", 0, 0},
         std::nullopt,
         false,
         0.1},
        {"no position in 20 s",
         true,
         1000,
         LocationStatus::Running,
         {200, kVietnam, "", 0, 0},
         std::nullopt,
         false,
         20.2},
        {"a failed location service",
         true,
         2,
         LocationStatus::Failed,
         {200, kVietnam, "", 0, 0},
         std::nullopt,
         false,
         2.2},
        {"a geocoder refusing",
         true,
         0,
         LocationStatus::Running,
         {200, "<GeocodeResponse><status>REQUEST_DENIED</status></GeocodeResponse>", "", 0, 0},
         std::nullopt,
         true,
         0.2},
        {"a geocoder failing",
         true,
         0,
         LocationStatus::Running,
         {500, kVietnam, "", 0, 0},
         std::nullopt,
         true,
         0.2},
    };
    // The fakes are new for each row, so the counts below are exact and not running totals.
    for (const auto& c : cases) {
        FakeLocationService location;
        location.enabled = c.enabled;
        location.initializingChecks = c.initializingChecks;
        location.outcome = c.outcome;
        location.position = {21.0285, 105.8542};
        double now = 0;
        FakeHttpClient http;
        http.clock = [&] { return now; };
        http.Answer("xml", c.geocoder);

        std::optional<std::string> stored;
        Task lookup =
            LookUpCountry(location, http, "http://geo.test", [&](const std::string& code) { stored = code; });
        // The 60 s cap lies well past the 20 s limit, so a lookup that hangs fails the assertion
        // below instead of looping forever.
        for (std::int64_t frame = 1; !lookup.finished() && now < 60; ++frame) {
            lookup.Step(now, frame);
            now += 1.0 / 30.0;
            http.Poll();
        }
        ASSERT_TRUE(lookup.finished()) << c.what;
        // The clock has already moved on after the last step, so the bounds leave room for an
        // extra frame.
        EXPECT_LE(now, c.endsBy) << c.what;
        EXPECT_EQ(stored, c.country) << c.what;
        // Separates the two kinds of failure: without a position nothing is sent, while a refusing
        // or failing geocoder has been asked once.
        ASSERT_EQ(http.sent.size(), c.asked ? 1u : 0u) << c.what;
        if (c.asked) {
            EXPECT_EQ(http.sent[0].url,
                      "http://geo.test/maps/api/geocode/xml?latlng=21.0285000,105.8542000&sensor=true");
        }
        EXPECT_EQ(location.startCount, c.enabled ? 1 : 0) << c.what;
        EXPECT_EQ(location.stopCount, c.enabled ? 1 : 0) << c.what << ": the service is left running";
    }
}

} // namespace
} // namespace zarnivo
