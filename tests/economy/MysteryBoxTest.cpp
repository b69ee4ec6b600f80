// The mystery-box page from the shipped scene data: the reward table, coin rounding and
// stock caps, opening boxes one tap at a time and handing over to the page it came from.

#include "app/GameContent.h"
#include "core/SaveFixture.h"
#include "economy/ItemBonusInformation.h"
#include "economy/PageOpenMysteryBox.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"
#include "ui/FlyToTarget.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// Counts the starts of the pages the box page hands over to.
class MysteryBoxNextPage final : public Component {
    ZARNIVO_COMPONENT(MysteryBoxNextPage)
public:
    int starts = 0;
    void CallStart() { ++starts; }
    // Lists CallStart under its name. The tests never call it on this component themselves, so a
    // start counted here comes from the box page's hand-over.
    static void describe(Fields<MysteryBoxNextPage>& f) {
        f.routine("CallStart", &MysteryBoxNextPage::CallStart);
    }
};

// Builds a canvas with two empty next pages and the real box page, and points Modules at all
// three. A test then sets the number of boxes and the next page through Open(), taps, and lets
// time pass with Frame() or Seconds(), since the opening runs on scene time.
class MysteryBoxTest : public SaveFixture {
protected:
    // The game data is loaded once for the whole suite. The outcome is kept in statics so that
    // SetUp can fail each test with the load error instead of running it without data.
    static void SetUpTestSuite() {
        std::string error;
        loaded_ = GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error);
        loadError_ = error;
    }

    void SetUp() override {
        SaveFixture::SetUp();
        ASSERT_TRUE(loaded_) << loadError_;
        Input::Reset();
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(device.id, GameSettings{}.cipherKey);
        // Records the key of each save, not its value; Saved() searches this list.
        SaveLoadData::onSave = [this](const std::string& key) { saves.push_back(key); };
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        // Both possible next pages exist, so a test can also check that the wrong one stayed
        // closed.
        Modules.containAchievement = NextPage("ContainAchievement", canvas, ranks);
        Modules.containShopItem = NextPage("ContainShopItem", canvas, shop);
        container = GameContent::Instantiate("ContainOpenBox", scene, canvas);
        ASSERT_NE(container, nullptr);
        Modules.containOpenBox = container;
        box = container->Find("MainCamera")->GetComponent<PageOpenMysteryBox>();
        ASSERT_NE(box, nullptr);
        // One template for each row that RewardRow can return, 0 to 4; FixDraw and ShowReward
        // index by the same row.
        ASSERT_EQ(box->listItemBonus.size(), 5u);
    }

    void TearDown() override {
        Input::Reset();
        SaveFixture::TearDown();
    }

    // Puts the counter on a child named "MainCamera", where the box page keeps its own component
    // too. The page starts inactive, so finding it active later proves the hand-over. The counter
    // is returned through log.
    GameObject* NextPage(const std::string& name, GameObject* canvas, MysteryBoxNextPage*& log) {
        GameObject* page = scene.CreateObject(name, canvas);
        log = scene.CreateObject("MainCamera", page)->AddComponent<MysteryBoxNextPage>();
        page->SetActive(false);
        return page;
    }

    // Shows the page as an opener does.
    void Open(int boxes, const std::string& next) {
        // The count and the next page are set before CallStart, so the page starts with both
        // known. A count of 0 stands for a box just bought in the shop, which can still be opened.
        Modules.totalMysteryBox = boxes;
        Modules.nextPageOpenBox = next;
        container->SetActive(true);
        box->CallStart();
        Frame();
    }
    // A reward template that always draws `v`, in place of row `row`.
    void FixDraw(int row, float v) {
        // The components are added only when absent, so a second call changes the draw without
        // stacking another set on the same object.
        auto* info = fixed.GetComponent<ItemBonusInformation>();
        if (!info) info = fixed.AddComponent<ItemBonusInformation>();
        info->valueItem = {v, v};
        info->indexInfo = row;
        if (!fixed.GetComponent<Image>()) fixed.AddComponent<Image>()->sprite = "icon-coin";
        box->listItemBonus[static_cast<std::size_t>(row)] = &fixed;
    }
    // One step of 0.02 s with input handled around the tick. A key pressed before the call is seen
    // by the page within this frame.
    void Frame() {
        Input::BeginFrame(scene);
        scene.Tick(0.02f);
        Input::EndFrame();
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient slightly under 15 for 0.3 s
        // still runs 15 frames.
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) Frame();
    }
    // Opens the shown box and waits until the next tap is accepted.
    void OpenOne() {
        box->TapScene();
        // Long enough for both waits: the reward comes after 0.5 s, and taps return after a
        // second.
        Seconds(1.05f);
        ASSERT_TRUE(box->openDone);
        ASSERT_TRUE(box->allowTap);
    }
    bool Saved(const std::string& key) const {
        for (const std::string& s : saves)
            if (s == key) return true;
        return false;
    }

    static inline bool loaded_ = false;
    static inline std::string loadError_;

    Scene scene;
    GameObject* container = nullptr;
    PageOpenMysteryBox* box = nullptr;
    MysteryBoxNextPage* ranks = nullptr;
    MysteryBoxNextPage* shop = nullptr;
    GameObject fixed{"FixedReward"};
    std::vector<std::string> saves;
};

