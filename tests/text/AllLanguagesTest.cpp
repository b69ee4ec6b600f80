/*
 * Checks the game's translated texts as data. One helper gathers pointers to the text lists under
 * printable names, and the broad tests walk that collection, looking for empty texts and for
 * translations whose colour tags or line breaks differ from the English at index 0. Further tests
 * pin inserted values, a few complete rows and the fallback for an index outside the languages.
 * The lists are static members of AllLanguages and are only read, so the tests share no changing
 * state and can run in any order.
 */
#include "text/AllLanguages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace zarnivo {
namespace {

// Pairs a list with the name printed when a check fails. The pointer does not own the list; it
// refers to a static member of AllLanguages or to an element inside one, so it stays good only
// while those vectors are not resized.
struct NamedList {
    std::string name;
    const TextList* list;
};

// Every text list of the game, nested lists opened up into their inner lists.
std::vector<NamedList> AllTextLists() {
    // The table is written by hand, because C++ cannot enumerate a class's static members here. A
    // list that is missing from it escapes both the empty-text check and the markup check, so a
    // new list needs a row here and a higher count in the size assertion below.
    std::vector<NamedList> lists = {
        {"listLanguage", &AllLanguages::listLanguage},
        {"listLangShort", &AllLanguages::listLangShort},
        {"menuWaitMoment", &AllLanguages::menuWaitMoment},
        {"menuTapToPlay", &AllLanguages::menuTapToPlay},
        {"menuGetFree", &AllLanguages::menuGetFree},
        {"menuTopRun", &AllLanguages::menuTopRun},
        {"menuHero", &AllLanguages::menuHero},
        {"menuShop", &AllLanguages::menuShop},
        {"menuOnline", &AllLanguages::menuOnline},
        {"menuPlay", &AllLanguages::menuPlay},
        {"menuFindOpponents", &AllLanguages::menuFindOpponents},
        {"menuUpVideo", &AllLanguages::menuUpVideo},
        {"menuApply", &AllLanguages::menuApply},
        {"menuCancel", &AllLanguages::menuCancel},
        {"menuMissions", &AllLanguages::menuMissions},
        {"menuChallenge", &AllLanguages::menuChallenge},
        {"menuTitleMissions", &AllLanguages::menuTitleMissions},
        {"menuTitleChallenge", &AllLanguages::menuTitleChallenge},
        {"menuNoMissions", &AllLanguages::menuNoMissions},
        {"menuNoChallenge", &AllLanguages::menuNoChallenge},
        {"menuNoteMissions", &AllLanguages::menuNoteMissions},
        {"menuNoteChallenge", &AllLanguages::menuNoteChallenge},
        {"menuGetHoverboard", &AllLanguages::menuGetHoverboard},
        {"menuGetKeys", &AllLanguages::menuGetKeys},
        {"menuNoteHoverboard", &AllLanguages::menuNoteHoverboard},
        {"menuNoteKeys", &AllLanguages::menuNoteKeys},
        {"menuPleaseWait", &AllLanguages::menuPleaseWait},
        {"menuClickView", &AllLanguages::menuClickView},
        {"menuShare", &AllLanguages::menuShare},
        {"menuButtonShare", &AllLanguages::menuButtonShare},
        {"menuNoteShare", &AllLanguages::menuNoteShare},
        {"menuInvite", &AllLanguages::menuInvite},
        {"menuButtonInvite", &AllLanguages::menuButtonInvite},
        {"menuNoteInvite", &AllLanguages::menuNoteInvite},
        {"menuRate", &AllLanguages::menuRate},
        {"menuButtonRate", &AllLanguages::menuButtonRate},
        {"menuNoteRate", &AllLanguages::menuNoteRate},
        {"menuInforDetail", &AllLanguages::menuInforDetail},
        {"menuInforStart", &AllLanguages::menuInforStart},
        {"menuInforEnd", &AllLanguages::menuInforEnd},
        {"menuMessageInvite", &AllLanguages::menuMessageInvite},
        {"menuTitleInvite", &AllLanguages::menuTitleInvite},
        {"menuSetting", &AllLanguages::menuSetting},
        {"menuLanguage", &AllLanguages::menuLanguage},
        {"menuBGMusic", &AllLanguages::menuBGMusic},
        {"menuActionSound", &AllLanguages::menuActionSound},
        {"menuLevelEffect", &AllLanguages::menuLevelEffect},
        {"menuSkyEffect", &AllLanguages::menuSkyEffect},
        {"menuSensitivity", &AllLanguages::menuSensitivity},
        {"menuCompititor", &AllLanguages::menuCompititor},
        {"menuCurvedWorld", &AllLanguages::menuCurvedWorld},
        {"menuPrivacyPolicy", &AllLanguages::menuPrivacyPolicy},
        {"menuQuitGame", &AllLanguages::menuQuitGame},
        {"menuOn", &AllLanguages::menuOn},
        {"menuOff", &AllLanguages::menuOff},
        {"menuLow", &AllLanguages::menuLow},
        {"menuMedium", &AllLanguages::menuMedium},
        {"menuHigh", &AllLanguages::menuHigh},
        {"menuFriend", &AllLanguages::menuFriend},
        {"menuCountry", &AllLanguages::menuCountry},
        {"menuRooms", &AllLanguages::menuRooms},
        {"menuRanking", &AllLanguages::menuRanking},
        {"menuYourName", &AllLanguages::menuYourName},
        {"menuRoomName", &AllLanguages::menuRoomName},
        {"menuCreate", &AllLanguages::menuCreate},
        {"menuRandom", &AllLanguages::menuRandom},
        {"menuKick", &AllLanguages::menuKick},
        {"menuStart", &AllLanguages::menuStart},
        {"playBonus", &AllLanguages::playBonus},
        {"playRoad", &AllLanguages::playRoad},
        {"playYouWin", &AllLanguages::playYouWin},
        {"playYouLose", &AllLanguages::playYouLose},
        {"playCoins", &AllLanguages::playCoins},
        {"playWinXTimes", &AllLanguages::playWinXTimes},
        {"playHighScore", &AllLanguages::playHighScore},
        {"playBonusTitle", &AllLanguages::playBonusTitle},
        {"playBonusButton", &AllLanguages::playBonusButton},
        {"playBonusContent", &AllLanguages::playBonusContent},
        {"playSwipeLeft", &AllLanguages::playSwipeLeft},
        {"playSwipeRight", &AllLanguages::playSwipeRight},
        {"playSwipeUp", &AllLanguages::playSwipeUp},
        {"playSwipeDown", &AllLanguages::playSwipeDown},
        {"playUseHoverboard", &AllLanguages::playUseHoverboard},
        {"playUseHoverbike", &AllLanguages::playUseHoverbike},
        {"playBeginMove", &AllLanguages::playBeginMove},
        {"playSaveMe", &AllLanguages::playSaveMe},
        {"playSetting", &AllLanguages::playSetting},
        {"playGoHome", &AllLanguages::playGoHome},
        {"playStartIn", &AllLanguages::playStartIn},
        {"playKeyNeed", &AllLanguages::playKeyNeed},
        {"menuMoreSettings", &AllLanguages::menuMoreSettings},
        {"menuMusicVolume", &AllLanguages::menuMusicVolume},
        {"menuSoundVolume", &AllLanguages::menuSoundVolume},
        {"menuFrameRate", &AllLanguages::menuFrameRate},
        {"menuVsync", &AllLanguages::menuVsync},
        {"menuNoLimit", &AllLanguages::menuNoLimit},
        {"menuControls", &AllLanguages::menuControls},
        {"menuCtrlMouse", &AllLanguages::menuCtrlMouse},
        {"menuCtrlLane", &AllLanguages::menuCtrlLane},
        {"menuCtrlJump", &AllLanguages::menuCtrlJump},
        {"menuCtrlRoll", &AllLanguages::menuCtrlRoll},
        {"menuCtrlBoard", &AllLanguages::menuCtrlBoard},
        {"menuCtrlBack", &AllLanguages::menuCtrlBack},
        {"menuCtrlFocus", &AllLanguages::menuCtrlFocus},
        {"menuCtrlPress", &AllLanguages::menuCtrlPress},
        {"menuCtrlFullscreen", &AllLanguages::menuCtrlFullscreen},
        {"menuCtrlOverlay", &AllLanguages::menuCtrlOverlay},
        {"playPaused", &AllLanguages::playPaused},
        {"playToGo", &AllLanguages::playToGo},
        {"heroCharacters", &AllLanguages::heroCharacters},
        {"heroHoverboard", &AllLanguages::heroHoverboard},
        {"heroNotEnough", &AllLanguages::heroNotEnough},
        {"heroSelected", &AllLanguages::heroSelected},
        {"heroUnlocked", &AllLanguages::heroUnlocked},
        {"topScore", &AllLanguages::topScore},
        {"topNoName", &AllLanguages::topNoName},
        {"topDoubleCoin", &AllLanguages::topDoubleCoin},
        {"topLoading", &AllLanguages::topLoading},
        {"topTopFriend", &AllLanguages::topTopFriend},
        {"topTopCountry", &AllLanguages::topTopCountry},
        {"topTopWorld", &AllLanguages::topTopWorld},
        {"topTopMultiplayer", &AllLanguages::topTopMultiplayer},
        {"topLoginFacebook", &AllLanguages::topLoginFacebook},
        {"topNoteGetStart", &AllLanguages::topNoteGetStart},
        {"topNoteGetEnd", &AllLanguages::topNoteGetEnd},
        {"shopButtonBuy", &AllLanguages::shopButtonBuy},
        {"shopBuyItem", &AllLanguages::shopBuyItem},
        {"shopUpgrades", &AllLanguages::shopUpgrades},
        {"shopSingleUse", &AllLanguages::shopSingleUse},
        {"shopTotal", &AllLanguages::shopTotal},
        {"shopUseRight", &AllLanguages::shopUseRight},
        {"shopNotEnough", &AllLanguages::shopNotEnough},
        {"shopMaxLevel", &AllLanguages::shopMaxLevel},
        {"shopMaxNumber", &AllLanguages::shopMaxNumber},
        {"shopHoverboard", &AllLanguages::shopHoverboard},
        {"shopChestBox", &AllLanguages::shopChestBox},
        {"shopHeadStart", &AllLanguages::shopHeadStart},
        {"shopScoreBooster", &AllLanguages::shopScoreBooster},
        {"shopJetpack", &AllLanguages::shopJetpack},
        {"shopSneaker", &AllLanguages::shopSneaker},
        {"shopCoinMagnet", &AllLanguages::shopCoinMagnet},
        {"shop2xMultiplier", &AllLanguages::shop2xMultiplier},
        {"shopHoverbike", &AllLanguages::shopHoverbike},
        {"shopDetailUpgrades", &AllLanguages::shopDetailUpgrades},
        {"shopDetailHoverboard", &AllLanguages::shopDetailHoverboard},
        {"shopDetailChestbox", &AllLanguages::shopDetailChestbox},
        {"shopDetailHeadstart", &AllLanguages::shopDetailHeadstart},
        {"shopDetailScoreBooster", &AllLanguages::shopDetailScoreBooster},
        {"otherNewHighScore", &AllLanguages::otherNewHighScore},
        {"otherTapContinue", &AllLanguages::otherTapContinue},
        {"otherTapOpen", &AllLanguages::otherTapOpen},
        {"notifiTitle", &AllLanguages::notifiTitle},
        {"notifiContent", &AllLanguages::notifiContent},
    };
    // These members hold several text lists each, one per hero, board, item or tip, so they cannot
    // go in the table above, which takes pointers to single lists.
    const std::vector<std::pair<std::string, const std::vector<TextList>*>> nested = {
        {"heroInfoHero", &AllLanguages::heroInfoHero},
        {"heroInfoHoverboard", &AllLanguages::heroInfoHoverboard},
        {"otherNameItemBonus", &AllLanguages::otherNameItemBonus},
        {"otherInfoItemBonus", &AllLanguages::otherInfoItemBonus},
        {"loadingTips", &AllLanguages::loadingTips},
    };
    for (const auto& [name, inner] : nested) {
        // Each inner list gets its index in its name, so a failure in the first tip reads
        // "loadingTips[0]". The address is taken from the static vector itself, not from a copy,
        // and therefore outlives this function.
        for (std::size_t i = 0; i < inner->size(); ++i)
            lists.push_back({name + "[" + std::to_string(i) + "]", &(*inner)[i]});
    }
    return lists;
}

// The colour tags of a text in order, e.g. {"<color=green>", "</color>"}.
std::vector<std::string> ColourTags(const std::string& text) {
    // Matches an opening tag with or without a colour name, and the closing tag. Colour names must
    // be lower-case letters: "<color=lime>" is found, while "<color=Lime>" is not and would show
    // up as a missing tag in the comparison. Being static, the pattern is compiled once and not
    // again for each text.
    static const std::regex tag("</?color(=[a-z]+)?>");
    std::vector<std::string> tags;
    // A default-built iterator marks the end. A text without tags yields an empty result, which
    // equals that of an English text that has none either.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it)
        tags.push_back(it->str());
    return tags;
}

// The total is 186: 153 rows written out in the table plus 33 inner lists from the nested members.
// The assertion comes before the loop so that a dropped row, or an inner list that was added or
// lost, is noticed instead of silently changing what gets checked.
TEST(AllLanguagesTest, EveryListHasATextInEveryLanguage) {
    const auto lists = AllTextLists();
    // The first lists and the later ones (the pause title, the points still to go, the loading
    // tips and the run's banners, the settings' second page, the online lobby).
    ASSERT_EQ(lists.size(), 2u + 124u + 7u + 10u + 5u + 5u + 2u + 6u + 17u + 8u);
    for (const auto& [name, list] : lists) {
        // The index is the language's fixed position, shared by all lists, so the short name at
        // the same index labels the failure. The expectation does not stop the test, so one run
        // reports all the gaps. The short names are themselves among the lists checked.
        for (int lang = 0; lang < kLanguageCount; ++lang)
            EXPECT_FALSE((*list)[lang].empty()) << name << " in " << AllLanguages::listLangShort[lang];
    }
}

// The interface renders the tags and breaks the lines: a translation that loses, adds or
// recolours one shows raw markup or a broken layout.
TEST(AllLanguagesTest, TranslationsKeepTheColourTagsAndLineBreaksOfEnglish) {
    for (const auto& [name, list] : AllTextLists()) {
        // Index 0 is English and serves as the reference; the inner loop starts at 1 because
        // comparing English with itself proves nothing.
        const std::string& english = (*list)[0];
        const auto englishTags = ColourTags(english);
        const auto englishBreaks = std::count(english.begin(), english.end(), '\n');
        for (int lang = 1; lang < kLanguageCount; ++lang) {
            const std::string& text = (*list)[lang];
            const std::string where = name + " in " + AllLanguages::listLangShort[lang];
            // The vectors are compared element by element, so order and colour count as well as
            // number. If English has "<color=green>" and "</color>", a translation with
            // "<color=lime>" fails, and so does one that closes before it opens.
            EXPECT_EQ(ColourTags(text), englishTags) << where;
            // Only the number of breaks has to match; where they fall is left to the translation,
            // since word order differs between languages.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), englishBreaks) << where;
        }
    }
}

TEST(AllLanguagesTest, InsertedValuesAndPlaceholdersAreInEveryLanguage) {
    const std::string& name = AllLanguages::gameName;
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::string where = AllLanguages::listLangShort[lang];
        // The reward is written as plain digits inside the sentence, so a change of the amount has
        // to reach each translation and this check together.
        EXPECT_NE(AllLanguages::menuNoteInvite[lang].find("300"), std::string::npos) << where;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the text begins with the game's name; otherwise the result is npos. The size check
        // after it then makes sure that something follows the name.
        EXPECT_EQ(AllLanguages::menuInforDetail[lang].rfind(name, 0), 0u) << where;
        EXPECT_GT(AllLanguages::menuInforDetail[lang].size(), name.size()) << where;
        EXPECT_NE(AllLanguages::menuInforEnd[lang].find(name), std::string::npos) << where;
        EXPECT_EQ(AllLanguages::notifiTitle[lang], name) << where;
        // The race bonus replaces this single "?" by the number of wins.
        const std::string& winTimes = AllLanguages::playWinXTimes[lang];
        // Exactly one is required: with none the number of wins would have no place to go, and a
        // second one would make the place ambiguous.
        EXPECT_EQ(std::count(winTimes.begin(), winTimes.end(), '?'), 1) << where;
    }
    // The loop above compares texts with whatever the name happens to be, so it would also pass
    // for a wrong name. These literal English texts fix the name itself and the complete sentences
    // built around it.
    EXPECT_EQ(name, "Zarnivo");
    EXPECT_EQ(
        AllLanguages::menuNoteInvite[0],
        "Send out invitations to your friends <color=green>(300 coins/ friend)</color>. The more friends you "
        "invite, the more coins you will get.");
    EXPECT_EQ(AllLanguages::menuInforDetail[0], "Zarnivo is a fun, addicting, endless running game.");
    EXPECT_EQ(AllLanguages::menuInforEnd[0], "points, in Zarnivo, what about you?");
    EXPECT_EQ(AllLanguages::playUseHoverboard[0], "Double tap to\nuse <color=lime>HOVERBOARD</color>");
}

