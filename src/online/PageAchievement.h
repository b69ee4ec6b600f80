#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/ScoreReplies.h"
#include "online/ScoreService.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace zarnivo {

// The leaderboards page, shown after every run and from the menu, the shop and the hero
// page: keys and coins, the run's score and coins (or the best and the total) counting
// up, the chosen hero, the double-coins offer, and four boards — friends, country, world
// and races. Opening it posts the best score; the boards load once the service took it.
// Sits on the page's child "MainCamera" and starts with CallStart.
class PageAchievement final : public Component {
    ZARNIVO_COMPONENT(PageAchievement)
public:
    // Totals, the counting-up pair, and the player's own row on the friends board.
    Ref<Text> textKey, textCoin, textHighScore, textHighCoin, fbName, fbScore, fbIndex;
    // Texts in the player's language.
    Ref<Text> textPlay, textScore, textDoubleCoin, textNoName;
    Ref<Text> textTopFriendA, textTopFriendB, textTopFriendC, textTopCountryA, textTopCountryB, textTopCountryC,
        textTopWorldA, textTopWorldB, textTopWorldC, textTopMultiplayerA, textTopMultiplayerB,
        textTopMultiplayerC;
    Ref<Text> textLoginFB, textNoteBonus, textLoadingA, textLoadingB, textLoadingC, textLoadingD;
    Ref<Image> fbAvatar;

    // The double-coins button (its picture, button and label) and its two blink looks.
    Ref<GameObject> doubleCoin;
    glm::vec4 colorBlinkCoinA{1.0f}, colorBlinkCoinB{1.0f, 0.85f, 0.2f, 1.0f};
    glm::vec4 colorBlinkTextA{1.0f}, colorBlinkTextB{0.2f, 0.1f, 0.0f, 1.0f};

    // Per board: the list template (its "Content" holds the row "Item"), the tab's
    // container, where the list goes in it, and the list built last.
    Ref<GameObject> listTempFriend, listTempCountry, listTempWorld, listTempMultiplayer;
    Ref<GameObject> parentListFriend, parentListCountry, parentListWorld, parentListMultiplayer;
    Ref<GameObject> pointListFriend, pointListCountry, pointListWorld, pointListMultiplayer;
    Ref<GameObject> panelTopCountry, panelTopWorld, panelTopMultiplayer;

    // The friends board's login prompt, and the loading panels: A friends, B world,
    // C country, D races.
    Ref<GameObject> panelFBLogin, panelLoadingA, panelLoadingB, panelLoadingC, panelLoadingD;

    glm::vec3 pointShowHero{0.0f};
    glm::vec3 scaleShowHero{1.0f};
    Ref<GameObject> mainCharacter;

    std::shared_ptr<AvatarList> listAvatarCountry = std::make_shared<AvatarList>();
    std::shared_ptr<AvatarList> listAvatarWorld = std::make_shared<AvatarList>();
    std::shared_ptr<AvatarList> listAvatarMultiPlayer = std::make_shared<AvatarList>();

    Ref<GameObject> fbController;
    bool statusPost = false;

    static void describe(Fields<PageAchievement>& f);

    void CallStart();
    void ChangeAllLanguage();
    void DoubleCoins();
    void CallReward(bool obj);

    void ButtonLoginFacebook();
    // The coins owned, shown again after a reward came in while the page is open.
    void ShowTotalCoin();
    void ButtonTopFacebookClick();
    void ButtonTopCountryClick();
    void ButtonTopWorldClick();
    void ButtonTopMultiplayerClick();
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonShopClick();

    void BlinkDoubleCoin();
    void PostScoreFacebook();
    void GetScoreFacebook();
    void GetBoardScoreFacebook();
    void PostScoreWorld();

protected:
    void Update() override;
    void OnDisable() override;

private:
    // What tells one board from another.
    struct Board {
        Ref<GameObject>* temp;
        Ref<GameObject>* parent;
        Ref<GameObject>* point;
        Ref<GameObject>* built;
        Ref<GameObject>* loading;
        std::shared_ptr<AvatarList>* avatars;
    };
    Board CountryBoard();
    Board WorldBoard();
    Board MultiplayerBoard();

    Task LoadBoard(Board board, std::string link, HttpForm form);
    void FillBoard(const Board& board, const std::vector<RankingRow>& rows);
    void ShowLoading(const Ref<GameObject>& panel, bool value);
    void ShowTab(const Ref<GameObject>& tab);
    void ShowHero(bool afterRun);
    void SetDoubleCoin(bool pressable);

    // The frame the page opened in: its back key belongs to what opened the page.
    std::int64_t openedFrame_ = -1;
};

} // namespace zarnivo
