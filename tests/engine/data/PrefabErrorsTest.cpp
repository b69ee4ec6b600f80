/*
 * Loads broken prefab folders and checks that the error names the file, the place and the cause,
 * and that a refused load changes nothing. Each case in the table becomes its own test: the
 * fixture prepares a library holding one prefab, then the test body writes the case's files to a
 * subfolder of a temporary directory, loads it, and checks the start of the error, the library's
 * contents and the live object count. A last test covers paths that don't exist.
 */
#include "engine/Layers.h"
#include "engine/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Probe.h"
#include "platform/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace zarnivo {
namespace {

// The suite is instantiated from the table, so a new entry is a new test. An entry must make the
// load fail, and may refer to Preloaded without writing it.
struct ErrorCase {
    // Becomes part of the test's name, so two names must still differ once spaces and punctuation
    // have turned into underscores.
    const char* name;
    // File names matter where a case has several: a.json sorts first and claims Coin, so b.json is
    // the one blamed for the duplicate.
    std::vector<std::pair<std::string, std::string>> files; // path in the folder, content
    // Relative to the folder, whose path the test puts in front. For the cycle A -> B -> A it
    // names the copy in b.json that closes the ring, not the one in a.json that entered it. Broken
    // JSON has no path yet, so there it stops after the file name.
    std::string where;                                      // "file: /json/path: " the error starts with
    // Compared as a prefix, so an entry can stop before text that varies, as "(also in " does.
    std::string message;                                    // what follows it
};

// Each case is loaded as a folder beside a valid "0-good.json" that sorts first, into a
// library that already holds "Preloaded": a refused load must take nothing in.
const std::vector<ErrorCase> kCases = {
    {"unknown component type",
     {{"road.json", R"({"name": "Road", "components": [{"type": "BoxColider"}]})"}},
     "road.json: /components/0/type: ",
     "unknown component type \"BoxColider\""},
    {"unknown field",
     {{"road.json", R"({"name": "Road", "components": [{"type": "MeshRenderer", "colour": [1, 1, 1, 1]}]})"}},
     "road.json: /components/0/colour: ",
     "MeshRenderer has no field \"colour\""},
    {"wrong JSON type",
     {{"road.json", R"({"name": "Road", "components": [{"type": "MeshRenderer", "castShadow": "yes"}]})"}},
     "road.json: /components/0/castShadow: ",
     "expected true or false, got a string"},
    {"wrong array length",
     {{"road.json", R"({"name": "Road", "position": [0, 1]})"}},
     "road.json: /position: ",
     "expected an array of 3 numbers, got 2"},
    {"number inside a vector",
     {{"road.json",
       R"({"name": "Road", "components": [{"type": "Probe", "points": [[1, 2, 3], [1, "2", 3]]}]})"}},
     "road.json: /components/0/points/1/1: ",
     "expected a number, got a string"},
    {"bad colour text",
     {{"road.json", R"({"name": "Road", "components": [{"type": "Probe", "tint": "#ff00g0"}]})"}},
     "road.json: /components/0/tint: ",
     "bad colour \"#ff00g0\" (write #rrggbb or #rrggbbaa)"},
    {"fraction for an integer",
     {{"road.json", R"({"name": "Road", "components": [{"type": "Probe", "count": 1.5}]})"}},
     "road.json: /components/0/count: ",
     "expected a whole number"},
    {"float out of range",
     {{"road.json", R"({"name": "Road", "components": [{"type": "Probe", "speed": 1e39}]})"}},
     "road.json: /components/0/speed: ",
     "number out of range for a float"},
    {"unknown enum name",
     {{"road.json", R"({"name": "Road", "components": [{"type": "Probe", "kind": "coni"}]})"}},
     "road.json: /components/0/kind: ",
     "unknown value \"coni\" (one of plain, coin, magnet)"},
    {"path that names no object",
     {{"road.json",
       R"({"name": "Road", "components": [{"type": "Probe", "target": "Body/Cra"}],
           "children": [{"name": "Body", "children": [{"name": "Car"}]}]})"}},
     "road.json: /components/0/target: ",
     "no object \"Body/Cra\" in prefab \"Road\""},
    {"path with an empty step",
     {{"road.json",
       R"({"name": "Road", "components": [{"type": "Probe", "target": "Body/"}], "children": [{"name": "Body"}]})"}},
     "road.json: /components/0/target: ",
     "no object \"Body/\" in prefab \"Road\""},
    {"component reference to an object without one",
     {{"road.json",
       R"({"name": "Road", "components": [{"type": "Probe", "renderers": ["", "Body"]}],
           "children": [{"name": "Body"}]})"}},
     "road.json: /components/0/renderers/0: ",
     "no MeshRenderer on the root of prefab \"Road\""},
    {"unknown prefab to copy",
     {{"road.json", R"({"name": "Road", "children": [{"prefab": "Con"}]})"}},
     "road.json: /children/0/prefab: ",
     "unknown prefab \"Con\""},
    {"unknown prefab referred to",
     {{"road.json", R"({"name": "Road", "components": [{"type": "Probe", "templates": ["prefab:Con"]}]})"}},
     "road.json: /components/0/templates/0: ",
     "unknown prefab \"Con\""},
    {"duplicate name within the load",
     {{"a.json", R"({"name": "Coin"})"},
      {"b.json", R"({"prefabs": [{"name": "Magnet"}, {"name": "Coin"}]})"}},
     "b.json: /prefabs/1/name: ",
     "duplicate prefab \"Coin\" (also in "},
    {"duplicate of an already loaded prefab",
     {{"road.json", R"({"name": "Preloaded"})"}},
     "road.json: /name: ",
     "duplicate prefab \"Preloaded\" (already loaded)"},
    {"nested prefab cycle",
     {{"a.json", R"({"name": "A", "children": [{"name": "Deep", "children": [{"prefab": "B"}]}]})"},
      {"b.json", R"({"name": "B", "children": [{"prefab": "A"}]})"}},
     "b.json: /children/0/prefab: ",
     "prefab cycle: A -> B -> A"},
    {"prefab that copies itself",
     {{"a.json", R"({"name": "A", "children": [{"prefab": "A"}]})"}},
     "a.json: /children/0/prefab: ",
     "prefab cycle: A -> A"},
    {"unknown layer",
     {{"road.json", R"({"name": "Road", "children": [{"name": "Wall", "layer": "MCG-Barier"}]})"}},
     "road.json: /children/0/layer: ",
     "unknown layer \"MCG-Barier\""},
    {"misspelt object key",
     {{"road.json", R"({"name": "Road", "postion": [0, 0, 0]})"}},
     "road.json: /postion: ",
     "unknown key \"postion\""},
    {"components on a copy",
     {{"road.json", R"({"name": "Road", "children": [{"prefab": "Preloaded", "components": []}]})"}},
     "road.json: /children/0/components: ",
     "unknown key \"components\" (a prefab copy takes prefab, name,"},
    {"set for a component the copy lacks",
     {{"road.json",
       R"({"name": "Road", "children": [{"prefab": "Preloaded", "set": {"Probe": {"count": 2}}}]})"}},
     "road.json: /children/0/set/Probe: ",
     "the copy has no Probe on its root"},
    {"child without a name",
     {{"road.json", R"({"name": "Road", "children": [{"position": [0, 0, 0]}]})"}},
     "road.json: /children/0: ",
     "an object needs a \"name\""},
    {"list of prefabs beside other keys",
     {{"road.json", R"({"prefabs": [], "name": "Road"})"}},
     "road.json: /name: ",
     "unknown key \"name\" (a file with \"prefabs\" holds nothing else)"},
    {"broken JSON gives line and column",
     {{"road.json", "{\n  \"name\": \"Road\",\n  \"scale\": [1, 1, 1,]\n}"}},
     "road.json: ",
     "3:21: unexpected character ']'"},
};

class PrefabErrorsTest : public ::testing::TestWithParam<ErrorCase> {
protected:
    void SetUp() override {
        RegisterEngineComponents(registry);
        // The engine set leaves Probe out, and many cases use it; without this line they would
        // fail early with an unknown component type.
        registry.Register<Probe>();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadFile opens it.
        std::ofstream(dir.File("preloaded.json"))
            << R"({"name": "Preloaded", "children": [{"name": "Part"}]})";
        std::string error;
        ASSERT_TRUE(library.LoadFile(dir.File("preloaded.json"), error)) << error;
    }

    TempDir dir;
    // The library is constructed from the registry, so the registry has to be declared first; it
    // is also destroyed after the library.
    ComponentRegistry registry;
    PrefabLibrary library{registry};
};

TEST_P(PrefabErrorsTest, NamesFileAndPathAndTakesNothing) {
    const ErrorCase& c = GetParam();
    // A folder of its own keeps preloaded.json out of the load; read a second time, it would be
    // refused as a duplicate and hide the error under test.
    const std::filesystem::path folder = dir.path() / "load";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "0-good.json")
        << R"({"name": "Good", "children": [{"name": "A"}, {"name": "B"}]})";
    for (const auto& [file, text] : c.files) std::ofstream(folder / file) << text;

    // Taken after SetUp, so the objects of Preloaded are in the baseline and a difference can come
    // from this load alone.
    const std::size_t liveBefore = ObjectRegistry::LiveCount();
    std::string error;
    EXPECT_FALSE(library.LoadFolder(folder.string(), error));
    // Appending an empty path adds the trailing separator, so the file name in the case follows
    // directly.
    const std::string where = (folder / "").string() + c.where;
    EXPECT_EQ(error.substr(0, where.size()), where) << error;
    // substr throws when the start lies past the end, so the start is clamped: an error shorter
    // than the expected location yields an empty string and a failed check instead of an
    // exception.
    EXPECT_EQ(error.substr(std::min(error.size(), where.size()), c.message.size()), c.message) << error;

    // One means Preloaded alone: Good isn't kept even though nothing is wrong with it.
    EXPECT_EQ(library.size(), 1u);
    EXPECT_TRUE(library.Find("Preloaded"));
    EXPECT_FALSE(library.Find("Good"));
    EXPECT_EQ(ObjectRegistry::LiveCount(), liveBefore); // nothing assembled is left behind
}

// GoogleTest accepts letters, digits and underscores in a parameter's name, so "unknown component
// type" becomes unknown_component_type.
INSTANTIATE_TEST_SUITE_P(Cases, PrefabErrorsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                             std::string name;
                             // The cast to unsigned char is needed because isalnum is undefined
                             // for most negative values, which a plain char may hold.
                             for (const char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// Neither a missing file nor a missing folder is taken for an empty load.
TEST(PrefabLibraryFiles, MissingPathsAreErrors) {
    // No component is registered, as both loads fail before there is any content to read.
    ComponentRegistry registry;
    PrefabLibrary library{registry};
    std::string error;
    EXPECT_FALSE(library.LoadFile("/nonexistent/zarnivo/road.json", error));
    EXPECT_NE(error.find("/nonexistent/zarnivo/road.json: cannot read"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(library.LoadFolder("/nonexistent/zarnivo", error));
    EXPECT_EQ(error, "/nonexistent/zarnivo: not a folder");
}

} // namespace
} // namespace zarnivo