TEST(MysteryBoxRules, DrawsLandOnTheRewardTable) {
    // Each pair of draws is the first and last of a row, so a shifted border shows up. Of 100
    // draws the rows get 40, 20, 15, 15 and 10.
    const std::pair<int, int> rows[] = {{0, 0},  {39, 0}, {40, 1}, {59, 1}, {60, 2},
                                        {74, 2}, {75, 3}, {89, 3}, {90, 4}, {99, 4}};
    for (const auto& [r, row] : rows) EXPECT_EQ(PageOpenMysteryBox::RewardRow(r), row) << r;
}

TEST(MysteryBoxRules, CoinsComeInWholeHundredsHalvesToEven) {
    // 250 is 2.5 hundreds and goes to the even 2, giving 200, while 350 is 3.5 and goes to 4,
    // giving 400. 49 would round to nothing but still pays the minimum of 100.
    const std::pair<float, int> cases[] = {{49, 100},  {99, 100},  {100, 100}, {149, 100},  {150, 200},
                                           {151, 200}, {250, 200}, {350, 400}, {1049, 1000}};
    for (const auto& [v, coins] : cases) EXPECT_EQ(PageOpenMysteryBox::CoinAmount(v), coins) << v;
    EXPECT_EQ(PageOpenMysteryBox::RoundHalfEven(2.5f), 2);
    EXPECT_EQ(PageOpenMysteryBox::RoundHalfEven(3.5f), 4);
    EXPECT_EQ(PageOpenMysteryBox::RoundHalfEven(2.51f), 3);
}

