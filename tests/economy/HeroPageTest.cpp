// The hero and hoverboard page from the shipped scene data: the lists filling one entry
// per step, previews and badges, buying and picking with the price button, its error, and
// leaving the page.

#include "economy/HeroPageFixture.h"
#include "economy/RotateZModels.h"
#include "economy/SkisController.h"
#include "engine/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroController.h"
#include "text/AllLanguages.h"

#include <glm/gtc/epsilon.hpp>

namespace zarnivo {
namespace {

// The caption in language 0, so it suits only tests that leave the language alone.
const std::string& Selected() {
    return AllLanguages::heroSelected[0];
}

// An entry's first child is its badge and its second the thumbnail. The tests rely on that order.
const Image* Badge(const ChangeImageClick* entry) {
    return entry->gameObject().GetChild(0)->GetComponent<Image>();
}

// Both colour and sprite must be the chosen ones; an entry that changed just one of them does not
// count.
bool ChosenLook(const ChangeImageClick* entry) {
    const Image* image = entry->gameObject().GetComponent<Image>();
    return image->color == entry->colorFontButton && image->sprite == entry->spriteFrontButton;
}

TEST_F(HeroPageTest, HeroListFillsOneEntryPerStepAroundTheHeroInUse) {
    ASSERT_GE(Modules.listHeroUse.size(), 4u);
    // The fourth hero is in use rather than the first, so a page that simply chose entry 0 would
    // fail.
    Modules.codeHeroUse = HeroAt(3).idHero;
    Modules.listHeroUnlock = {"001", Modules.codeHeroUse};
    // A second language shows that captions follow the setting. The expected texts below therefore
    // use index 1.
    Modules.indexLanguage = 1;
    container->SetActive(true);
    heroPage->CallStart();
    // Starting the page adds nothing by itself; the first entry comes with the first physics step.
    EXPECT_TRUE(Entries(heroPage->contentHero).empty());
    Steps(1);
    EXPECT_EQ(Entries(heroPage->contentHero).size(), 1u);
    Steps(2);
    EXPECT_EQ(Entries(heroPage->contentHero).size(), 3u) << "one entry per physics step";
    // Thirteen steps have now run, more than there are heroes, so the list must be complete and
    // must have stopped growing.
    Steps(10);

    const auto entries = Entries(heroPage->contentHero);
    ASSERT_EQ(entries.size(), Modules.listHeroUse.size());
    // These two make sure the loop met both kinds of hero; otherwise one half of the badge check
    // would pass untested.
    bool sawBadge = false, sawNone = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HeroController& hero = HeroAt(static_cast<int>(i));
        EXPECT_EQ(entries[i]->codeObject, hero.idHero);
        EXPECT_EQ(ChosenLook(entries[i]), i == 3) << i;
        // The badge is the hero's sale icon, or nothing at all.
        EXPECT_EQ(Badge(entries[i])->sprite, hero.iconSale) << i;
        // An image without a sprite has to be transparent, or it would show as a plain box.
        EXPECT_EQ(Badge(entries[i])->color.a, hero.iconSale.empty() ? 0.0f : 1.0f) << i;
        (hero.iconSale.empty() ? sawNone : sawBadge) = true;
        // The thumbnail is a standing copy of the hero.
        const GameObject* thumb = entries[i]->gameObject().GetChild(1);
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->GetComponent<HeroController>()->idHero, hero.idHero);
        EXPECT_EQ(thumb->GetComponent<Rigidbody>(), nullptr) << "a thumbnail does not fall";
    }
    EXPECT_TRUE(sawBadge && sawNone) << "the catalogue has heroes with and without a badge";
    EXPECT_EQ(heroPage->indexChooseHero, 3);
    // The list is scrolled to the stop that belongs to the chosen index, so the hero in use is in
    // view.
    EXPECT_FLOAT_EQ(heroPage->contentHero->GetComponent<RectTransform>()->anchoredPosition.x,
                    heroPage->valueScrollHero[3]);
    // Entries sit side by side.
    EXPECT_LT(entries[0]->gameObject().GetComponent<RectTransform>()->anchoredPosition.x,
              entries[1]->gameObject().GetComponent<RectTransform>()->anchoredPosition.x);

