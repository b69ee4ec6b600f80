// The shop page built from the shipped scene data inside the main scene: buying
// consumables and upgrades against their prices and caps, the texts of the page, leaving
// it, and the consumable use buttons of a run.

#include "core/SaveLoadData.h"
#include "economy/ButtonBuyItem.h"
#include "economy/ButtonDownItem.h"
#include "economy/ButtonItemBuy.h"
#include "economy/ButtonUpgradesItem.h"
#include "economy/PageShopItems.h"
#include "economy/UpgradesController.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Body2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "text/AllLanguages.h"
#include "ui/MainScreenFixture.h"

#include <vector>

namespace zarnivo::main_screen_test {
namespace {

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

class ShopTest : public PageMainGameTest {
protected:
    // The main screen in its menu, then the shop opened from its button.
    void OpenShop() {
        Build();
        page->ButtonShopClick();
        Frame();
        shopPage = Modules.containShopItem->Find("MainCamera")->GetComponent<PageShopItems>();
        ASSERT_NE(shopPage, nullptr);
        ASSERT_TRUE(Shown(Modules.containShopItem));
    }

    template <class T> T* Control(int code) const {
        std::vector<T*> all;
        Modules.containShopItem->GetComponentsInChildren<T>(all, true);
        for (T* c : all)
            if (c->codeItem == code) return c;
        ADD_FAILURE() << "no control with code " << code;
        return nullptr;
    }

    // Plays from the shop, after a game over or from the menu, into the next run.
    void PlayFromShop(bool afterGameOver) {
        if (afterGameOver) {
            Build();
            StartRun();
            Modules.coinPlayer = 42;
            Modules.statusGame = StatusGame::over;
            Modules.HandleGameOver();
            Frame();
            // From the results page on to the shop.
            Modules.containAchievement->SetActive(false);
            Modules.containShopItem->SetActive(true);
            shopPage = Modules.containShopItem->Find("MainCamera")->GetComponent<PageShopItems>();
            shopPage->CallStart();
            Frame();
        } else {
            OpenShop();
        }
        const GameObject* heroBefore = Modules.mainCharacter.get();
        shopPage->ButtonPlayClick();
        EXPECT_TRUE(Shown(Modules.containMainGame));
        EXPECT_FALSE(Shown(Modules.containShopItem));
        EXPECT_FALSE(Modules.autoTapPlay);
        // Only a rebuilt screen has a new hero and a fresh run record.
        EXPECT_EQ(Modules.mainCharacter.get() != heroBefore, afterGameOver);
        if (afterGameOver) {
            EXPECT_EQ(Modules.coinPlayer, 0);
        }
        EXPECT_FALSE(Shown(page->containUIMenu)); // tapped to play
        // The rebuilt screen's reset takes the camera's first frame, the tap the next.
        Frame();
        Frame();
        EXPECT_TRUE(page->aniMainGame->IsInState("CameraPlay"));
    }

    // From the menu the tap carries on into the run.
    void PlayIntoTheRun() {
        for (int i = 0; i < 500 && Modules.statusGame != StatusGame::play; ++i) Frame();
        EXPECT_EQ(Modules.statusGame, StatusGame::play);
    }

    // A touch down and up on the middle of an interface object.
    void TapOn(const GameObject& target) {
        const auto* rect = target.GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        Tap(rect->canvas()->CanvasToScreen(rect->rect().center()));
    }

