#pragma once

#include <array>
#include <string>
#include <vector>

namespace zarnivo {

inline constexpr int kLanguageCount = 11;

// One interface text in every language, in the order of listLanguage.
using TextList = std::array<std::string, kLanguageCount>;

// Every interface text of the game. A screen shows list[Modules.indexLanguage] in that
// language's font; a nested list is read as list[kind][Modules.indexLanguage].
struct AllLanguages {
    static const std::string gameName;

    // Languages in index order: EN, RU, FR, DE, ES, PT, SA, JP, KR, CN, VN.
    static const TextList listLanguage;
    static const TextList listLangShort;
    static const std::array<bool, kLanguageCount> listSupport;

    // Loading and main screen.
    static const TextList menuWaitMoment;
    static const TextList menuTapToPlay;
    static const TextList menuGetFree;
    static const TextList menuTopRun;
    static const TextList menuHero;
    static const TextList menuShop;
    static const TextList menuOnline;
    static const TextList menuPlay;
    static const TextList menuFindOpponents;
    static const TextList menuUpVideo;
    static const TextList menuApply;
    static const TextList menuCancel;

    // Mission and challenge dialogs.
    static const TextList menuMissions;
    static const TextList menuChallenge;
    static const TextList menuTitleMissions;
    static const TextList menuTitleChallenge;
    static const TextList menuNoMissions;
    static const TextList menuNoChallenge;
    static const TextList menuNoteMissions;
    static const TextList menuNoteChallenge;

    // Free keys and hoverboards for watching an advertisement.
    static const TextList menuGetHoverboard;
    static const TextList menuGetKeys;
    static const TextList menuNoteHoverboard;
    static const TextList menuNoteKeys;
    static const TextList menuPleaseWait;
    static const TextList menuClickView;

    // Share, invite and rate dialogs, and the texts posted to the social network.
    static const TextList menuShare;
    static const TextList menuButtonShare;
    static const TextList menuNoteShare;
    static const TextList menuInvite;
    static const TextList menuButtonInvite;
    static const TextList menuNoteInvite;
    static const TextList menuRate;
    static const TextList menuButtonRate;
    static const TextList menuNoteRate;
    static const TextList menuInforDetail;
    static const TextList menuInforStart;
    static const TextList menuInforEnd;
    static const TextList menuMessageInvite;
    static const TextList menuTitleInvite;

    // Settings dialog: captions and the values of the settings.
    static const TextList menuSetting;
    static const TextList menuLanguage;
    static const TextList menuBGMusic;
    static const TextList menuActionSound;
    static const TextList menuLevelEffect;
    static const TextList menuSkyEffect;
    static const TextList menuSensitivity;
    static const TextList menuCompititor;
    static const TextList menuCurvedWorld;
    static const TextList menuPrivacyPolicy;
    static const TextList menuQuitGame;
    // The settings' second page: volumes, the frame rate and the controls.
    static const TextList menuMoreSettings;
    static const TextList menuMusicVolume;
    static const TextList menuSoundVolume;
    static const TextList menuFrameRate;
    static const TextList menuVsync;
    static const TextList menuNoLimit;
    static const TextList menuControls;
    static const TextList menuCtrlMouse;
    static const TextList menuCtrlLane;
    static const TextList menuCtrlJump;
    static const TextList menuCtrlRoll;
    static const TextList menuCtrlBoard;
    static const TextList menuCtrlBack;
    static const TextList menuCtrlFocus;
    static const TextList menuCtrlPress;
    static const TextList menuCtrlFullscreen;
    static const TextList menuCtrlOverlay;
    static const TextList menuOn;
    static const TextList menuOff;
    static const TextList menuLow;
    static const TextList menuMedium;
    static const TextList menuHigh;
    static const TextList menuFriend;
    static const TextList menuCountry;

