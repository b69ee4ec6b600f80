/*
 * Runs the page that shows scores, coins, the hero and four leaderboards. CallStart sets up each
 * opening and starts two chains that advance by polling: one posts the score and then loads the
 * country, world and multiplayer boards, the other waits for the social login, posts, and asks for
 * the friends' scores. The three fetched boards share one path, from a Board of pointers to the
 * page's members through LoadBoard to FillBoard, while the friends list is built by the social
 * controller and merely placed here. Results of a run are shown once, because showScorePlay is
 * cleared as the page opens.
 */
#include "online/PageAchievement.h"

#include "core/Modules.h"
#include "core/Trace.h"
#include "economy/PageShopItems.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoutineTarget.h"
#include "hero/HeroController.h"
#include "hero/HeroShowcase.h"
#include "online/RankingRows.h"
#include "online/RewardedVideo.h"
#include "online/ScoreForms.h"
#include "online/SocialLink.h"
#include "text/AllLanguages.h"
#include "ui/EffectUpScore.h"
#include "ui/PageExits.h"
#include "ui/TextLoading.h"

#include <cmath>
#include <string>

namespace zarnivo {
namespace {

// How long each look of the double-coins button lasts while it blinks.
constexpr float kBlinkSeconds = 0.5f;

const std::string& InLanguage(const TextList& list) {
    return AllLanguages::Text(list, Modules.indexLanguage);
}

void Show(const Ref<GameObject>& object, bool value) {
    if (GameObject* g = object.get()) g->SetActive(value);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

std::string Rounded(float value) {
    // Rounds to the nearest whole number, halves away from zero: 1234.5 becomes "1235".
    return std::to_string(std::lround(value));
}

// Counts the label up to `value` when it carries the effect, otherwise shows it at once.
void CountUp(const Ref<Text>& label, float value) {
    Text* text = label.get();
    if (!text) return;
    if (auto* effect = text->gameObject().GetComponent<EffectUpScore>())
        effect->StartEffect(value);
    else
        text->text = Rounded(value);
}

// Lays `list` out where `point` is laid out in the same container.
void PlaceAt(GameObject& list, GameObject* parent, const GameObject* point) {
    list.SetParent(parent, false);
    auto* rect = list.GetComponent<RectTransform>();
    const auto* at = point ? point->GetComponent<RectTransform>() : nullptr;
    // With a RectTransform on both sides the whole layout is copied, so the list takes the
    // marker's size and anchoring as well as its place. Otherwise the local position has to do,
    // and without a marker the list stays as its parent change left it.
    if (rect && at) {
        rect->anchorMin = at->anchorMin;
        rect->anchorMax = at->anchorMax;
        rect->pivot = at->pivot;
        rect->anchoredPosition = at->anchoredPosition;
        rect->sizeDelta = at->sizeDelta;
    } else if (point) {
        list.transform().SetLocalPosition(point->transform().localPosition());
    }
}

} // namespace

// The routine names matter beyond this list: the strings passed to Invoke, InvokeRepeating and
// CancelInvoke further down are the same names, so a renamed routine must be changed in both
// places.
void PageAchievement::describe(Fields<PageAchievement>& f) {
    f.field("textKey", &PageAchievement::textKey);
    f.field("textCoin", &PageAchievement::textCoin);
    f.field("textHighScore", &PageAchievement::textHighScore);
    f.field("textHighCoin", &PageAchievement::textHighCoin);
    f.field("fbName", &PageAchievement::fbName);
    f.field("fbScore", &PageAchievement::fbScore);
    f.field("fbIndex", &PageAchievement::fbIndex);
    f.field("textPlay", &PageAchievement::textPlay);
    f.field("textScore", &PageAchievement::textScore);
    f.field("textDoubleCoin", &PageAchievement::textDoubleCoin);
    f.field("textNoName", &PageAchievement::textNoName);
    f.field("textTopFriendA", &PageAchievement::textTopFriendA);
    f.field("textTopFriendB", &PageAchievement::textTopFriendB);
    f.field("textTopFriendC", &PageAchievement::textTopFriendC);
    f.field("textTopCountryA", &PageAchievement::textTopCountryA);
    f.field("textTopCountryB", &PageAchievement::textTopCountryB);
    f.field("textTopCountryC", &PageAchievement::textTopCountryC);
    f.field("textTopWorldA", &PageAchievement::textTopWorldA);
    f.field("textTopWorldB", &PageAchievement::textTopWorldB);
    f.field("textTopWorldC", &PageAchievement::textTopWorldC);
    f.field("textTopMultiplayerA", &PageAchievement::textTopMultiplayerA);
    f.field("textTopMultiplayerB", &PageAchievement::textTopMultiplayerB);
    f.field("textTopMultiplayerC", &PageAchievement::textTopMultiplayerC);
    f.field("textLoginFB", &PageAchievement::textLoginFB);
    f.field("textNoteBonus", &PageAchievement::textNoteBonus);
    f.field("textLoadingA", &PageAchievement::textLoadingA);
    f.field("textLoadingB", &PageAchievement::textLoadingB);
    f.field("textLoadingC", &PageAchievement::textLoadingC);
    f.field("textLoadingD", &PageAchievement::textLoadingD);
    f.field("fbAvatar", &PageAchievement::fbAvatar);
    f.field("doubleCoin", &PageAchievement::doubleCoin);
    f.field("colorBlinkCoinA", &PageAchievement::colorBlinkCoinA);
    f.field("colorBlinkCoinB", &PageAchievement::colorBlinkCoinB);
    f.field("colorBlinkTextA", &PageAchievement::colorBlinkTextA);
    f.field("colorBlinkTextB", &PageAchievement::colorBlinkTextB);
    f.field("listTempFriend", &PageAchievement::listTempFriend);
    f.field("listTempCountry", &PageAchievement::listTempCountry);
    f.field("listTempWorld", &PageAchievement::listTempWorld);
    f.field("listTempMultiplayer", &PageAchievement::listTempMultiplayer);
    f.field("parentListFriend", &PageAchievement::parentListFriend);
    f.field("parentListCountry", &PageAchievement::parentListCountry);
    f.field("parentListWorld", &PageAchievement::parentListWorld);
    f.field("parentListMultiplayer", &PageAchievement::parentListMultiplayer);
    f.field("pointListFriend", &PageAchievement::pointListFriend);
    f.field("pointListCountry", &PageAchievement::pointListCountry);
    f.field("pointListWorld", &PageAchievement::pointListWorld);
    f.field("pointListMultiplayer", &PageAchievement::pointListMultiplayer);
    f.field("panelTopCountry", &PageAchievement::panelTopCountry);
    f.field("panelTopWorld", &PageAchievement::panelTopWorld);
    f.field("panelTopMultiplayer", &PageAchievement::panelTopMultiplayer);
    f.field("panelFBLogin", &PageAchievement::panelFBLogin);
    f.field("panelLoadingA", &PageAchievement::panelLoadingA);
    f.field("panelLoadingB", &PageAchievement::panelLoadingB);
    f.field("panelLoadingC", &PageAchievement::panelLoadingC);
    f.field("panelLoadingD", &PageAchievement::panelLoadingD);
    f.field("pointShowHero", &PageAchievement::pointShowHero);
    f.field("scaleShowHero", &PageAchievement::scaleShowHero);
    f.field("mainCharacter", &PageAchievement::mainCharacter);
    f.field("fbController", &PageAchievement::fbController);
    f.field("statusPost", &PageAchievement::statusPost);
    f.routine("CallStart", &PageAchievement::CallStart);
    f.routine("ChangeAllLanguage", &PageAchievement::ChangeAllLanguage);
    f.routine("DoubleCoins", &PageAchievement::DoubleCoins);
    f.routine("ButtonLoginFacebook", &PageAchievement::ButtonLoginFacebook);
    f.routine("ButtonTopFacebookClick", &PageAchievement::ButtonTopFacebookClick);
    f.routine("ButtonTopCountryClick", &PageAchievement::ButtonTopCountryClick);
    f.routine("ButtonTopWorldClick", &PageAchievement::ButtonTopWorldClick);
    f.routine("ButtonTopMultiplayerClick", &PageAchievement::ButtonTopMultiplayerClick);
    f.routine("ButtonPlayClick", &PageAchievement::ButtonPlayClick);
    f.routine("ButtonGoHomeClick", &PageAchievement::ButtonGoHomeClick);
    f.routine("ButtonShopClick", &PageAchievement::ButtonShopClick);
    f.routine("BlinkDoubleCoin", &PageAchievement::BlinkDoubleCoin);
    f.routine("PostScoreFacebook", &PageAchievement::PostScoreFacebook);
    f.routine("GetScoreFacebook", &PageAchievement::GetScoreFacebook);
    f.routine("GetBoardScoreFacebook", &PageAchievement::GetBoardScoreFacebook);
    f.routine("PostScoreWorld", &PageAchievement::PostScoreWorld);
    f.routine("ShowTotalCoin", &PageAchievement::ShowTotalCoin);
}

void PageAchievement::ChangeAllLanguage() {
    // Pairs each label with its text list, so several labels can share one list; the top-friend
    // text, for instance, goes to three labels. A new label needs a row here to follow the
    // language.
    const std::pair<const Ref<Text>*, const TextList*> texts[] = {
        {&textPlay, &AllLanguages::menuPlay},
        {&textScore, &AllLanguages::topScore},
        {&textDoubleCoin, &AllLanguages::topDoubleCoin},
        {&textNoName, &AllLanguages::topNoName},
        {&textTopFriendA, &AllLanguages::topTopFriend},
        {&textTopFriendB, &AllLanguages::topTopFriend},
        {&textTopFriendC, &AllLanguages::topTopFriend},
        {&textTopCountryA, &AllLanguages::topTopCountry},
        {&textTopCountryB, &AllLanguages::topTopCountry},
        {&textTopCountryC, &AllLanguages::topTopCountry},
        {&textTopWorldA, &AllLanguages::topTopWorld},
        {&textTopWorldB, &AllLanguages::topTopWorld},
        {&textTopWorldC, &AllLanguages::topTopWorld},
        {&textTopMultiplayerA, &AllLanguages::topTopMultiplayer},
        {&textTopMultiplayerB, &AllLanguages::topTopMultiplayer},
        {&textTopMultiplayerC, &AllLanguages::topTopMultiplayer},
        {&textLoadingA, &AllLanguages::topLoading},
        {&textLoadingB, &AllLanguages::topLoading},
        {&textLoadingC, &AllLanguages::topLoading},
        {&textLoadingD, &AllLanguages::topLoading},
        {&textLoginFB, &AllLanguages::topLoginFacebook},
    };
    for (const auto& [label, list] : texts) PageShopItems::SetLabel(label->get(), InLanguage(*list), false);
    // Kept out of the table because its text is put together from two halves with the number
    // between them, which lets each language place words on either side.
    PageShopItems::SetLabel(textNoteBonus.get(),
                            InLanguage(AllLanguages::topNoteGetStart) + " 10000 " +
                                InLanguage(AllLanguages::topNoteGetEnd),
                            false);
}

void PageAchievement::CallStart() {
    // Opened between frames (a tap is delivered before the frame runs) it belongs to the next.
    if (Scene* s = scene()) openedFrame_ = s->time().frameCount + (s->inFrame() ? 0 : 1);
    ChangeAllLanguage();
    // BlinkDoubleCoin schedules itself again each time, so without this a reopened page would have
    // two chains running and the button would blink unevenly.
    CancelInvoke("BlinkDoubleCoin");

    // Read once, before the flag is cleared below, because the button, the numbers and the hero's
    // pose all depend on it.
    const bool afterRun = Modules.showScorePlay;
    SetDoubleCoin(afterRun);
    if (afterRun) Invoke("BlinkDoubleCoin", 0.0f);
    SetText(textKey, std::to_string(Modules.totalKey));
    SetText(textCoin, std::to_string(Modules.totalCoin));
    // After a run the large figures are that run's score and coins; opened otherwise, they are the
    // best score and the coin total.
    CountUp(textHighScore, afterRun ? Modules.scorePlayer : Modules.totalScore);
    CountUp(textHighCoin, static_cast<float>(afterRun ? Modules.coinPlayer : Modules.totalCoin));
    SetText(fbScore, Rounded(Modules.totalScore));

    ShowHero(afterRun);
    // Cleared so that the next opening shows the totals unless another run has set it again.
    Modules.showScorePlay = false;

    // The loading panel appears just on boards that have no list yet. A list from an earlier
    // opening stays visible until FillBoard replaces it.
    for (const Board& board : {CountryBoard(), WorldBoard(), MultiplayerBoard()})
        ShowLoading(*board.loading, !board.built->get());

    const SocialLink social(fbController);
    // These must be down before the polls below start, or GetScoreFacebook and
    // GetBoardScoreFacebook would act on the previous opening's results. getEnemy is false here,
    // while LoadListEnemy sets it when it wants opponents from the same controller.
    social.SetFlag("isPostDone", false);
    social.SetFlag("isGetDone", false);
    social.SetFlag("getEnemy", false);
    // The friends list of an earlier opening is removed, since a new one is about to be asked for.
    if (GameObject* old = social.Object("panelGetInfo"); old && old->scene()) old->scene()->Destroy(old);
    // Login panel and loading panel are opposites: a player who is not logged in is offered the
    // login, one who is sees that the friends list is on its way.
    Show(panelFBLogin, !social.LoggedIn());
    ShowLoading(panelLoadingA, social.LoggedIn());

    Invoke("PostScoreFacebook", 0.0f);
    Invoke("GetScoreFacebook", 0.0f);
    // One watcher of the friends board is enough however often the page is opened.
    CancelInvoke("GetBoardScoreFacebook");
    InvokeRepeating("GetBoardScoreFacebook", 0.0f, 1.0f);

    if (isActiveAndEnabled()) {
        // Lowered before the post starts, so that PostScoreWorld waits for this post and not for
        // one already finished. The boards are fetched after it, so they can include the new
        // score.
        statusPost = false;
        StartCoroutine(ScoreService::PostScore(&statusPost));
    }
    Invoke("PostScoreWorld", 0.0f);
}

// Puts the button and its label in look A whether or not it can be pressed, so that a blink
// stopped halfway leaves no odd colour behind.
void PageAchievement::SetDoubleCoin(bool pressable) {
    GameObject* button = doubleCoin.get();
    if (!button) return;
    if (auto* image = button->GetComponent<Image>()) image->color = colorBlinkCoinA;
    if (Text* label = textDoubleCoin.get()) label->color = colorBlinkTextA;
    if (auto* press = button->GetComponent<Button>()) press->interactable = pressable;
}

void PageAchievement::BlinkDoubleCoin() {
    GameObject* button = doubleCoin.get();
    auto* image = button ? button->GetComponent<Image>() : nullptr;
    if (image) {
        // The present colour tells which look is showing, so no separate flag is kept. The exact
        // comparison works because the image is given precisely these two colours.
        const bool showsA = image->color == colorBlinkCoinA;
        image->color = showsA ? colorBlinkCoinB : colorBlinkCoinA;
        if (Text* label = textDoubleCoin.get()) label->color = showsA ? colorBlinkTextB : colorBlinkTextA;
    }
    // Scheduled again even when the image is missing; the chain ends through CancelInvoke. At 0.5
    // seconds a look, a full cycle takes one second.
    Invoke("BlinkDoubleCoin", kBlinkSeconds);
}

void PageAchievement::DoubleCoins() {
    Modules.itemBonusViewAds = "DoubleCoins";
    // The answer may come after the page is gone, so the callback holds a Ref and checks it
    // instead of keeping a bare `this`.
    const Ref<PageAchievement> page(this);
    RewardedVideo::request([page](bool watched) {
        if (PageAchievement* p = page.get()) p->CallReward(watched);
    });
}

// Pays out the run's coins once more if the video was watched and the page is still open. With
// totalCoin 1000 and coinPlayer 150, the total becomes 1150 and the large figure counts to 300.
// The button is then disabled and the blinking stopped, so the reward is not offered twice for one
// run.
void PageAchievement::CallReward(bool obj) {
    if (!obj || !isActiveAndEnabled()) return;
    Modules.totalCoin += Modules.coinPlayer;
    Modules.SaveCoin();
    SetText(textCoin, std::to_string(Modules.totalCoin));
    CountUp(textHighCoin, 2.0f * static_cast<float>(Modules.coinPlayer));
    SetDoubleCoin(false);
    CancelInvoke("BlinkDoubleCoin");
}

void PageAchievement::ShowHero(bool afterRun) {
    GameObject* hero = HeroToShow(mainCharacter, scene());
    if (!hero) return;
    // Position and rotation are set before the hero changes parent and the scale after it, so
    // scaleShowHero is the local scale under the page's parent. Moving these lines changes how the
    // hero appears.
    hero->transform().SetPosition(pointShowHero);
    hero->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    hero->SetParent(gameObject().parent(), true);
    hero->transform().SetLocalScale(scaleShowHero);
    hero->SetActive(true);
    if (auto* controller = hero->GetComponentInChildren<HeroController>(true)) {
        controller->SetupShowMenu(2);
        // After a run the hero stands dazed from the crash; from the menu he idles.
        controller->CallAniMenu(afterRun ? controller->aniOhNoMenu : controller->aniIdleMenu, 1.0f, true);
    }
    // Remembered so that the next opening hands this hero to HeroToShow.
    mainCharacter = hero;
}

// Showing also restarts the loading text; hiding just switches the panel off.
void PageAchievement::ShowLoading(const Ref<GameObject>& panel, bool value) {
    GameObject* g = panel.get();
    if (!g) return;
    g->SetActive(value);
    if (!value) return;
    if (auto* loading = g->GetComponentInChildren<TextLoading>(true)) loading->CallStart();
}

// The entries are addresses of this page's members, in the order of Board's fields, so FillBoard
// can store the new list and its avatars back in the page. The panel letters do not follow the
// boards: C is country, B is world, D is multiplayer, and A belongs to the friends.
PageAchievement::Board PageAchievement::CountryBoard() {
    return {&listTempCountry, &parentListCountry, &pointListCountry,
            &panelTopCountry, &panelLoadingC,     &listAvatarCountry};
}

PageAchievement::Board PageAchievement::WorldBoard() {
    return {&listTempWorld, &parentListWorld, &pointListWorld, &panelTopWorld, &panelLoadingB, &listAvatarWorld};
}

PageAchievement::Board PageAchievement::MultiplayerBoard() {
    return {&listTempMultiplayer, &parentListMultiplayer, &pointListMultiplayer,
            &panelTopMultiplayer, &panelLoadingD,         &listAvatarMultiPlayer};
}

void PageAchievement::PostScoreWorld() {
    // Looks again each second until the post started in CallStart reports that it is done.
    if (!statusPost) {
        Invoke("PostScoreWorld", 1.0f);
        return;
    }
    // The page may have been closed during the wait, and then nothing is loaded.
    if (!isActiveAndEnabled()) return;
    StartCoroutine(
        LoadBoard(CountryBoard(), Modules.linkGetCountry, CountryRankingForm(ScoreService::StoredCountry())));
    // The three loads run side by side, so a slow or failed board does not hold up the others.
    StartCoroutine(LoadBoard(WorldBoard(), Modules.linkGet, WorldRankingForm()));
    StartCoroutine(LoadBoard(MultiplayerBoard(), Modules.linkGetDataMultiplayer, RaceRankingForm()));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references to the caller's temporaries would dangle at the first wait.
Task PageAchievement::LoadBoard(Board board, std::string link, HttpForm form) {
    std::optional<std::vector<RankingRow>> rows;
    Task fetch = ScoreService::FetchRanking(std::move(link), std::move(form), &rows);
    co_await fetch;
    // An unset optional means that the fetch failed, and the loading panel is shown. An empty but
    // set list of rows still goes on to FillBoard.
    if (!rows)
        ShowLoading(*board.loading, true);
    else
        FillBoard(board, *rows);
}

void PageAchievement::FillBoard(const Board& board, const std::vector<RankingRow>& rows) {
    Scene* s = scene();
    const GameObject* temp = board.temp->get();
    if (!s || !temp) return;
    // The old list goes once a new one can take its place, so reopening the page does not stack
    // lists. Without a scene or a template the method has already returned and the old list stays.
    if (GameObject* old = board.built->get()) s->Destroy(old);
    GameObject* list = s->Instantiate(*temp);
    *board.avatars = FillRankingRows(*this, *list, rows);
    // The copy is filled and placed before it is switched on, and the loading panel is hidden
    // last.
    PlaceAt(*list, board.parent->get(), board.point->get());
    list->SetActive(true);
    *board.built = list;
    ShowLoading(*board.loading, false);
}

// Shows the container that is the given tab and hides the other three. Nothing is fetched here:
// the lists are loaded by the chains CallStart began, whichever tab is in front.
void PageAchievement::ShowTab(const Ref<GameObject>& tab) {
    Modules.PlayAudioClipFree(Modules.audioButton);
    for (const Ref<GameObject>* container :
         {&parentListFriend, &parentListCountry, &parentListWorld, &parentListMultiplayer})
        Show(*container, container->get() == tab.get());
}

void PageAchievement::ButtonTopFacebookClick() {
    ShowTab(parentListFriend);
}

void PageAchievement::ButtonTopCountryClick() {
    ShowTab(parentListCountry);
}

void PageAchievement::ButtonTopWorldClick() {
    ShowTab(parentListWorld);
}

void PageAchievement::ButtonTopMultiplayerClick() {
    ShowTab(parentListMultiplayer);
}

// Brings the coin label up to date at once, without the counting effect, after the total has
// changed elsewhere.
void PageAchievement::ShowTotalCoin() {
    SetText(textCoin, std::to_string(Modules.totalCoin));
}

void PageAchievement::ButtonLoginFacebook() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    // Just asks for the login. The PostScoreFacebook poll notices on its next look that the player
    // is logged in and carries on from there.
    SocialLink(fbController).Call("FBlogin");
}

// First step of the friends chain: it waits for the login, fills in the player's own row and posts
// the score. The isPostDone flag then lets GetScoreFacebook go on.
void PageAchievement::PostScoreFacebook() {
    const SocialLink social(fbController);
    if (!social.LoggedIn()) {
        Invoke("PostScoreFacebook", 1.0f);
        return;
    }
    SetText(fbName, Modules.fbName);
    SetText(fbScore, Rounded(Modules.totalScore));
    SetText(fbIndex, "1");
    social.Call("PostScore");
}

void PageAchievement::GetScoreFacebook() {
    const SocialLink social(fbController);
    if (!social.Flag("isPostDone")) {
        Invoke("GetScoreFacebook", 1.0f);
        return;
    }
    // Used up here, so that a later request waits for its own post.
    social.SetFlag("isPostDone", false);
    social.SetFlag("checkScore", false); // the friends' scores now, not the player's own
    social.Call("GetScores");
}

// Runs each second while the page is open. It acts when the controller has both a list and a
// raised isGetDone, then lowers the flag, so the same list is placed once and later ticks return
// early.
void PageAchievement::GetBoardScoreFacebook() {
    const SocialLink social(fbController);
    GameObject* list = social.Object("panelGetInfo");
    if (!list || !social.Flag("isGetDone")) return;
    PlaceAt(*list, parentListFriend.get(), pointListFriend.get());
    // The friends list takes the place of both panels, as the login may have happened while the
    // page was open.
    Show(panelFBLogin, false);
    Show(panelLoadingA, false);
    social.SetFlag("isGetDone", false);
}

void PageAchievement::ButtonPlayClick() {
    PageExits::ToMainScreen(Modules.containAchievement.get(), true);
}

void PageAchievement::ButtonGoHomeClick() {
    PageExits::ToMainScreen(Modules.containAchievement.get(), false);
}

void PageAchievement::ButtonShopClick() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    GameObject* shop = Modules.containShopItem.get();
    // The shop is switched on before its routines are called, and those refresh its texts, coins
    // and keys, which may have changed since it was last open.
    if (shop) shop->SetActive(true);
    Show(Modules.containAchievement, false);
    if (!shop) return;
    Trace::Emit("page", {{"name", shop->name}});
    if (GameObject* camera = shop->Find("MainCamera")) {
        for (const char* routine : {"ChangeAllLanguage", "UpdateCoins", "UpdateKeys"})
            RoutineTarget::Call(camera, routine);
    }
}

void PageAchievement::Update() {
    // The frame the page opened in is skipped, so the back key press that was already down then
    // does not close it at once. Opened within frame 100, openedFrame_ is 100; opened between
    // frames at count 100, it is 101, the first frame the page will see.
    if (Input::GetBackKeyDown() && time().frameCount != openedFrame_) ButtonGoHomeClick();
}

void PageAchievement::OnDisable() {
    // Stops the blinking and all the polls when the page is switched off; CallStart sets them
    // going again.
    CancelInvoke();
}

} // namespace zarnivo