    PageShopItems* shopPage = nullptr;
};

int Saved(const std::string& key) {
    return ModulesState::IntParseFast(SaveLoadData::LoadData(key, true));
}

const std::string& English(const TextList& list) {
    return list[0];
}

// Each consumable against its price and cap: the exact price is enough, a full stock is
// refused, and a refusal note goes back to the stock count after a second.
TEST_F(ShopTest, BuysAConsumableWithinItsCoinsAndCap) {
    struct Case {
        int code;
        int* stock;
        int stockBefore;
        int coinsOverPrice;      // coins the player has beyond the price
        const TextList* refusal; // null: bought
        const char* saveKey;
    };
    const Case cases[] = {
        {2, &Modules.totalSkis, 5, 0, nullptr, "SaveSkis"},
        {4, &Modules.totalHeadStart, 9, 0, nullptr, "SaveHeadStart"},
        {4, &Modules.totalHeadStart, 10, 5000, &AllLanguages::shopMaxNumber, "SaveHeadStart"},
        {5, &Modules.totalScoreBooster, 6, 1, nullptr, "SaveScoreBooster"},
        {5, &Modules.totalScoreBooster, 7, 5000, &AllLanguages::shopMaxNumber, "SaveScoreBooster"},
        {5, &Modules.totalScoreBooster, 0, -1, &AllLanguages::shopNotEnough, "SaveScoreBooster"},
    };
    OpenShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " stock " << c.stockBefore);
        ButtonBuyItem* buy = Control<ButtonBuyItem>(c.code);
        ASSERT_NE(buy, nullptr);
        const int price = std::stoi(buy->textCost->text);
        ASSERT_GT(price, 0);
        *c.stock = c.stockBefore;
        Modules.totalCoin = price + c.coinsOverPrice;
        buy->ButtonClick();
        const std::string total = English(AllLanguages::shopTotal) + " ";
        if (!c.refusal) {
            EXPECT_EQ(*c.stock, c.stockBefore + 1);
            EXPECT_EQ(Modules.totalCoin, c.coinsOverPrice);
            EXPECT_EQ(Saved("SaveCoin"), c.coinsOverPrice);
            EXPECT_EQ(Saved(c.saveKey), c.stockBefore + 1);
            EXPECT_EQ(buy->textCoin->text, std::to_string(c.coinsOverPrice));
            EXPECT_EQ(buy->textNote->text, total + std::to_string(c.stockBefore + 1));
            continue;
        }
        EXPECT_EQ(*c.stock, c.stockBefore);
        EXPECT_EQ(Modules.totalCoin, price + c.coinsOverPrice);
        EXPECT_EQ(buy->textNote->text, English(*c.refusal));
        EXPECT_EQ(buy->textNote->color, kRed);
        Seconds(1.1f);
        EXPECT_EQ(buy->textNote->text, total + std::to_string(c.stockBefore));
        EXPECT_EQ(buy->textNote->color, buy->originColorNote);
        EXPECT_NE(buy->originColorNote, kRed);
    }
}

TEST_F(ShopTest, AMysteryBoxOpensAtOnceOnTheBoxPageAndComesBackHere) {
    OpenShop();
    ButtonBuyItem* box = Control<ButtonBuyItem>(3);
    ASSERT_NE(box, nullptr);
    const int price = std::stoi(box->textCost->text);
    Modules.totalCoin = price - 1;
    box->ButtonClick();
    EXPECT_EQ(box->textNote->text, English(AllLanguages::shopNotEnough));
    EXPECT_TRUE(Shown(Modules.containShopItem));
    Seconds(1.1f);
    EXPECT_EQ(box->textNote->text, English(AllLanguages::shopUseRight));

    Modules.totalCoin = price;
    box->ButtonClick();
    EXPECT_EQ(Modules.totalCoin, 0);
    EXPECT_EQ(Modules.totalMysteryBox, 0);
    EXPECT_EQ(Modules.nextPageOpenBox, "ShopItems");
    EXPECT_TRUE(Shown(Modules.containOpenBox));
    EXPECT_FALSE(Shown(Modules.containShopItem));
}

