/*
 * Checks that a component field holding a list of records can be filled from JSON. The first two
 * tests hand a parsed value straight to the field reader through ReadStops, starting from a list
 * that already has a record in it, and look at what replaced it or at the exact error text. The
 * last one goes the long way round, from a prefab file through the library to a copy in a scene.
 */
#include "engine/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Json.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Probe.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

struct Stop {
    std::string label = "unnamed";
    int count = 1;
    glm::vec3 point{0.0f};
    ProbeKind kind = ProbeKind::plain;
    std::vector<float> weights;

    // These keys are the only ones a record accepts; any other is an error that names the key, not
    // something to skip.
    static void describe(RecordFields<Stop>& f) {
        f.field("label", &Stop::label);
        f.field("count", &Stop::count);
        f.field("point", &Stop::point);
        f.field("kind", &Stop::kind);
        f.field("weights", &Stop::weights);
    }
};

class Route final : public Component {
    ZARNIVO_COMPONENT(Route)
public:
    std::vector<Stop> stops;
    static void describe(Fields<Route>& f) { f.field("stops", &Route::stops); }
};

// The list a route holds before a read. Its label and count differ from the defaults of Stop, so a
// value left over from it cannot pass for a default.
const std::vector<Stop> kOld = {Stop{"old", 9, {}, ProbeKind::plain, {}}};

// Returns false with the reason in error, whether the text fails to parse or the value does not
// fit. The last path argument starts every place named in a read error, which is how a bad key in
// the second record comes out as /stops/1/lable. The looked-up name must match the one in
// Route::describe.
bool ReadStops(Route& route, const std::string& text, std::string& error) {
    Json value;
    if (!Json::Parse(text, value, error)) return false;
    return FieldReader::Read(route, *route.type().FindField("stops"), value, "/stops", error);
}

TEST(RecordListField, RecordsReadTheirFieldsAndKeepDefaultsForTheRest) {
    Route route;
    route.stops = kOld;
    std::string error;
    ASSERT_TRUE(ReadStops(route,
                          R"([{"label": "a", "point": [1, 2, 3], "kind": "magnet", "weights": [0.5]},
                              {"count": 4}])",
                          error))
        << error;
    ASSERT_EQ(route.stops.size(), 2u);
    EXPECT_EQ(route.stops[0].label, "a");
    // The old first record had count 9; getting 1 shows that records start fresh instead of being
    // written over the old ones.
    EXPECT_EQ(route.stops[0].count, 1);
    EXPECT_EQ(route.stops[0].point, glm::vec3(1, 2, 3));
    EXPECT_EQ(route.stops[0].kind, ProbeKind::magnet);
    EXPECT_EQ(route.stops[0].weights, std::vector<float>{0.5f});
    EXPECT_EQ(route.stops[1].label, "unnamed");
    EXPECT_EQ(route.stops[1].count, 4);

    // An empty array is a value like any other: it clears the two records read above.
    ASSERT_TRUE(ReadStops(route, "[]", error)) << error;
    EXPECT_TRUE(route.stops.empty());
}

// A fault anywhere names its place and leaves the whole list as it was.
TEST(RecordListField, FaultsNameTheirPlaceAndChangeNothing) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"label": "a"})", "/stops: expected an array, got an object"},
        {R"([{"label": "a"}, 3])", "/stops/1: expected an object, got a number"},
        {R"([{"label": "a"}, {"lable": "b"}])", "/stops/1/lable: the record has no field \"lable\""},
        {R"([{"count": 1.5}])", "/stops/0/count: expected a whole number"},
        {R"([{"point": [1, 2]}])", "/stops/0/point: expected an array of 3 numbers, got 2"},
        {R"([{"kind": "coins"}])", "/stops/0/kind: unknown value \"coins\" (one of plain, coin, magnet)"},
    };
    for (const auto& c : cases) {
        Route route;
        route.stops = kOld;
        std::string error;
        EXPECT_FALSE(ReadStops(route, c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // Some cases have a good record "a" before the bad one. Finding just "old" here shows that
        // records read before the fault are not kept either.
        ASSERT_EQ(route.stops.size(), 1u) << c.text;
        EXPECT_EQ(route.stops[0].label, "old") << c.text;
    }
}

// Through a prefab: the records come with the template and with every copy of it.
TEST(RecordListField, PrefabsAndTheirCopiesCarryTheRecords) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    registry.Register<Route>();
    PrefabLibrary library(registry);
    const std::string path = ::testing::TempDir() + "record-list-prefab.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFile opens the path.
    std::ofstream(path)
        << R"({"name": "Bus", "components": [{"type": "Route", "stops": [{"label": "x", "count": 2}]}]})";
    std::string error;
    ASSERT_TRUE(library.LoadFile(path, error)) << error;
    Scene scene;
    GameObject* copy = library.Instantiate("Bus", scene);
    ASSERT_TRUE(copy);
    const Route* route = copy->GetComponent<Route>();
    ASSERT_TRUE(route);
    ASSERT_EQ(route->stops.size(), 1u);
    EXPECT_EQ(route->stops[0].label, "x");
    EXPECT_EQ(route->stops[0].count, 2);
}

} // namespace
} // namespace zarnivo