    // Online lobby: its two tabs, the name inputs' hints, the room buttons and the room
    // dialog's buttons.
    static const TextList menuRooms;
    static const TextList menuRanking;
    static const TextList menuYourName;
    static const TextList menuRoomName;
    static const TextList menuCreate;
    static const TextList menuRandom;
    static const TextList menuKick;
    static const TextList menuStart;

    // Run banners and race results.
    static const TextList playBonus;
    static const TextList playRoad;
    static const TextList playYouWin;
    static const TextList playYouLose;
    static const TextList playCoins;
    static const TextList playWinXTimes;
    static const TextList playHighScore;

    // First-run bonus and the swipe lessons.
    static const TextList playBonusTitle;
    static const TextList playBonusButton;
    static const TextList playBonusContent;
    static const TextList playSwipeLeft;
    static const TextList playSwipeRight;
    static const TextList playSwipeUp;
    static const TextList playSwipeDown;
    static const TextList playUseHoverboard;
    static const TextList playUseHoverbike;
    static const TextList playBeginMove;

    // Pause, save-me and countdown dialogs.
    static const TextList playSaveMe;
    static const TextList playSetting;
    static const TextList playGoHome;
    static const TextList playStartIn;
    static const TextList playKeyNeed;
    static const TextList playPaused;
    // Under the next target's score during a run: the points still to go.
    static const TextList playToGo;

    // Hero and hoverboard page.
    static const TextList heroCharacters;
    static const TextList heroHoverboard;
    static const TextList heroNotEnough;
    static const TextList heroSelected;
    static const TextList heroUnlocked;

    // Descriptions by the catalogue's description index.
    static const std::vector<TextList> heroInfoHero;
    static const std::vector<TextList> heroInfoHoverboard;

    // Leaderboards.
    static const TextList topScore;
    static const TextList topNoName;
    static const TextList topDoubleCoin;
    static const TextList topLoading;
    static const TextList topTopFriend;
    static const TextList topTopCountry;
    static const TextList topTopWorld;
    static const TextList topTopMultiplayer;
    static const TextList topLoginFacebook;
    static const TextList topNoteGetStart;
    static const TextList topNoteGetEnd;

    // Shop page.
    static const TextList shopButtonBuy;
    static const TextList shopBuyItem;
    static const TextList shopUpgrades;
    static const TextList shopSingleUse;
    static const TextList shopTotal;
    static const TextList shopUseRight;
    static const TextList shopNotEnough;
    static const TextList shopMaxLevel;
    static const TextList shopMaxNumber;
    static const TextList shopHoverboard;
    static const TextList shopChestBox;
    static const TextList shopHeadStart;
    static const TextList shopScoreBooster;
    static const TextList shopJetpack;
    static const TextList shopSneaker;
    static const TextList shopCoinMagnet;
    static const TextList shop2xMultiplier;
    static const TextList shopHoverbike;
    static const TextList shopDetailUpgrades;
    static const TextList shopDetailHoverboard;
    static const TextList shopDetailChestbox;
    static const TextList shopDetailHeadstart;
    static const TextList shopDetailScoreBooster;

    // High-score page and mystery box.
    static const TextList otherNewHighScore;
    static const TextList otherTapContinue;
    static const TextList otherTapOpen;

    // The loading screen's tips, one after another.
    static const std::vector<TextList> loadingTips;

    // Mystery-box rewards by reward kind.
    static const std::vector<TextList> otherNameItemBonus;
    static const std::vector<TextList> otherInfoItemBonus;

    // Reminder notifications.
    static const TextList notifiTitle;
    static const TextList notifiContent;

    // Entry `index` of a list; an index outside the table reads as English.
    static const std::string& Text(const TextList& list, int index);

    // Per language: the flag picture, font A (titles, buttons, short labels) and font B
    // (body texts). The shipped names stand until the boot's resource list copies its own.
    static std::vector<std::string> listIconLang;
    static std::vector<std::string> listFontLangA;
    static std::vector<std::string> listFontLangB;
    // The font of a language; an index outside the lists reads as English.
    static const std::string& FontA(int index);
    static const std::string& FontB(int index);
};

} // namespace zarnivo
