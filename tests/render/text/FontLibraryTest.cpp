/*
 * Checks which font file and face stand behind each font name, which font each language gets, and
 * that those fonts can draw the interface's texts. The last check joins the parts: it collects the
 * text lists under printable names, asks the library for a language's font, shapes each text with
 * it and looks for glyphs that are missing or come from another font. Lookups return a pointer, or
 * null with the reason in an error string.
 */
#include "render/text/FontLibrary.h"

#include "platform/TempDir.h"
#include "render/text/TextShaper.h"
#include "text/AllLanguages.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// A text list with the name it is reported under. The lists are static members of AllLanguages, so
// the pointer stays valid for the whole run.
struct NamedList {
    std::string name;
    const TextList* list;
};

#define TABLE(name)                                                                                          \
    NamedList {                                                                                              \
#name, &AllLanguages::name                                                                           \
    }
// Adds one entry per inner list, with its index in the name: "heroInfoHero[0]", "heroInfoHero[1]"
// and so on. The name and the bracket are neighbouring string literals, joined before the + is
// applied. An empty outer list adds nothing.
#define OPEN(lists, name)                                                                                    \
    for (std::size_t k = 0; k < AllLanguages::name.size(); ++k)                                              \
    lists.push_back({#name "[" + std::to_string(k) + "]", &AllLanguages::name[k]})

// Every text list the interface shows, nested lists opened up into their inner lists.
std::vector<NamedList> AllTextLists() {
    // Written out by hand: a text list that is not entered here is not checked by the drawing test
    // below.
    std::vector<NamedList> lists = {
        TABLE(listLanguage),
        TABLE(listLangShort),
        TABLE(menuWaitMoment),
        TABLE(menuTapToPlay),
        TABLE(menuGetFree),
        TABLE(menuTopRun),
        TABLE(menuHero),
        TABLE(menuShop),
        TABLE(menuOnline),
        TABLE(menuPlay),
        TABLE(menuFindOpponents),
        TABLE(menuUpVideo),
        TABLE(menuApply),
        TABLE(menuCancel),
        TABLE(menuMissions),
        TABLE(menuChallenge),
        TABLE(menuTitleMissions),
        TABLE(menuTitleChallenge),
        TABLE(menuNoMissions),
        TABLE(menuNoChallenge),
        TABLE(menuNoteMissions),
        TABLE(menuNoteChallenge),
        TABLE(menuGetHoverboard),
        TABLE(menuGetKeys),
        TABLE(menuNoteHoverboard),
        TABLE(menuNoteKeys),
        TABLE(menuPleaseWait),
        TABLE(menuClickView),
        TABLE(menuShare),
        TABLE(menuButtonShare),
        TABLE(menuNoteShare),
        TABLE(menuInvite),
        TABLE(menuButtonInvite),
        TABLE(menuNoteInvite),
        TABLE(menuRate),
        TABLE(menuButtonRate),
        TABLE(menuNoteRate),
        TABLE(menuInforDetail),
        TABLE(menuInforStart),
        TABLE(menuInforEnd),
        TABLE(menuMessageInvite),
        TABLE(menuTitleInvite),
        TABLE(menuSetting),
        TABLE(menuLanguage),
        TABLE(menuBGMusic),
        TABLE(menuActionSound),
        TABLE(menuLevelEffect),
        TABLE(menuSkyEffect),
        TABLE(menuSensitivity),
        TABLE(menuCompititor),
        TABLE(menuCurvedWorld),
        TABLE(menuPrivacyPolicy),
        TABLE(menuQuitGame),
        TABLE(menuOn),
        TABLE(menuOff),
        TABLE(menuLow),
        TABLE(menuMedium),
        TABLE(menuHigh),
        TABLE(menuFriend),
        TABLE(menuCountry),
        TABLE(playBonus),
        TABLE(playRoad),
        TABLE(playYouWin),
        TABLE(playYouLose),
        TABLE(playCoins),
        TABLE(playWinXTimes),
        TABLE(playHighScore),
        TABLE(playBonusTitle),
        TABLE(playBonusButton),
        TABLE(playBonusContent),
        TABLE(playSwipeLeft),
        TABLE(playSwipeRight),
        TABLE(playSwipeUp),
        TABLE(playSwipeDown),
        TABLE(playUseHoverboard),
        TABLE(playUseHoverbike),
        TABLE(playBeginMove),
        TABLE(playSaveMe),
        TABLE(playSetting),
        TABLE(playGoHome),
        TABLE(playStartIn),
        TABLE(playKeyNeed),
        TABLE(heroCharacters),
        TABLE(heroHoverboard),
        TABLE(heroNotEnough),
        TABLE(heroSelected),
        TABLE(heroUnlocked),
        TABLE(topScore),
        TABLE(topNoName),
        TABLE(topDoubleCoin),
        TABLE(topLoading),
        TABLE(topTopFriend),
        TABLE(topTopCountry),
        TABLE(topTopWorld),
        TABLE(topTopMultiplayer),
        TABLE(topLoginFacebook),
        TABLE(topNoteGetStart),
        TABLE(topNoteGetEnd),
        TABLE(shopButtonBuy),
        TABLE(shopBuyItem),
        TABLE(shopUpgrades),
        TABLE(shopSingleUse),
        TABLE(shopTotal),
        TABLE(shopUseRight),
        TABLE(shopNotEnough),
        TABLE(shopMaxLevel),
        TABLE(shopMaxNumber),
        TABLE(shopHoverboard),
        TABLE(shopChestBox),
        TABLE(shopHeadStart),
        TABLE(shopScoreBooster),
        TABLE(shopJetpack),
        TABLE(shopSneaker),
        TABLE(shopCoinMagnet),
        TABLE(shop2xMultiplier),
        TABLE(shopHoverbike),
        TABLE(shopDetailUpgrades),
        TABLE(shopDetailHoverboard),
        TABLE(shopDetailChestbox),
        TABLE(shopDetailHeadstart),
        TABLE(shopDetailScoreBooster),
        TABLE(otherNewHighScore),
        TABLE(otherTapContinue),
        TABLE(otherTapOpen),
        TABLE(notifiTitle),
        TABLE(notifiContent),
    };
    OPEN(lists, heroInfoHero);
    OPEN(lists, heroInfoHoverboard);
    OPEN(lists, otherNameItemBonus);
    OPEN(lists, otherInfoItemBonus);
    return lists;
}

#undef TABLE
#undef OPEN

// Pads to at least four digits: 0xDF gives "U+00DF", 0x1F600 gives "U+1F600". Even eight digits
// with the prefix and the final zero take 11 of the 16 bytes.
std::string Hex(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

class FontLibraryTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees fonts another one has loaded.
    FontLibrary fonts;
};

// The regional CJK names share one file per weight and differ in the face index inside it: 0 for
// JP, 1 for KR, 2 for SC. A wrong index would still load a font, but with another region's letter
// shapes, so the index is checked along with the file.
TEST_F(FontLibraryTest, EveryGameFontResolvesToItsFamilyAndRegionalFace) {
    struct Case {
        std::string name;
        std::string fileStem;
        int faceIndex;
        bool bold;
    };
    const std::vector<Case> cases = {
        {"DejaVuSans", "DejaVuSans", 0, false},
        {"DejaVuSans-Bold", "DejaVuSans-Bold", 0, true},
        {"NotoSansCJK-JP", "NotoSansCJK-Regular", 0, false},
        {"NotoSansCJK-JP-Bold", "NotoSansCJK-Bold", 0, true},
        {"NotoSansCJK-KR", "NotoSansCJK-Regular", 1, false},
        {"NotoSansCJK-KR-Bold", "NotoSansCJK-Bold", 1, true},
        {"NotoSansCJK-SC", "NotoSansCJK-Regular", 2, false},
        {"NotoSansCJK-SC-Bold", "NotoSansCJK-Bold", 2, true},
    };
    // A font name added to the library without a row here fails at this line.
    ASSERT_EQ(FontLibrary::Names().size(), cases.size());
    for (const Case& c : cases) {
        std::string error;
        const Font* font = fonts.Get(c.name, error);
        ASSERT_NE(font, nullptr) << error;
        // The stem leaves out the directory and the extension, so the fonts may be installed
        // anywhere.
        EXPECT_EQ(std::filesystem::path(font->file()).stem(), c.fileStem) << c.name;
        EXPECT_EQ(font->faceIndex(), c.faceIndex) << c.name;
        EXPECT_EQ(font->bold(), c.bold) << c.name;
    }
}

TEST_F(FontLibraryTest, UnknownNamesAreAClearErrorEveryTime) {
    // Asks twice with an empty error string each time, so a failure the library remembered from
    // the first call would still have to explain itself in the second.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        EXPECT_EQ(fonts.Get("Arial", error), nullptr);
        EXPECT_NE(error.find("Arial"), std::string::npos) << error;
    }
}

// On a machine without the CJK fonts the refusal says which Debian package brings them.
TEST(FontLibraryMissing, AMissingFontNamesItsDebianPackage) {
    // A fontconfig setup that knows the DejaVu directory alone, with its cache kept in the
    // temporary directory. The unnamed stream is closed at the end of the statement, so the file
    // is complete before fontconfig reads it.
    TempDir dir;
    std::ofstream(dir.File("fonts.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                                             "<cachedir>" << dir.File("cache") << "</cachedir></fontconfig>\n";
    const char* previous = std::getenv("FONTCONFIG_FILE");
    const std::string saved = previous ? previous : "";
    setenv("FONTCONFIG_FILE", dir.File("fonts.conf").c_str(), 1);
    {
        // Created after FONTCONFIG_FILE is set, which is why this test does without the fixture
        // and its ready-made library.
        FontLibrary onlyDejaVu;
        std::string error;
        EXPECT_EQ(onlyDejaVu.Get("NotoSansCJK-KR", error), nullptr);
        EXPECT_NE(error.find("the Debian package fonts-noto-cjk installs it"), std::string::npos) << error;
        // The setup itself works: the refusal above comes from the missing CJK fonts, not from a
        // configuration that finds nothing.
        EXPECT_NE(onlyDejaVu.Get("DejaVuSans", error), nullptr) << error;
    }
    if (previous)
        setenv("FONTCONFIG_FILE", saved.c_str(), 1);
    else
        unsetenv("FONTCONFIG_FILE");
}

// The second argument picks the weight: true gives the regular face, false the one with "-Bold"
// added. The table is indexed by language number, so 7, 8 and 9 are the languages with a CJK font,
// and a new language needs an entry at its own index. Numbers below 0 or from kLanguageCount on
// fall back to DejaVuSans in the weight asked for.
TEST_F(FontLibraryTest, LanguagesGetBoldTitlesAndRegularBodiesInTheirOwnScript) {
    const std::vector<std::string> bodies = {
        "DejaVuSans", "DejaVuSans",     "DejaVuSans",     "DejaVuSans",     "DejaVuSans", "DejaVuSans",
        "DejaVuSans", "NotoSansCJK-JP", "NotoSansCJK-KR", "NotoSansCJK-SC", "DejaVuSans"};
    for (int i = 0; i < kLanguageCount; ++i) {
        EXPECT_EQ(FontLibrary::FontForLanguage(i, true), bodies[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(FontLibrary::FontForLanguage(i, false), bodies[static_cast<std::size_t>(i)] + "-Bold") << i;
    }
    EXPECT_EQ(FontLibrary::FontForLanguage(-1, true), "DejaVuSans");
    EXPECT_EQ(FontLibrary::FontForLanguage(kLanguageCount, false), "DejaVuSans-Bold");
}

// Shapes every text of every language in both of that language's fonts: a character the
// font lacks would come out as the missing-glyph box or from a stand-in font.
TEST_F(FontLibraryTest, EachLanguagesFontsDrawEveryCharacterOfItsTexts) {
    const std::vector<NamedList> lists = AllTextLists();
    // Shares the fixture's library, so a glyph's font can be compared with the language's font by
    // address.
    TextShaper shaper(fonts);
    for (int language = 0; language < kLanguageCount; ++language)
        for (bool fontB : {false, true}) {
            std::string error;
            const Font* font = fonts.Get(FontLibrary::FontForLanguage(language, fontB), error);
            ASSERT_NE(font, nullptr) << error;
            std::vector<std::string> missing;
            for (const NamedList& named : lists) {
                Text label;
                label.text = (*named.list)[static_cast<std::size_t>(language)];
                // Runs() splits the text at its colour tags, so the characters of a tag are not
                // looked up in the font. A glyph's cluster is an index into its paragraph's
                // characters, which leads back from a bad glyph to the character behind it. Glyph
                // 0 is the missing-glyph box. A character that fails in several places is entered
                // each time, so the number reported counts glyphs, not different characters.
                const ShapedText shaped = shaper.Shape(label.Runs(), *font);
                for (const ShapedParagraph& p : shaped.paragraphs)
                    for (const ShapedItem& item : p.items)
                        for (const ShapedGlyph& g : item.glyphs)
                            if (g.font != font || g.glyph == 0)
                                missing.push_back(named.name + " " +
                                                  Hex(p.chars[static_cast<std::size_t>(g.cluster)]));
            }
            // The message is evaluated on failure alone, so front() is not called on an empty
            // vector.
            EXPECT_TRUE(missing.empty())
                << AllLanguages::listLangShort[static_cast<std::size_t>(language)] << " in " << font->name()
                << " lacks " << missing.size() << ", first " << missing.front();
        }
}

} // namespace
} // namespace zarnivo
