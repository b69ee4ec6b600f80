// The room service's regions as the settings list them, and how the game picks one.

#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"
#include "platform/SettingsFile.h"
#include "platform/TempDir.h"
#include "platform/room/FakeRoomHub.h"
#include "race/RaceConnection.h"

#include <fstream>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

// Loads a valid list first, then a series of broken ones through the same file, each of which must
// be refused with the same message and without touching the settings.
TEST(RaceRegions, TheSettingsListRegionsByNameAndAddressAndRefuseBrokenLists) {
    TempDir dir;
    const std::string path = dir.File("settings.toml");
    GameSettings settings;
    std::string error;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(path) << "roomRegions = [{ name = \"north\", host = \"rooms-n.example\", port = 9001 },\n"
                           "               { name = \"south\", host = \"10.0.0.2\", port = 9002 }]\n";
    ASSERT_TRUE(SettingsFile::Load(path, settings, error)) << error;
    const std::vector<RoomRegion> expected = {{"north", "rooms-n.example", 9001}, {"south", "10.0.0.2", 9002}};
    EXPECT_EQ(settings.roomRegions, expected);

    // Each entry breaks one rule: an empty list, a value that is no list, a missing, zero or
    // quoted port, an empty name or host, a control character, an unknown key, a repeated name,
    // and a name of 33 characters.
    const char* broken[] = {
        "roomRegions = []",
        "roomRegions = \"north\"",
        "roomRegions = [{ name = \"north\", host = \"a.example\" }]",
        "roomRegions = [{ name = \"north\", host = \"a.example\", port = 0 }]",
        "roomRegions = [{ name = \"north\", host = \"a.example\", port = \"9001\" }]",
        "roomRegions = [{ name = \"\", host = \"a.example\", port = 9001 }]",
        "roomRegions = [{ name = \"north\", host = \"\", port = 9001 }]",
        "roomRegions = [{ name = \"n\\u0007\", host = \"a.example\", port = 9001 }]",
        "roomRegions = [{ name = \"north\", host = \"a.example\", port = 9001, weight = 2 }]",
        "roomRegions = [{ name = \"n\", host = \"a\", port = 1 }, { name = \"n\", host = \"b\", port = 2 }]",
        "roomRegions = [{ name = \"a-name-of-thirty-three-characters\", host = \"a\", port = 1 }]",
    };
    for (const char* text : broken) {
        GameSettings kept;
        // Filled beforehand so that a refused load can be seen to leave the earlier regions in
        // place.
        kept.roomRegions = expected;
        std::ofstream(path) << text << "\n";
        EXPECT_FALSE(SettingsFile::Load(path, kept, error)) << text;
        EXPECT_NE(error.find("key 'roomRegions' must be a list"), std::string::npos) << text << ": " << error;
        EXPECT_EQ(kept.roomRegions, expected) << text;
    }
}

TEST(RaceRegions, EveryConnectionForgetsTheRegionChosenBeforeAndMeasuresAgain) {
    MemoryKeyValueStore store;
    FakeRoomHub hub;
    std::unique_ptr<RoomClient> client = hub.NewClient(&store);
    Platform& platform = Platform::Current();
    // The platform record is shared by the whole process, so a copy is kept to restore at the end.
    const Platform before = platform;
    platform.store = &store;
    platform.room = client.get();
    platform.settings.roomRegions = {{"north", "10.0.0.1", 9001}, {"south", "10.0.0.2", 9002}};
    // Seeds the second region as the remembered one. Were it still honoured, the client would
    // report "south", so "north" below proves that ConnectRoomService dropped it first.
    store.SetString(RoomService::kRegionCacheKey, "south");
    ConnectRoomService();
    for (int i = 0; i < 3; ++i) client->Poll(1.0f / 60.0f);
    EXPECT_TRUE(client->insideLobby());
    // The fake hub takes the first region when nothing is remembered.
    EXPECT_EQ(client->regionName(), "north");
    // The newly chosen region is written back under the same key, replacing the seeded value.
    EXPECT_EQ(store.GetString(RoomService::kRegionCacheKey), "north");

    // Without a list, the one service of the settings.
    client->Disconnect();
    // With the list empty, ConnectRoomService falls back to a single region, which the client
    // reports as "default".
    platform.settings.roomRegions.clear();
    ConnectRoomService();
    for (int i = 0; i < 3; ++i) client->Poll(1.0f / 60.0f);
    EXPECT_EQ(client->regionName(), "default");
    // Restoring also takes the pointers to the local store and client out of the shared record
    // before both are destroyed.
    platform = before;
}

} // namespace
} // namespace zarnivo