TEST_F(MysteryBoxTest, RewardsAreCreditedSavedAndNamed) {
    struct Case {
        int row;
        float drawn;
        int stockBefore;
        int stockAfter;
        const char* title; // amount and prefix before the reward's name
        const char* save;
    };
    // The title names the drawn amount even when the cap cuts what is credited: 9 head starts plus
    // 2 stop at 10, and 7 boosters stay at 7, yet both titles say "2x".
    const Case cases[] = {
        {0, 49, 10, 110, "100", "SaveCoin"},  {0, 151, 0, 200, "200", "SaveCoin"},
        {1, 2, 1, 3, "2", "SaveKey"},         {2, 3, 5, 8, "3x", "SaveSkis"},
        {3, 2, 9, 10, "2x", "SaveHeadStart"}, {4, 2, 7, 7, "2x", "SaveScoreBooster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The framework runs these only around the whole test, so they are called by hand to give
        // each case a newly built page. Pointers taken from the previous page must not be used
        // after this.
        TearDown();
        SetUp();
        // Indexed by reward row, so the order must follow the table: coins, keys, boards, head
        // starts, boosters.
        int* stocks[] = {&Modules.totalCoin, &Modules.totalKey, &Modules.totalSkis, &Modules.totalHeadStart,
                         &Modules.totalScoreBooster};
        *stocks[c.row] = c.stockBefore;
        FixDraw(c.row, c.drawn);
        Open(1, "ShowAchievement");
        // Called directly to pick the row without a random draw or the opening delay. It still
        // takes the box off the count, which goes from 1 to 0.
        box->ShowReward(c.row);
        EXPECT_EQ(*stocks[c.row], c.stockAfter);
        EXPECT_TRUE(Saved(c.save));
        EXPECT_EQ(box->textTitleItem->text,
                  std::string(c.title) + " " +
                      AllLanguages::otherNameItemBonus[static_cast<std::size_t>(c.row)][0]);
        EXPECT_EQ(box->textNoteItem->text,
                  AllLanguages::otherInfoItemBonus[static_cast<std::size_t>(c.row)][0]);
        EXPECT_TRUE(box->textTitleItem->gameObject().activeSelf());
        if (c.row == 0) {
            EXPECT_EQ(box->textCoin->text, std::to_string(c.stockAfter));
        }
        if (c.row == 1) {
            EXPECT_EQ(box->textKey->text, std::to_string(c.stockAfter));
        }
        EXPECT_EQ(box->itemBonus->parent(), box->containItemBonus.get());
        EXPECT_EQ(Modules.totalMysteryBox, 0);
        EXPECT_TRUE(box->openDone);
        // Coins and keys fly to the icon of their own counter; the page counts nothing else.
        const GameObject* flight = Modules.containOpenBox->Find("PrizeFlight");
        ASSERT_EQ(flight != nullptr, c.row <= 1);
        if (flight) {
            const Ref<Text>& counter = c.row == 0 ? box->textCoin : box->textKey;
            EXPECT_EQ(flight->GetComponent<FlyToTarget>()->target.get(), counter->gameObject().parent()->Find("Icon"));
        }
    }
}

TEST_F(MysteryBoxTest, TwoBoxesInTurnThenTheLeaderboards) {
    // A language other than the first shows that texts and fonts follow the index and are not
    // simply entry 0.
    Modules.indexLanguage = 1;
    Open(2, "ShowAchievement");
    EXPECT_EQ(box->textBox->text, "2");
    EXPECT_EQ(box->textStatus->text, AllLanguages::otherTapOpen[1]);
    EXPECT_EQ(box->textStatus->font, AllLanguages::FontA(1));
    EXPECT_FALSE(box->textTitleItem->gameObject().activeSelf());
    const GameObject* first = box->mysteryBoxUse.get();
    ASSERT_NE(first, nullptr);

    box->TapScene();
    EXPECT_FALSE(box->allowTap);
    Seconds(0.3f);
    box->TapScene(); // during the opening: ignored
    EXPECT_EQ(box->mysteryBoxUse.get(), first);
    // 15 frames have passed and 8 more make 0.46 s: after the box bursts at 0.4 s but before the
    // reward at 0.5 s. The next 5 frames reach 0.56 s.
    Seconds(0.16f);
    EXPECT_EQ(box->mysteryBoxUse.get(), nullptr) << "the burst box is gone after 0.4 s";
    EXPECT_FALSE(box->openDone);
    Seconds(0.1f);
    EXPECT_TRUE(box->openDone) << "the reward shows after 0.5 s";
    EXPECT_EQ(Modules.totalMysteryBox, 1);
    EXPECT_EQ(box->textStatus->text, AllLanguages::otherTapContinue[1]);
    // The reward's name in the title font, its description in the note font.
    EXPECT_EQ(box->textTitleItem->font, AllLanguages::FontA(1));
    EXPECT_EQ(box->textNoteItem->font, AllLanguages::FontB(1));
    box->TapScene(); // taps stay off for a second
    EXPECT_TRUE(box->openDone);
    // Brings the time since the first tap to 1.06 s, just past the second in which taps are
    // ignored.
    Seconds(0.5f);
    ASSERT_TRUE(box->allowTap);

    box->TapScene(); // the next box
    EXPECT_FALSE(box->openDone);
    EXPECT_NE(box->mysteryBoxUse.get(), nullptr);
    EXPECT_EQ(box->textBox->text, "1");
    // The new box is there as soon as the tap returns, but the old reward is only expected to be
    // gone once a frame has run.
    Frame();
    EXPECT_EQ(box->itemBonus.get(), nullptr) << "the last reward is cleared";
    OpenOne();
    EXPECT_EQ(Modules.totalMysteryBox, 0);
    EXPECT_EQ(ranks->starts, 0);

    // No boxes are left, so this tap leaves the page. No frame runs before the checks: the switch
    // and the single start of the next page must be done when TapScene returns.
    box->TapScene();
    EXPECT_FALSE(container->activeSelf());
    EXPECT_TRUE(Modules.containAchievement->activeSelf());
    EXPECT_EQ(ranks->starts, 1);
    EXPECT_FALSE(Modules.containShopItem->activeSelf());
}

TEST_F(MysteryBoxTest, ABoughtBoxReturnsToTheShop) {
    // With nothing collected the count must stay at 0 and not drop to -1 when the reward is shown.
    Open(0, "ShopItems");
    OpenOne();
    EXPECT_EQ(Modules.totalMysteryBox, 0) << "a bought box is not taken from the collected ones";
    box->TapScene();
    EXPECT_FALSE(container->activeSelf());
    EXPECT_TRUE(Modules.containShopItem->activeSelf());
    EXPECT_EQ(shop->starts, 1);
    EXPECT_EQ(ranks->starts, 0);
}

TEST_F(MysteryBoxTest, TheBackKeyTaps) {
    Open(0, "ShowAchievement");
    Input::PressBack();
    Frame();
    EXPECT_FALSE(box->allowTap) << "the box is opening";
    Seconds(1.05f);
    ASSERT_TRUE(box->openDone);
    // The same key now acts as the tap on a finished reward: with no box left, it closes the page.
    Input::PressBack();
    Frame();
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(ranks->starts, 1);
}

} // namespace
} // namespace zarnivo