// The price doubles from 500 each level and stops at 256000; the tenth level is the last.
TEST_F(ShopTest, UpgradePricesAndTheirRefusals) {
    OpenShop();
    UpgradesController* display = Control<UpgradesController>(2);
    ButtonUpgradesItem* button = Control<ButtonUpgradesItem>(2);
    ASSERT_TRUE(display && button);
    EXPECT_FALSE(display->textNote->gameObject().activeSelf());
    const std::pair<int, const char*> prices[] = {
        {0, "500"}, {1, "1000"}, {8, "128000"}, {9, "256000"}, {10, "256000"}};
    for (const auto& [level, price] : prices) {
        Modules.levelUpgradeMagnet = level;
        display->LoadDataNow();
        EXPECT_EQ(display->textCost->text, price) << "level " << level;
        EXPECT_FLOAT_EQ(display->progressBox->fillAmount, level / 10.0f);
    }

    const std::pair<int, const TextList*> refusals[] = {{256000, &AllLanguages::shopMaxLevel},
                                                        {255999, &AllLanguages::shopNotEnough}};
    for (const auto& [coins, message] : refusals) {
        Modules.totalCoin = coins;
        button->ButtonClick();
        EXPECT_EQ(Modules.levelUpgradeMagnet, 10);
        EXPECT_EQ(Modules.totalCoin, coins);
        EXPECT_FALSE(button->progressBox->activeSelf());
        EXPECT_TRUE(button->textNote->gameObject().activeSelf());
        EXPECT_EQ(button->textNote->text, English(*message));
        EXPECT_EQ(button->textNote->color, kRed);
        Seconds(1.1f);
        EXPECT_TRUE(button->progressBox->activeSelf());
        EXPECT_FALSE(button->textNote->gameObject().activeSelf());
        EXPECT_EQ(button->textNote->text, "");
    }
}

// A price the coins do not cover dims its buy button and reddens its number; the coins
// that arrive, or a price that drops within them, bring both back.
TEST_F(ShopTest, PricesOutOfReachLookOutOfReach) {
    OpenShop();
    ButtonBuyItem* board = Control<ButtonBuyItem>(2);
    ButtonUpgradesItem* magnet = Control<ButtonUpgradesItem>(2);
    ASSERT_TRUE(board && magnet);
    const auto looks = [&](const Component* buy) {
        Frame();
        const Text* cost = buy->gameObject().Find("TextCost")->GetComponent<Text>();
        const glm::vec4 c = buy->gameObject().GetComponent<Image>()->color;
        return std::make_pair(c.r + c.g + c.b, cost->color);
    };
    Modules.totalCoin = 1000000;
    const auto bright = looks(board);
    EXPECT_EQ(looks(magnet), bright);
    Modules.totalCoin = 0;
    for (const Component* buy : std::initializer_list<const Component*>{board, magnet}) {
        const auto dim = looks(buy);
        EXPECT_LT(dim.first, bright.first * 0.7f);
        EXPECT_NE(dim.second, bright.second);
    }
    Modules.totalCoin = std::stoi(magnet->textCost->text);
    EXPECT_EQ(looks(magnet), bright) << "exactly the price is enough";
    Modules.totalCoin -= 1;
    EXPECT_NE(looks(magnet), bright);
}

TEST_F(ShopTest, BuyingALevelPaysSavesAndRefreshesTheRow) {
    Modules.levelUpgradeRocket = 3;
    OpenShop();
    ButtonUpgradesItem* button = Control<ButtonUpgradesItem>(0);
    UpgradesController* display = Control<UpgradesController>(0);
    ASSERT_TRUE(button && display);
    EXPECT_EQ(display->textCost->text, "4000");
    Modules.totalCoin = 4000;
    button->ButtonClick();
    EXPECT_EQ(Modules.levelUpgradeRocket, 4);
    EXPECT_EQ(Saved("SaveLevelRocket"), 4);
    EXPECT_EQ(Modules.totalCoin, 0);
    EXPECT_EQ(Saved("SaveCoin"), 0);
    EXPECT_EQ(button->textCoin->text, "0");
    EXPECT_EQ(display->textCost->text, "8000");
    EXPECT_FLOAT_EQ(display->progressBox->fillAmount, 0.4f);
    // Other rows are untouched.
    EXPECT_EQ(Modules.levelUpgradeMagnet, 0);
}

