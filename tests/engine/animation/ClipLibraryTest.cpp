/*
 * Writes clip files to a temporary folder, loads them through the static ClipLibrary and checks
 * the clips, curves and error texts that come back. Loading is tested as a whole: a folder either
 * adds all its clips or none, while a later load may replace a clip already held. Parse is also
 * called directly on small faulty documents, where the caller's list has to survive a failure. The
 * library is shared by the whole process, so the fixture clears it, and the folder, before and
 * after each test.
 */
#include "engine/animation/ClipLibrary.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace zarnivo {
namespace {

class ClipLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClipLibrary::Clear();
        // The process id keeps test programs running side by side out of each other's folders.
        // remove_all then clears anything an earlier process with the same id left behind.
        dir = std::filesystem::temp_directory_path() / ("zarnivo-clips-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "heroes");
    }
    void TearDown() override {
        ClipLibrary::Clear();
        std::filesystem::remove_all(dir);
    }
    // Returns the path as a string so a test can load the file or expect it in an error. Only the
    // "heroes" subfolder is made in SetUp, so a name with another folder in it would not be
    // written.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path p = dir / name;
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before a load reads it.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    std::filesystem::path dir;
};

TEST_F(ClipLibraryTest, AFolderOfClipFilesLoadsWhole) {
    Write("heroes/runner.json", R"({"clips": [
      {"name": "run", "length": 0.6, "loop": true, "tracks": [
        {"part": "LegL", "keys": [{"t": 0, "rot": [30, 0, 0], "pos": [0.2, -0.5, 0]},
                                  {"t": 0.3, "rot": [-30, 0, 0]},
                                  {"t": 0.6, "rot": [30, 0, 0], "scale": [1, 1.5, 1]}]}]},
      {"name": "idle", "length": 2}
    ]})");
    Write("heroes/chaser.json",
          R"({"clips": [{"name": "attack", "length": 1.25, "loop": false, "tracks": []}]})");
    // A file without the .json ending has to be passed over; read as a clip file, its plain text
    // would make the whole load fail.
    Write("heroes/notes.txt", "not a clip file");
    std::string error;
    // The folder given is the parent of "heroes", so the load has to go down into subfolders to
    // find these clips.
    ASSERT_TRUE(ClipLibrary::LoadFolder(dir.string(), error)) << error;
    EXPECT_EQ(ClipLibrary::size(), 3u);

    const auto run = ClipLibrary::Find("run");
    ASSERT_NE(run, nullptr);
    EXPECT_FLOAT_EQ(run->length, 0.6f);
    EXPECT_EQ(run->wrapMode, WrapMode::Loop);
    ASSERT_EQ(run->tracks.size(), 1u);
    const Track& leg = run->tracks[0];
    EXPECT_EQ(leg.part, "LegL");
    // Each channel keeps only the keys that give it.
    ASSERT_EQ(leg.curve(Channel::Rotation).size(), 3u);
    // The position is given only at t 0 and the scale only at t 0.6, so those curves hold one key
    // each, while all three keys give a rotation.
    ASSERT_EQ(leg.curve(Channel::Position).size(), 1u);
    ASSERT_EQ(leg.curve(Channel::Scale).size(), 1u);
    EXPECT_FLOAT_EQ(leg.curve(Channel::Rotation)[1].time, 0.3f);
    EXPECT_FLOAT_EQ(leg.curve(Channel::Rotation)[1].value.x, -30.0f);
    EXPECT_FLOAT_EQ(leg.curve(Channel::Position)[0].value.x, 0.2f);
    EXPECT_FLOAT_EQ(leg.curve(Channel::Scale)[0].time, 0.6f);
    // 0.15 is halfway between the keys at 0 (30 degrees) and 0.3 (-30 degrees), so the blend is 0.
    EXPECT_FLOAT_EQ(AnimationClip::Evaluate(leg.curve(Channel::Rotation), 0.15f).x, 0.0f);
    // The only scale key is at 0.6; a time before the first key takes that key's value.
    EXPECT_FLOAT_EQ(AnimationClip::Evaluate(leg.curve(Channel::Scale), 0.0f).y, 1.5f);

    const auto idle = ClipLibrary::Find("idle");
    ASSERT_NE(idle, nullptr);
    // The idle clip gives neither "loop" nor "tracks", so this pins what leaving them out means:
    // play once, move nothing.
    EXPECT_EQ(idle->wrapMode, WrapMode::Once);
    EXPECT_TRUE(idle->tracks.empty());
    ASSERT_NE(ClipLibrary::Find("attack"), nullptr);
    EXPECT_FLOAT_EQ(ClipLibrary::Find("attack")->length, 1.25f);

    // A later load replaces a clip of the same name.
    const std::string again = Write("again.json", R"({"clips": [{"name": "idle", "length": 4}]})");
    ASSERT_TRUE(ClipLibrary::LoadFile(again, error)) << error;
    EXPECT_FLOAT_EQ(ClipLibrary::Find("idle")->length, 4.0f);
    // Still run, idle and attack: the second idle took the place of the first and was not added
    // beside it.
    EXPECT_EQ(ClipLibrary::size(), 3u);
}