TEST(AllLanguagesTest, GivenRowsReadExactlyInEveryLanguage) {
    // Each expected row lists its texts in language order, starting with English and ending with
    // Vietnamese, and is compared by that index. Moving a language in AllLanguages without moving
    // its text here makes the rows disagree.
    const std::vector<std::pair<const TextList*, TextList>> rows = {
        {&AllLanguages::menuTapToPlay,
         {"Tap to play", "Побежали!", "Appuyez pour jouer", "Tippen sie spielen", "Toque para jugar",
          "Toque para jogar", "انقر للعب", "タップして 再生する", "재생하려면 탭하세요", "点击播放",
          "Táp để chơi"}},
        {&AllLanguages::playKeyNeed,
         {"NEED KEYS:", "НУЖНЫ КЛЮЧИ:", "BESOIN CLÉS:", "BRAUCHEN:", "NECESITAR:", "NECESSIDADE:",
          "مفاتيح تحتاج:", "ニーズ：", "요하다:", "需要关键：", "CHÌA KHÓA CẦN:"}},
        {&AllLanguages::menuWaitMoment,
         {"Wait a moment...", "Подождите минутку...", "Attendez un moment...", "Moment mal...",
          "Espera un momento...", "Espere um momento...", "...انتظر لحظة", "ちょっと 待って...",
          "잠시 기다립니다...", "稍等片刻...", "Chờ giây lát..."}},
    };
    for (const auto& [list, expected] : rows) {
        // The comparison is byte for byte, so spaces and punctuation matter too: the full-width
        // colon in the Japanese and Chinese key texts differs from the ASCII colon in the others.
        // Saving this source in an encoding other than that of the texts would break it.
        for (int lang = 0; lang < kLanguageCount; ++lang)
            EXPECT_EQ((*list)[lang], expected[lang]) << AllLanguages::listLangShort[lang];
    }
}

TEST(AllLanguagesTest, TextReadsTheChosenLanguageAndFallsBackToEnglish) {
    // Comparing addresses instead of contents shows that Text returns a reference to the stored
    // element itself, not a copy. It also tells apart two languages that happen to use the same
    // word.
    for (int lang = 0; lang < kLanguageCount; ++lang)
        EXPECT_EQ(&AllLanguages::Text(AllLanguages::menuPlay, lang), &AllLanguages::menuPlay[lang]);
    // Tries both edges and a distant value: -1 lies just below the first index, and kLanguageCount
    // is the first one past the last. Each has to give the English text and not read outside the
    // list.
    for (int outside : {-1, kLanguageCount, 1000})
        EXPECT_EQ(AllLanguages::Text(AllLanguages::menuPlay, outside), "PLAY") << outside;
}

} // namespace
} // namespace zarnivo