TEST_F(ShopTest, OpensWithTheTextsAndBalancesOfTheLanguage) {
    // Fonts of our own, so that A and B differ whatever the boot data left in the tables.
    struct OwnFonts {
        std::vector<std::string> a = AllLanguages::listFontLangA, b = AllLanguages::listFontLangB;
        OwnFonts() {
            AllLanguages::listFontLangA = {"A0", "A1"};
            AllLanguages::listFontLangB = {"B0", "B1"};
        }
        ~OwnFonts() {
            AllLanguages::listFontLangA = a;
            AllLanguages::listFontLangB = b;
        }
    } fonts;
    Modules.indexLanguage = 1;
    Modules.totalCoin = 1234;
    Modules.totalKey = 7;
    Modules.totalHeadStart = 2;
    OpenShop();
    const auto ru = [](const TextList& list) { return list[1]; };
    EXPECT_EQ(shopPage->textBuyItemA->text, ru(AllLanguages::shopBuyItem));
    EXPECT_EQ(shopPage->textUpgradeB->text, ru(AllLanguages::shopUpgrades));
    EXPECT_EQ(shopPage->textPlay->text, ru(AllLanguages::menuPlay));
    EXPECT_EQ(shopPage->textNoteCoinMagnet->text,
              ru(AllLanguages::shopDetailUpgrades) + " " + ru(AllLanguages::shopCoinMagnet));
    EXPECT_EQ(shopPage->textTitleUpgradeHoverboard->text, ru(AllLanguages::shopHoverboard));
    // Titles and captions in the language's font A, notes and counts in its font B.
    EXPECT_EQ(shopPage->textTitleUpgradeHoverboard->font, "A1");
    EXPECT_EQ(shopPage->textNoteCoinMagnet->font, "B1");
    EXPECT_EQ(Control<ButtonBuyItem>(4)->textNote->font, "B1");
    EXPECT_EQ(shopPage->textBuy.size(), 10u);
    for (const Ref<Text>& caption : shopPage->textBuy)
        EXPECT_EQ(caption->text, ru(AllLanguages::shopButtonBuy));
    EXPECT_EQ(shopPage->textCoin->text, "1234");
    EXPECT_EQ(shopPage->textKey->text, "7");
    EXPECT_EQ(Control<ButtonBuyItem>(4)->textNote->text, ru(AllLanguages::shopTotal) + " 2");
    EXPECT_EQ(Control<ButtonBuyItem>(3)->textNote->text, ru(AllLanguages::shopUseRight));
}

// The page's buttons are wired to their handlers: tabs, a purchase and the way home by touch.
TEST_F(ShopTest, AnswersTouches) {
    OpenShop();
    ButtonBuyItem* board = Control<ButtonBuyItem>(2);
    ASSERT_NE(board, nullptr);
    Modules.totalCoin = std::stoi(board->textCost->text);
    TapOn(board->gameObject());
    EXPECT_EQ(Modules.totalCoin, 0);
    EXPECT_EQ(Modules.totalSkis, 6);

    TapOn(*shopPage->panelBuyItem->Find("TabUpgrades"));
    EXPECT_FALSE(Shown(shopPage->panelBuyItem));
    EXPECT_TRUE(Shown(shopPage->panelUpgrades));
    ButtonUpgradesItem* jetpack = Control<ButtonUpgradesItem>(0);
    ASSERT_NE(jetpack, nullptr);
    Modules.totalCoin = 500;
    TapOn(jetpack->gameObject());
    EXPECT_EQ(Modules.levelUpgradeRocket, 1);
    TapOn(*shopPage->panelUpgrades->Find("TabBuyItem"));
    EXPECT_TRUE(Shown(shopPage->panelBuyItem));

    TapOn(*Modules.containShopItem->Find("PanelTop")->Find("ButtonHome"));
    EXPECT_TRUE(Shown(Modules.containMainGame));
    EXPECT_FALSE(Shown(Modules.containShopItem));
}

// After a game over the main screen has to be rebuilt before the next run starts; from the
// menu the run starts on the screen as it is.
TEST_F(ShopTest, PlayAfterAGameOverRebuildsTheRun) {
    PlayFromShop(true);
    PlayIntoTheRun();
}