    const GameObject* preview = heroPage->heroChooseShow.get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetComponent<HeroController>()->idHero, Modules.codeHeroUse);
    EXPECT_EQ(preview->layer, Layers::NameToLayer("MCG-Hero"));
    EXPECT_EQ(preview->parent(), container);
    EXPECT_EQ(heroPage->textValueHero->text, AllLanguages::heroSelected[1]);

    // Captions in the language, in its first font.
    EXPECT_EQ(heroPage->textPlay->text, AllLanguages::menuPlay[1]);
    EXPECT_EQ(heroPage->textCharactersB->text, AllLanguages::heroCharacters[1]);
    EXPECT_EQ(heroPage->textHoverboardA->text, AllLanguages::heroHoverboard[1]);
    EXPECT_EQ(heroPage->textPlay->font, AllLanguages::FontA(1));
    EXPECT_EQ(heroPage->textNoteHero->font, AllLanguages::FontA(1));
}

TEST_F(HeroPageTest, PreviewShowsBadgeNoteAndPriceOrState) {
    // Gives the three states a caption can have: hero 0 is in use, hero 2 is owned but not in use,
    // and the others are for sale.
    Modules.listHeroUnlock = {"001", HeroAt(2).idHero};
    Open();
    for (int i = 0; i < static_cast<int>(Modules.listHeroUse.size()); ++i) {
        const HeroController& hero = HeroAt(i);
        heroPage->ButtonHeroClick(hero.idHero);
        const std::string price = PageConstructHero::PriceText(hero.costHero);
        // Being in use comes before being owned: hero 0 is both and must read as selected.
        const std::string expected = i == 0 ? Selected() : i == 2 ? AllLanguages::heroUnlocked[0] : price;
        EXPECT_EQ(heroPage->textValueHero->text, expected) << i;
        // The page keeps the normal caption in a field of its own, apart from the shown text, and
        // the two must agree as long as no error is up.
        EXPECT_EQ(heroPage->valueOriginButBuyHero, expected) << i;
        EXPECT_EQ(heroPage->textNoteHero->text, AllLanguages::heroInfoHero[hero.noteHero][0]) << i;
        EXPECT_EQ(heroPage->iconHeroSale->sprite, hero.iconSale) << i;
        EXPECT_EQ(heroPage->iconHeroSale->color.a, hero.iconSale.empty() ? 0.0f : 1.0f) << i;
        // Picking one gives every other entry the plain look.
        const auto entries = Entries(heroPage->contentHero);
        // The entry is given the chosen look by hand, then the page is told of the pick. The page
        // must clear the look from the other entries and leave this one alone.
        entries[static_cast<std::size_t>(i)]->OpenImageFront();
        heroPage->ButtonHeroClick(hero.idHero);
        for (std::size_t e = 0; e < entries.size(); ++e)
            EXPECT_EQ(ChosenLook(entries[e]), static_cast<int>(e) == i) << i << " " << e;
    }
    // A code the catalogue lacks keeps what is shown.
    const GameObject* before = heroPage->heroChooseShow.get();
    const std::string chosen = heroPage->codeHeroChoose;
    // The same preview object must still be there: clearing or rebuilding it for an unknown code
    // would fail.
    heroPage->ButtonHeroClick("999");
    EXPECT_EQ(heroPage->codeHeroChoose, chosen);
    EXPECT_EQ(heroPage->heroChooseShow.get(), before);
}