TEST_F(ClipLibraryTest, AFailedLoadNamesTheFileAndTakesNothing) {
    const std::string a = Write("heroes/a.json", R"({"clips": [{"name": "run", "length": 1}]})");
    const std::string b =
        Write("heroes/b.json", R"({"clips": [{"name": "jump", "length": 1}, {"name": "run", "length": 2}]})");
    std::string error;
    EXPECT_FALSE(ClipLibrary::LoadFolder(dir.string(), error));
    // The message blames b.json and cites a.json, so the test also fixes the order in which the
    // files of a folder are taken.
    EXPECT_EQ(error, b + ": clip \"run\" is already defined in " + a);
    // "jump" is valid and clashes with nothing, yet it is left out too, since one bad clip fails
    // the whole folder.
    EXPECT_EQ(ClipLibrary::size(), 0u) << "neither file's clips are taken";

    EXPECT_FALSE(ClipLibrary::LoadFile((dir / "none.json").string(), error));
    // Only the end of the path and the reason are searched for, because the front of the path
    // depends on the machine's temporary folder.
    EXPECT_NE(error.find("none.json: cannot read"), std::string::npos) << error;
    EXPECT_FALSE(ClipLibrary::LoadFolder((dir / "none").string(), error));
    EXPECT_NE(error.find("none: not a folder"), std::string::npos) << error;
}