TEST_F(ShopTest, PlayFromTheMenuStartsTheRunAsItIs) {
    PlayFromShop(false);
    PlayIntoTheRun();
}

TEST_F(ShopTest, HomeAndTheBackKeyReturnToTheMenu) {
    OpenShop();
    Modules.statusGame = StatusGame::over;
    const GameObject* heroBefore = Modules.mainCharacter.get();
    Input::PressBack();
    Frame();
    EXPECT_TRUE(Shown(Modules.containMainGame));
    EXPECT_FALSE(Shown(Modules.containShopItem));
    EXPECT_EQ(Modules.statusGame, StatusGame::menu);
    EXPECT_NE(Modules.mainCharacter.get(), heroBefore);
    EXPECT_TRUE(Shown(page->containUIMenu));
    Frames(2);
    // The same back key does not open the settings over the menu.
    EXPECT_FALSE(Shown(page->mesSetting));

    page->ButtonShopClick();
    shopPage->ButtonRankClick();
    EXPECT_TRUE(Shown(Modules.containAchievement));
    EXPECT_FALSE(Shown(Modules.containShopItem));
}

// Opening a row closes the open one; each moves in timeRun physics steps and ends exactly.
TEST_F(ShopTest, ListRowsOpenOneAtATime) {
    OpenShop();
    shopPage->ButtonUpgradesClick();
    std::vector<ButtonDownItem*> rows;
    shopPage->panelUpgrades->GetComponentsInChildren<ButtonDownItem>(rows);
    ASSERT_GE(rows.size(), 2u);
    ButtonDownItem& first = *rows[0];
    ButtonDownItem& second = *rows[1];

    const float elasticity = first.myScrollrect->elasticity;
    TapOn(first.gameObject());
    ASSERT_TRUE(first.mesRun);
    EXPECT_EQ(first.myScrollrect->elasticity, 0.0f);
    const float height = first.layoutEdit->preferredHeight;
    EXPECT_GT(height, 80.0f);
    Frame(); // one physics step
    EXPECT_FLOAT_EQ(first.layoutEdit->preferredHeight, height + 8.0f);
    first.ButtonDown(); // ignored while it moves
    Frames(11);
    EXPECT_TRUE(first.statusOpen);
    EXPECT_FLOAT_EQ(first.layoutEdit->preferredHeight, 160.0f);
    EXPECT_EQ(first.myScrollrect->elasticity, elasticity);

    second.ButtonDown();
    Frames(12);
    EXPECT_TRUE(second.statusOpen);
    EXPECT_FALSE(first.statusOpen);
    EXPECT_FLOAT_EQ(first.layoutEdit->preferredHeight, 80.0f);
    EXPECT_FLOAT_EQ(second.layoutEdit->preferredHeight, 160.0f);
}

class UseButtonTest : public PageMainGameTest {
protected:
    // The run's use button for a consumable, with its use component (fitted here when the
    // main screen's button template does not carry one).
    ButtonItemBuy* UseButton(const std::string& code) {
        GameObject* button = page->containButtonBuy->Find(code);
        if (!button) return nullptr;
        auto* use = button->GetComponent<ButtonItemBuy>();
        if (!use) {
            use = button->AddComponent<ButtonItemBuy>();
            use->codeItem = code;
        }
        return use;
    }
    static std::string Number(const ButtonItemBuy& use) {
        return use.gameObject().Find("Number")->GetComponent<Text>()->text;
    }
};