// Buying and picking share one button, so each case sets who owns the hero and how many coins
// there are, then presses it once.
TEST_F(HeroPageTest, PriceButtonBuysOrPicks) {
    struct Case {
        const char* name;
        bool owned;
        bool inUse;
        // Added to the price: 0 leaves just enough and -1 is one coin short. It has no effect for
        // an owned hero.
        int coinsOverPrice;
        bool succeeds;
    };
    for (const Case c :
         {Case{"exact price unlocks and selects", false, false, 0, true},
          Case{"one coin short", false, false, -1, false}, Case{"owned hero is picked", true, false, 0, true},
          Case{"hero in use is picked again", true, true, 0, true}}) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so each case tears that down before
        // building its own. The last build is left for the framework's TearDown.
        TearDown();
        SetUp();
        const HeroController& hero = HeroAt(1);
        const int price = static_cast<int>(hero.costHero);
        // An owned hero is picked with no coins at all, which shows that picking costs nothing.
        Modules.totalCoin = c.owned ? 0 : price + c.coinsOverPrice;
        if (c.owned) Modules.listHeroUnlock.push_back(hero.idHero);
        if (c.inUse) Modules.codeHeroUse = hero.idHero;
        Open();
        heroPage->ButtonHeroClick(hero.idHero);
        // Taken after the page has opened, so the comparison covers the press alone.
        const auto unlockedBefore = Modules.listHeroUnlock;
        const int coinsBefore = Modules.totalCoin;
        // Saves made while setting up and opening the page must not count as saves of the press.
        saves.clear();

        heroPage->ButtonCoinHeroClick();
        // A refused purchase changes the caption and its colour and nothing else: coins, unlocks,
        // hero in use, game state and saves stay as they were.
        if (!c.succeeds) {
            EXPECT_EQ(heroPage->textValueHero->text, AllLanguages::heroNotEnough[0]);
            EXPECT_EQ(heroPage->textValueHero->color, heroPage->colorError);
            EXPECT_EQ(Modules.totalCoin, coinsBefore);
            EXPECT_EQ(Modules.listHeroUnlock, unlockedBefore);
            EXPECT_EQ(Modules.codeHeroUse, "001");
            EXPECT_EQ(Modules.statusGame, StatusGame::menu);
            EXPECT_TRUE(saves.empty());
            continue;
        }
        EXPECT_EQ(heroPage->textValueHero->text, Selected());
        EXPECT_EQ(Modules.codeHeroUse, hero.idHero);
        EXPECT_EQ(Modules.statusGame, StatusGame::over) << "leaving rebuilds the run";
        // Exactly one entry: buying adds the hero, and picking an owned one must not add it again.
        EXPECT_EQ(std::count(Modules.listHeroUnlock.begin(), Modules.listHeroUnlock.end(), hero.idHero), 1);
        if (c.owned) {
            EXPECT_EQ(Modules.totalCoin, coinsBefore);
            EXPECT_TRUE(Saved("SaveBodyHero"));
            EXPECT_FALSE(Saved("SaveCoin"));
        } else {
            // The case had exactly the price, so nothing is left, and the coin text must follow at
            // once.
            EXPECT_EQ(Modules.totalCoin, 0);
            EXPECT_EQ(heroPage->textCoin->text, "0");
            EXPECT_TRUE(Saved("SaveCoin"));
            EXPECT_TRUE(Saved("SaveHeroUnlock"));
            // A bought hero is played at once but remembered only when picked again.
            EXPECT_FALSE(Saved("SaveBodyHero"));
        }
    }
}

TEST_F(HeroPageTest, PressesDuringTheErrorDoNothing) {
    const HeroController& hero = HeroAt(1);
    const int price = static_cast<int>(hero.costHero);
    Modules.totalCoin = price - 1;
    Open();
    heroPage->ButtonHeroClick(hero.idHero);
    // Read before the error recolours the text, to check later that the same colour returns.
    const glm::vec4 normal = heroPage->textValueHero->color;
    heroPage->ButtonCoinHeroClick();
    ASSERT_TRUE(heroPage->showErrorHero);

    // Now there are enough coins, so if the next press does nothing, it is because of the error on
    // show and not the price.
    Modules.totalCoin = price;
    Seconds(0.5f);
    heroPage->ButtonCoinHeroClick();
    EXPECT_EQ(Modules.totalCoin, price) << "ignored while the error shows";
    // At 0.9 s the error still shows and at 1.1 s it is gone, so it lasts about a second. The
    // press at 0.5 s must not start it over, or it would still be up at the last check.
    Seconds(0.4f);
    EXPECT_EQ(heroPage->textValueHero->text, AllLanguages::heroNotEnough[0]);
    Seconds(0.2f);
    EXPECT_FALSE(heroPage->showErrorHero);
    EXPECT_EQ(heroPage->textValueHero->text, PageConstructHero::PriceText(hero.costHero));
    EXPECT_EQ(heroPage->textValueHero->color, normal);

    // The same press with the same coins now goes through, so the block ends with the error.
    heroPage->ButtonCoinHeroClick();
    EXPECT_EQ(Modules.totalCoin, 0);
    EXPECT_EQ(Modules.codeHeroUse, hero.idHero);
}

