/*
 * Follows the opponent's live picture from camera to screen through both senders. FlatCapture
 * takes the place of the real camera, the sender packs what it films as a 60 by 80 JPEG, and the
 * frame travels in an object's stream (SendViewEnemyNew) or as a SendImage message
 * (SendViewEnemy). The receiving side decodes it and shows it only if it is whole and of the right
 * size. Filming depends on the shared flag Modules.startViewOnline and on the hub's ping, so the
 * tests steer both and compare frames filmed, received and shown.
 */
#include "platform/ImageCodec.h"
#include "race/RaceFixture.h"
#include "race/SendViewEnemy.h"
#include "race/SendViewEnemyNew.h"
#include "engine/graphics/ViewCapture.h"

namespace zarnivo::race_test {
namespace {

// A camera that films a flat colour; counts what it was asked for.
class FlatCapture final : public ViewCapture {
public:
    // Lets a test tell that filming itself has stopped, which a count of received frames alone
    // would not show.
    int calls = 0;
    bool Capture(GameObject&, int width, int height, std::vector<std::uint8_t>& rgb) override {
        ++calls;
        rgb.assign(static_cast<std::size_t>(width * height * 3), 180);
        return true;
    }
};

std::vector<std::uint8_t> Jpeg(int width, int height) {
    return ImageCodec::EncodeJpeg(std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3), 90), width,
                                  height);
}

TEST(RaceViewFrame, OnlyAWhole60By80PictureIsShown) {
    SendViewEnemyNew view;
    const std::vector<std::uint8_t> good = Jpeg(60, 80);
    // The first half still begins like a proper JPEG, so it is refused only if the decoder notices
    // that the picture data runs out.
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool shown;
    };
    // One view takes all the rows in turn, so the good frame has to come first: the later rows
    // then also check that a refused frame leaves the earlier picture in place.
    const Case cases[] = {
        {"a frame", good, true},
        {"a frame of another size", Jpeg(80, 60), false},
        {"a cut frame", cut, false},
        {"no picture at all", {1, 2, 3}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        const int before = view.framesShown;
        EXPECT_EQ(view.ShowFrame(c.bytes), c.shown) << c.what;
        EXPECT_EQ(view.framesShown - before, c.shown ? 1 : 0) << c.what;
        // Reads as (shown || before) ? 60 : 0. Once a frame has been shown the width stays 60,
        // whatever is refused afterwards.
        EXPECT_EQ(view.receiveImage.width, c.shown || before ? 60 : 0) << c.what;
    }
}

class RaceViewTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        // Current() hands out the shared pointer itself, so this assignment redirects the filming.
        // The capture is a member of the fixture, and TearDown has to clear the pointer before
        // that member is destroyed.
        ViewCapture::Current() = &capture;
    }
    void TearDown() override {
        ViewCapture::Current() = nullptr;
        RaceTest::TearDown();
    }
    FlatCapture capture;
};

TEST_F(RaceViewTest, TheMastersViewStreamsToTheGuestAndStopsAboveHalfASecondOfRoundTrip) {
    ConnectGame();
    ASSERT_TRUE(game->CreateRoom("Den", {}));
    Step(2);
    Peer& guest = NewPeer();
    ASSERT_TRUE(guest.client->JoinRoom("Den"));
    Step(2);
    manager->StartGame();
    Step(2);
    // Starting the race makes one networked object known to the guest; its id is what the guest
    // needs to listen to the stream.
    ASSERT_EQ(guest.heard.objects.size(), 1u);
    std::vector<std::vector<std::uint8_t>> frames;
    guest.client->SetSerializer(guest.heard.objects[0].id, [&](RoomStream& stream) {
        if (auto value = stream.ReceiveNext()) frames.push_back(*value);
    });
    // A running game answers with this message by itself, as the next test shows. The guest here
    // is only a bare client, so the test sends it by hand.
    guest.client->SendRoomMessage("SendSyncClient", RoomTarget::MasterClient, {});
    StepSeconds(1.0f);
    ASSERT_TRUE(Modules.startViewOnline);
    ASSERT_GE(frames.size(), 5u);
    // Each update carries one new frame, never the same one twice in a row of updates.
    const std::optional<RgbaImage> first = ImageCodec::Decode(std::span<const std::uint8_t>(frames[0]));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 60);
    EXPECT_EQ(first->height, 80);
    EXPECT_LE(static_cast<int>(frames.size()), capture.calls);

    hub.SetPing(600);
    Step(2);
    // Both counts are taken after two steps at the slow ping, so that the change has taken hold
    // before the quiet second is measured.
    const int filmed = capture.calls;
    const std::size_t received = frames.size();
    StepSeconds(1.0f);
    EXPECT_EQ(capture.calls, filmed);
    // One extra frame is allowed, as one filmed before the stop may still be on its way.
    EXPECT_LE(frames.size(), received + 1);
    // The stop is not final: filming has to pick up again once the round trip is short.
    hub.SetPing(20);
    StepSeconds(0.5f);
    EXPECT_GT(capture.calls, filmed);
}