TEST_F(UseButtonTest, TheLastHeadStartRidesTheHoverbikeAndClosesItsButton) {
    Modules.totalHeadStart = 1;
    Modules.totalScoreBooster = 2;
    Build();
    StartRun();
    ButtonItemBuy* headStart = UseButton("headStart");
    ButtonItemBuy* booster = UseButton("scoreBooster");
    ASSERT_TRUE(headStart && booster);
    // Locked while the run does not allow the hoverbike.
    Modules.SetAllowHoverbike(false);
    headStart->ClickButton();
    EXPECT_EQ(Modules.totalHeadStart, 1);
    EXPECT_FALSE(Modules.useCable);

    Modules.SetAllowHoverbike(true);
    headStart->ClickButton();
    EXPECT_EQ(Modules.totalHeadStart, 0);
    EXPECT_EQ(Saved("SaveHeadStart"), 0);
    EXPECT_EQ(Number(*headStart), "0");
    EXPECT_TRUE(Modules.useCable);
    Seconds(0.5f);
    EXPECT_FALSE(headStart->gameObject().activeSelf());

    booster->ClickButton();
    EXPECT_EQ(Modules.totalScoreBooster, 1);
    EXPECT_EQ(Modules.xPointPlayer, 2);
    EXPECT_EQ(Number(*booster), "1");
    Seconds(0.5f);
    EXPECT_TRUE(booster->gameObject().activeSelf());
}

TEST_F(UseButtonTest, UsesOnlyInPlayAndNotDuringTheGuideBeforeItsStep) {
    Modules.totalHeadStart = 2;
    Modules.totalScoreBooster = 2;
    Build();
    StartRun();
    ButtonItemBuy* headStart = UseButton("headStart");
    ButtonItemBuy* booster = UseButton("scoreBooster");
    ASSERT_TRUE(headStart && booster);
    Modules.SetAllowHoverbike(true);

    Modules.statusGame = StatusGame::pause;
    headStart->ClickButton();
    booster->ClickButton();
    EXPECT_EQ(Modules.totalHeadStart, 2);
    EXPECT_EQ(Modules.totalScoreBooster, 2);
    Modules.statusGame = StatusGame::play;

    Modules.gameGuide = "YES";
    Modules.stepGuide = 4;
    headStart->ClickButton();
    booster->ClickButton();
    EXPECT_EQ(Modules.totalHeadStart, 2);
    EXPECT_EQ(Modules.totalScoreBooster, 2);

    // The fifth lesson is the head start: it ends the guide.
    Modules.stepGuide = 5;
    headStart->ClickButton();
    EXPECT_EQ(Modules.totalHeadStart, 1);
    EXPECT_EQ(Modules.stepGuide, 6);
    EXPECT_EQ(Modules.gameGuide, "NO");
    EXPECT_EQ(SaveLoadData::LoadData("SaveGameGuide", true), "NO");
    GameObject* guide = Modules.panelGameGuide.get();
    EXPECT_EQ(guide->Find("TextGuide")->GetComponent<Text>()->text, English(AllLanguages::playBeginMove));
    EXPECT_FALSE(guide->Find("IconItemBuy")->GetComponent<Image>()->enabled());
    guide->SetActive(true);
    Seconds(1.1f);
    EXPECT_FALSE(guide->activeSelf());
}

// Using one consumable drops the other use buttons off the screen, not itself.
TEST_F(UseButtonTest, AddForeDownPushesTheOtherButtonsDown) {
    Modules.totalHeadStart = 1;
    Modules.totalScoreBooster = 1;
    Build();
    StartRun();
    ButtonItemBuy* headStart = UseButton("headStart");
    ButtonItemBuy* booster = UseButton("scoreBooster");
    ASSERT_TRUE(headStart && booster);
    std::vector<Body2D*> bodies;
    for (ButtonItemBuy* use : {headStart, booster}) {
        Body2D* body = use->gameObject().GetComponent<Body2D>();
        if (!body) body = use->gameObject().AddComponent<Body2D>();
        body->gravityScale = 0.0f;
        body->velocity = glm::vec2(0.0f);
        bodies.push_back(body);
    }
    Frame();
    headStart->AddForeDown();
    Frame();
    EXPECT_EQ(bodies[0]->velocity, glm::vec2(0.0f));
    EXPECT_LT(bodies[1]->velocity.y, -100.0f);
}

} // namespace
} // namespace zarnivo::main_screen_test