TEST_F(ClipLibraryTest, ErrorsNameTheJsonPath) {
    // Each document holds one fault; a clip of one valid key wraps most of them.
    auto clip = [](const std::string& track) {
        return R"({"clips": [{"name": "run", "length": 1, "tracks": [)" + track + "]}]}";
    };
    // The valid start of a track without its opening brace. A row adds "{" in front, then the key
    // array and the closing brace, and so spells out only the faulty part.
    const std::string leg = R"("part": "LegL", "keys": )";
    // Holds std::string, not const char*, because many texts are built by clip() and have to
    // outlive the expression that made them.
    struct Case {
        std::string text;
        std::string error;
    };
    // Some rows fix which rule wins. With "lenght" the unknown key is reported, not the missing
    // "length". Key times ascend across the whole track, not per channel, so a position at 0.2
    // after a rotation at 0.5 is refused, as are two equal times. 1e39 is a valid JSON number but
    // beyond a float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {"[]", "f.json: /: expected an object with \"clips\", got an array"},
        {"{}", "f.json: /: missing \"clips\""},
        {R"({"clips": {}})", "f.json: /clips: expected an array, got an object"},
        {R"({"clips": [], "clip": []})", "f.json: /clip: unknown key \"clip\" (expected \"clips\")"},
        {R"({"clips": [{"length": 1}]})", "f.json: /clips/0: missing \"name\""},
        {R"({"clips": [{"name": "", "length": 1}]})", "f.json: /clips/0/name: a clip needs a name"},
        {R"({"clips": [{"name": 7, "length": 1}]})",
         "f.json: /clips/0/name: expected a string, got a number"},
        {R"({"clips": [{"name": "run"}]})", "f.json: /clips/0: missing \"length\""},
        {R"({"clips": [{"name": "run", "length": 0}]})",
         "f.json: /clips/0/length: a clip lasts more than 0 seconds"},
        {R"({"clips": [{"name": "run", "length": 1e39}]})", "f.json: /clips/0/length: number out of range"},
        {R"({"clips": [{"name": "run", "length": 1, "loop": 1}]})",
         "f.json: /clips/0/loop: expected true or false, got a number"},
        {R"({"clips": [{"name": "run", "lenght": 1}]})",
         "f.json: /clips/0/lenght: unknown key \"lenght\" (expected \"name\", \"length\", \"loop\", "
         "\"tracks\")"},
        {R"({"clips": [{"name": "run", "length": 1}, {"name": "run", "length": 2}]})",
         "f.json: /clips/1/name: clip \"run\" is already defined at /clips/0"},
        {clip(R"({"keys": [{"t": 0, "rot": [0, 0, 0]}]})"), "f.json: /clips/0/tracks/0: missing \"part\""},
        {clip(R"({"part": "LegL"})"), "f.json: /clips/0/tracks/0: missing \"keys\""},
        {clip(R"({"part": "", "keys": []})"), "f.json: /clips/0/tracks/0/part: a track needs a part name"},
        {clip("{" + leg + "[]}"), "f.json: /clips/0/tracks/0/keys: a track needs at least one key"},
        {clip("{" + leg + R"([{"t": 0.3, "rot": [0, 0, 0]}, {"t": 0.3, "rot": [1, 0, 0]}]})"),
         "f.json: /clips/0/tracks/0/keys/1/t: key times must ascend (0.3 after 0.3)"},
        {clip("{" + leg + R"([{"t": 0.5, "rot": [0, 0, 0]}, {"t": 0.2, "pos": [1, 0, 0]}]})"),
         "f.json: /clips/0/tracks/0/keys/1/t: key times must ascend (0.2 after 0.5)"},
        {clip("{" + leg + R"([{"t": 1.5, "rot": [0, 0, 0]}]})"),
         "f.json: /clips/0/tracks/0/keys/0/t: key time 1.5 is outside the clip (0 to 1)"},
        {clip("{" + leg + R"([{"t": -0.1, "rot": [0, 0, 0]}]})"),
         "f.json: /clips/0/tracks/0/keys/0/t: key time -0.1 is outside the clip (0 to 1)"},
        {clip("{" + leg + R"([{"rot": [0, 0, 0]}]})"), "f.json: /clips/0/tracks/0/keys/0: missing \"t\""},
        {clip("{" + leg + R"([{"t": 0, "rotation": [0, 0, 0]}]})"),
         "f.json: /clips/0/tracks/0/keys/0/rotation: unknown channel \"rotation\" (a key has \"t\", \"pos\", "
         "\"rot\", \"scale\")"},
        {clip("{" + leg + R"([{"t": 0}]})"),
         "f.json: /clips/0/tracks/0/keys/0: a key gives none of \"pos\", \"rot\", \"scale\""},
        {clip("{" + leg + R"([{"t": 0, "pos": [0, 0]}]})"),
         "f.json: /clips/0/tracks/0/keys/0/pos: expected three numbers, got an array"},
        {clip("{" + leg + R"([{"t": 0, "scale": [1, "1", 1]}]})"),
         "f.json: /clips/0/tracks/0/keys/0/scale/1: expected a number, got a string"},
        {clip("{" + leg + R"([{"t": 0, "rot": [0, 0, 0]}]}, {)" + leg + R"([{"t": 0, "pos": [0, 0, 0]}]})"),
         "f.json: /clips/0/tracks/1/part: part \"LegL\" already has a track at /clips/0/tracks/0"},
    };
    for (const Case& c : cases) {
        // Starting with one element shows both kinds of damage: a cleared list would have size 0
        // and a partly filled one more than 1.
        ClipLibrary::ClipList out(1); // a failed parse leaves this alone
        std::string error;
        EXPECT_FALSE(ClipLibrary::Parse(c.text, "f.json", out, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(out.size(), 1u);
    }

    // A JSON syntax error comes with its line and column.
    ClipLibrary::ClipList out;
    std::string error;
    EXPECT_FALSE(ClipLibrary::Parse("{\"clips\": [,]}", "f.json", out, error));
    // Only the file and line are compared, as the column and the wording after it belong to the
    // JSON parser.
    EXPECT_EQ(error.rfind("f.json: 1:", 0), 0u) << error;
}

} // namespace
} // namespace zarnivo