TEST_F(RaceViewTest, TheGuestShowsTheMastersFramesAndDropsTheOnesThatDoNotDecode) {
    Peer& host = NewPeer();
    ASSERT_TRUE(host.client->CreateRoom("Den", {}));
    Step(2);
    ConnectGame();
    ASSERT_TRUE(game->JoinRoom("Den"));
    Step(2);
    const int id = host.client->InstantiateObject("PreSyncServer");
    int sent = 0;
    const std::vector<std::uint8_t> frame = Jpeg(60, 80);
    host.client->SetSerializer(id, [&](RoomStream& stream) {
        // Every other update carries bytes that are no picture.
        stream.SendNext(++sent % 2 ? frame : std::vector<std::uint8_t>{0xFF, 0xD8, 0x00});
    });
    // The host plays the master's part in the start: SendSyncServer goes out, the game replies
    // with SendSyncClient, and after SendStartGame the views go live.
    host.client->SendRoomMessage("SendSyncServer", RoomTarget::Others, {});
    Step(2);
    EXPECT_TRUE(host.heard.Saw("message SendSyncClient"));
    host.client->SendRoomMessage("SendStartGame", RoomTarget::All, {});
    StepSeconds(1.0f);
    ASSERT_TRUE(Modules.startViewOnline);
    GameObject* copy = scene_->Find("PreSyncServer(Clone)");
    ASSERT_NE(copy, nullptr);
    auto* view = copy->GetComponent<SendViewEnemyNew>();
    EXPECT_FALSE(view->isWriting);
    EXPECT_GE(view->framesShown, 3);
    // Odd updates carry the real picture. After 7 updates those are 1, 3, 5 and 7, and (7 + 1) / 2
    // = 4; a higher count would mean that a broken one was shown.
    EXPECT_LE(view->framesShown, (sent + 1) / 2);
    EXPECT_EQ(view->receiveImage.width, 60);
    // The run screen's panel shows the frame as filmed and no longer says it waits.
    Image* live = view->myImage.get();
    // The view must draw into the very panel the run screen owns, otherwise the checks after
    // ResetView would look at a different image.
    ASSERT_EQ(live, Effect()->imageCheck.get());
    ASSERT_TRUE(live->picture);
    EXPECT_EQ(live->color, glm::vec4(1.0f));
    EXPECT_FALSE(Effect()->imageLoading->activeSelf());
    // The next race starts on an empty view, not on this one's last frame.
    Modules.startViewOnline = false;
    Effect()->ResetView();
    EXPECT_FALSE(live->picture);
    EXPECT_NE(live->color, glm::vec4(1.0f));
    EXPECT_TRUE(Effect()->imageLoading->activeSelf());
}

TEST_F(RaceViewTest, TheOlderSenderSendsEachFrameAsAMessageAndShowsOnlyTheOpponents) {
    ConnectGame();
    ASSERT_TRUE(game->CreateRoom("Den", {}));
    Step(2);
    Peer& guest = NewPeer();
    ASSERT_TRUE(guest.client->JoinRoom("Den"));
    Step(2);
    GameObject* holder = scene_->CreateObject("ViewSender");
    auto* view = holder->AddComponent<SendViewEnemy>();
    view->myRender = scene_->CreateObject("Camera");
    view->myImage = scene_->CreateObject("Live")->AddComponent<Image>();
    Step(2);
    // Nothing is filmed outside a race.
    StepSeconds(0.5f);
    EXPECT_EQ(capture.calls, 0);
    Modules.startViewOnline = true;
    StepSeconds(1.0f);
    // Counts over all messages the guest has heard so far. It has to run before the guest sends
    // its own pictures below, as the broken one among them would fail the decoding check.
    const auto frames = [&] {
        int n = 0;
        for (const RoomMessage& m : guest.heard.messages)
            if (m.name == "SendImage") {
                const std::optional<RgbaImage> picture = ImageCodec::Decode(std::span<const std::uint8_t>(*m.BytesAt(0)));
                EXPECT_TRUE(picture && picture->width == 60 && picture->height == 80);
                ++n;
            }
        return n;
    };
    // The floor catches a stream that stalls, the ceiling one that sends much faster than ten
    // frames a second.
    EXPECT_GE(frames(), 8);
    EXPECT_LE(frames(), 11);
    // Its own frames come back to it too, and are not the opponent's view.
    EXPECT_EQ(view->framesShown, 0);
    EXPECT_FALSE(view->myImage->picture);

    // One good picture, one that does not decode and one of the wrong size. The good one goes
    // first, so a width of 60 afterwards also proves that the 40 by 40 one did not replace it.
    guest.client->SendRoomMessage("SendImage", RoomTarget::All, {RoomArgument::Bytes(Jpeg(60, 80))});
    guest.client->SendRoomMessage("SendImage", RoomTarget::All, {RoomArgument::Bytes({0xFF, 0xD8, 0x00})});
    guest.client->SendRoomMessage("SendImage", RoomTarget::All, {RoomArgument::Bytes(Jpeg(40, 40))});
    Step(2);
    EXPECT_EQ(view->framesShown, 1);
    ASSERT_TRUE(view->myImage->picture);
    EXPECT_EQ(view->myImage->picture->width, 60);

    hub.SetPing(600);
    Step(2);
    const int filmed = capture.calls;
    StepSeconds(1.0f);
    EXPECT_EQ(capture.calls, filmed);
    Modules.startViewOnline = false;
}

} // namespace
} // namespace zarnivo::race_test
