#pragma once

// The main scene with the race manager, its room client on an in-process hub, and a bare
// opponent on the same hub that the test steers by hand (one game per process: the state
// record is shared).

#include "platform/Platform.h"
#include "platform/room/FakeRoomHub.h"
#include "platform/room/RoomRecorder.h"
#include "race/MessageFindOpponent.h"
#include "race/NetworkMagnager.h"
#include "race/RunEffectViewEnemy.h"
#include "ui/MainScreenFixture.h"

#include <memory>

namespace zarnivo::race_test {

inline const std::vector<RoomRegion> kRegions = {{"local", "127.0.0.1", 8732}};

class RaceTest : public main_screen_test::PageMainGameTest {
protected:
    void SetUp() override {
        PageMainGameTest::SetUp();
        game = hub.NewClient();
        game->AddListener(&gameHeard);
        Platform::Current().room = game.get();
        Build();
        manager = GameContent::Instantiate("NetworkManager", *scene_)->GetComponent<NetworkMagnager>();
        Modules.namePlayOnline = "Play1";
        Step(1);
    }
    void TearDown() override {
        PageMainGameTest::TearDown();
        Platform::Current().room = nullptr;
        for (auto& p : peers) p.reset();
        game.reset();
    }

    struct Peer {
        std::unique_ptr<RoomClient> client;
        RoomRecorder heard;
    };
    // Another player, in the lobby.
    Peer& NewPeer() {
        peers.push_back(std::make_unique<Peer>());
        Peer& p = *peers.back();
        p.client = hub.NewClient();
        p.client->AddListener(&p.heard);
        EXPECT_TRUE(p.client->ConnectUsingSettings(kRegions, "v1.0"));
        Step(2);
        return p;
    }
    // Frames of the game, each after the room clients have heard what arrived.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            for (auto& p : peers)
                if (p) p->client->Poll(main_screen_test::kFrame);
            game->Poll(main_screen_test::kFrame);
            Frame();
        }
    }
    void StepSeconds(float s) { Step(static_cast<int>(std::lround(s / main_screen_test::kFrame))); }
    void ConnectGame() {
        ASSERT_TRUE(game->ConnectUsingSettings(kRegions, "v1.0"));
        Step(2);
        ASSERT_TRUE(game->insideLobby());
    }

    GameObject* FindBox() const { return page->findOpponentsBox.get(); }
    MessageFindOpponent* Find() const { return FindBox()->GetComponent<MessageFindOpponent>(); }
    void OpenFind() {
        FindBox()->SetActive(true);
        Find()->CallStart();
    }
    RunEffectViewEnemy* Effect() const { return Modules.panelViewEnemy->GetComponent<RunEffectViewEnemy>(); }

    FakeRoomHub hub;
    std::unique_ptr<RoomClient> game;
    RoomRecorder gameHeard;
    std::vector<std::unique_ptr<Peer>> peers;
    NetworkMagnager* manager = nullptr;
};

} // namespace zarnivo::race_test