TEST_F(HeroPageTest, HoverboardTabPutsTheBoardOnThePreviewAndBuysIt) {
    ASSERT_GE(Modules.listSkisUse.size(), 3u);
    Open();
    // False turns to the board panel. Its list fills step by step like the other, hence the twelve
    // steps that follow.
    heroPage->ButtonBuySkisClick(false);
    EXPECT_FALSE(heroPage->panelBuyHero->activeSelf());
    EXPECT_TRUE(heroPage->panelBuySkis->activeSelf());
    Steps(12);
    const auto entries = Entries(heroPage->contentSkis);
    ASSERT_EQ(entries.size(), Modules.listSkisUse.size());
    const glm::vec3 tilt{50.0f, -215.0f, -10.0f};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* spin = entries[i]->gameObject().GetChild(1)->GetComponent<RotateZModels>();
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->originAngle, tilt);
        // Just the first board is in use here, so it alone turns; a spin started on every
        // thumbnail would fail.
        EXPECT_EQ(spin->startStatus, i == 0) << "the board in use spins";
    }
    // The chosen thumbnail turns about its own z axis; a plain one is back at its tilt.
    const Transform& first = entries[0]->gameObject().GetChild(1)->transform();
    // The rotation is copied, whereas first is a reference that goes on following the thumbnail.
    const glm::quat before = first.localRotation();
    Steps(5);
    // True if at least one part of the quaternion moved by more than 0.0001 in five steps.
    // Comparing each part for near equality and negating the whole avoids asking which axis
    // changed.
    EXPECT_FALSE(glm::all(glm::epsilonEqual(glm::vec4(before.x, before.y, before.z, before.w),
                                            glm::vec4(first.localRotation().x, first.localRotation().y,
                                                      first.localRotation().z, first.localRotation().w),
                                            1e-4f)));

    const auto& board = *Modules.listSkisUse[2]->GetComponent<SkisController>();
    // Goes through the entry's own button and not straight to the page, so the entry's look and
    // the page's choice are tested together.
    entries[2]->ButtonClick("ButtonSkisClick");
    EXPECT_TRUE(ChosenLook(entries[2]));
    EXPECT_FALSE(ChosenLook(entries[0]));
    EXPECT_FALSE(entries[0]->gameObject().GetChild(1)->GetComponent<RotateZModels>()->startStatus);
    // The thumbnail had turned for several steps. Stopping must put it back at the exact tilt, not
    // freeze it where it was.
    EXPECT_EQ(first.localEulerAngles(), tilt);
    EXPECT_EQ(heroPage->codeSkisChoose, board.idSkis);
    EXPECT_EQ(heroPage->textValueSkis->text, PageConstructHero::PriceText(board.costSkis));
    // A frame passes before the board is looked up by name, so one that was removed and is waiting
    // to be destroyed cannot be the one found.
    Frame();
    // The preview rides the previewed board.
    GameObject* skis = GetChildObject(heroPage->heroChooseShow.get(), "Skis");
    ASSERT_NE(skis, nullptr);
    EXPECT_EQ(skis->GetComponent<SkisController>()->idSkis, board.idSkis);

    Modules.totalCoin = static_cast<int>(board.costSkis);
    saves.clear();
    heroPage->ButtonCoinSkisClick();
    EXPECT_EQ(Modules.totalCoin, 0);
    EXPECT_EQ(Modules.codeSkisUse, board.idSkis);
    // A bought board goes to the end of the unlocked list.
    EXPECT_EQ(Modules.listSkisUnlock.back(), board.idSkis);
    EXPECT_TRUE(Saved("SaveSkisUnlock"));
    EXPECT_EQ(heroPage->textValueSkis->text, Selected());
    EXPECT_EQ(Modules.statusGame, StatusGame::over);
}

// Leaving depends on the game state: over means that a choice was made and the run must be rebuilt
// through ResetGame, while in menu the run can stay as it is.
TEST_F(HeroPageTest, LeavingThePage) {
    enum class Leave { back, play, ranks };
    struct Case {
        const char* name;
        StatusGame status;
        Leave leave;
        std::vector<std::string> mainCalls;
    };
    // Play from the menu needs a tap check to start the run, but after a choice the reset takes
    // its place, so the two are never called together. The plain back key and the leaderboards
    // call nothing on the main screen.
    const Case cases[] = {
        {"back key in the menu", StatusGame::menu, Leave::back, {}},
        {"back key after a choice", StatusGame::over, Leave::back, {"ResetGame"}},
        {"play from the menu", StatusGame::menu, Leave::play, {"CheckTapNow"}},
        {"play after a choice", StatusGame::over, Leave::play, {"ResetGame"}},
        {"leaderboards", StatusGame::menu, Leave::ranks, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Open();
        // Set by hand once the page is open, in place of a real purchase, so each case tests the
        // way out alone.
        Modules.statusGame = c.status;
        if (c.leave == Leave::back) {
            // The key press is only noted here; the page reacts to it in the frame that follows.
            Input::PressBack();
            Frame();
        } else if (c.leave == Leave::play) {
            heroPage->ButtonPlayClick();
            EXPECT_TRUE(Modules.autoTapPlay);
        } else {
            heroPage->ButtonRankClick();
        }
        const bool toRanks = c.leave == Leave::ranks;
        EXPECT_FALSE(container->activeSelf());
        EXPECT_EQ(Modules.containMainGame->activeSelf(), !toRanks);
        EXPECT_EQ(Modules.containAchievement->activeSelf(), toRanks);
        EXPECT_EQ(ranksLog->calls.size(), toRanks ? 1u : 0u);
        // Compares the whole list, so an extra, repeated or missing call fails as well as a wrong
        // one.
        EXPECT_EQ(mainLog->calls, c.mainCalls);
    }
}

} // namespace
} // namespace zarnivo
