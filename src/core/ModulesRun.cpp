/*
 * Carries a run from its fresh state to its results page. ResetGame prepares the run; when the
 * hero falls, HandleReborn may sell a continue and put the game back in play through RebornGame,
 * while HandleGameOver banks the coins, saves the track position and opens one page. Scene parts
 * and callbacks are optional and are checked before use, so the rules still hold when a screen is
 * absent. The remaining methods serve the run: sounds, point labels, the head-start lock and time
 * conversion.
 */
#include "core/Modules.h"
#include "core/SaveBatch.h"
#include "core/SceneCalls.h"
#include "core/Trace.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarnivo {
namespace {

void Hide(GameObject* object) {
    if (object) object->SetActive(false);
}

// Shared by a new run and a continue, so a new power-up flag has to be added here to be cleared in
// both.
void ClearPowerUps(ModulesState& m) {
    m.useSkis = m.usePower = m.useMagnet = m.useRocket = false;
    m.useJumper = m.useXPoint = m.useCable = m.useBonus = false;
}

void DestroyChildren(GameObject* parent) {
    if (!parent || !parent->scene()) return;
    // A copy of the list, so destroying children cannot disturb the loop.
    const std::vector<GameObject*> children = parent->children();
    for (GameObject* child : children) parent->scene()->Destroy(child);
}

// Leaves the main screen for a results page and starts the page's controller.
void OpenPage(ModulesState& m, GameObject* page) {
    // Without a page the main screen stays visible, because the check comes before it is hidden.
    if (!page) return;
    page->SetActive(true);
    Hide(m.containMainGame.get());
    CallOn(page->Find("MainCamera"), "CallStart");
}

// The reference is held by value, since the coroutine outlives the call that started it. It is
// asked again after the wait because the label may have gone in the meantime.
Task DestroyLater(Ref<GameObject> object, float seconds) {
    co_await WaitForSeconds{seconds};
    if (GameObject* g = object.get(); g && g->scene()) g->scene()->Destroy(g);
}

} // namespace

void ModulesState::SetStatusGame(StatusGame to) {
    // Setting the current phase again leaves no trace entry.
    if (statusGame == to) return;
    // Traced before the assignment, while statusGame still holds the old phase.
    Trace::Emit("status", {{"from", std::string(ToString(statusGame))}, {"to", std::string(ToString(to))}});
    statusGame = to;
}

// Sets every value a run changes back to its start, readies the goals, hides leftover panels and
// empties the item containers. It also clears coinPlayer, so the coins of the last run must have
// been banked by HandleGameOver before.
void ModulesState::ResetGame() {
    SetStatusGame(StatusGame::menu);
    startBonusRoad = false;
    speedGame = 0.78f;
    speedAddMoreUse = 1.0f;
    coinPlayer = 0;
    scorePlayer = 0.0f;
    xPointPlayer = 1;
    numberXpoint = 1;
    ClearPowerUps(*this);
    allowUseHoverbike = true;
    distanceEnemy = 1;
    // Also brings the price of a continue back to one key.
    timeSaveMe = 0;
    totalMysteryBox = 0;
    pitchCoin = 0.95f;
    oldTime = 0.0f;
    showScorePlay = false;
    runGameOverEffect = false;
    getPointFirst = false;

    // Both read the active records again, so progress and collected letters start from nothing.
    ResetMissions();
    ResetChallenge();
    Hide(panelCrackGlass.get());
    // The opponents of the coming run, loaded while it starts.
    CallOn(listResources.get(), "CallStart");
    for (GameObject* panel :
         {panelHighScoreNow.get(), panelViewEnemy.get(), panelBonus.get(), panelBGEffectBonus.get(),
          panelTextEffectBonus.get(), panelTextEffectWinLose.get(), parentResultOnline.get()})
        Hide(panel);

    // The guide is put back to its first step only while it is switched on: all its parts are
    // shown, the arrow is turned back and the item icon is disabled.
    if (gameGuide == "YES") {
        stepGuide = 0;
        if (GameObject* guide = panelGameGuide.get()) {
            for (GameObject* child : guide->children()) child->SetActive(true);
            if (GameObject* g = guide->Find("TextGuide"))
                if (auto* text = g->GetComponent<Text>()) text->text = "Swipe left";
            if (GameObject* arrow = guide->Find("ArrowGuide"))
                arrow->transform().SetLocalEulerAngles(glm::vec3(0.0f));
            if (GameObject* icon = guide->Find("IconItemBuy"))
                if (auto* image = icon->GetComponent<Image>()) image->SetEnabled(false);
        }
    }

    DestroyChildren(containButtonBuy.get());
    DestroyChildren(containMesItems.get());
    // Must follow the reset of xPointPlayer above, so that the label reads "x1".
    if (Text* text = textXPointPlay.get()) text->text = "x" + std::to_string(xPointPlayer);
    startViewOnline = false;
}

// Unlike ResetGame, this keeps the score, coins and goals of the run. It raises timeSaveMe, which
// doubles the price of the next continue.
void ModulesState::RebornGame() {
    SetStatusGame(StatusGame::play);
    speedAddMoreUse = 1.0f;
    ClearPowerUps(*this);
    distanceEnemy = 2;
    timeSaveMe += 1;
    Hide(panelCrackGlass.get());
    runGameOverEffect = false;
    getPointFirst = false;
}

int ModulesState::ContinuePrice() const {
    // 0 continues cost 1 key, 1 costs 2 and 3 cost 8. From 30 on the largest int is returned,
    // which keeps the shift well away from the sign bit; a negative count is treated as 0.
    return timeSaveMe >= 30 ? std::numeric_limits<int>::max() : 1 << std::max(timeSaveMe, 0);
}

bool ModulesState::HandleReborn() {
    // Read before RebornGame, which raises the count the price is worked out from.
    const int price = ContinuePrice();
    if (totalKey < price) return false;
    totalKey -= price;
    SaveKey();
    Trace::Emit("continue", {{"price", price}});

    // Runs while the power-up flags are still set; RebornGame clears them next.
    if (runLinks.heroDropItems) runLinks.heroDropItems();
    RebornGame();
    if (runLinks.heroRestart) runLinks.heroRestart();
    CallOn(parReborn.get(), "Play");
    PlayAudioClipFree(audioParReborn);
    if (runLinks.clearAroundHero) runLinks.clearAroundHero();
    return true;
}

// To be called once per run: coinPlayer is not cleared here, so a second call would add the same
// coins again.
void ModulesState::HandleGameOver() {
    // The track position, the run's coins and a new best land in one commit.
    const SaveBatch gameOver;
    CheckShowAds();
    UpdateIndexRunTerrain();
    showScorePlay = true;
    totalCoin += coinPlayer;
    SaveCoin();
    Trace::Emit("gameover", {{"score", static_cast<double>(scorePlayer)}, {"coins", coinPlayer}});
    // An equal score is not a new best. A new best goes ahead of the mystery boxes, and
    // nextPageOpenBox is set only when the box page is opened.
    if (scorePlayer > totalScore) {
        totalScore = scorePlayer;
        SaveScore();
        OpenPage(*this, containHighScore.get());
    } else if (totalMysteryBox >= 1) {
        nextPageOpenBox = "ShowAchievement";
        OpenPage(*this, containOpenBox.get());
    } else {
        OpenPage(*this, containAchievement.get());
    }
}

// Does not look at bonusFirst itself, so the caller must check that the bonus is still due.
void ModulesState::ShowBonusFirst() {
    // The coins, the board and the flag that the bonus was given land together: the bonus
    // is never given twice, nor lost.
    const SaveBatch bonus;
    totalCoin += 5000;
    SaveCoin();
    // A board that is already owned is not listed twice; the coins are given either way.
    if (std::find(listSkisUnlock.begin(), listSkisUnlock.end(), codeSkisReward) == listSkisUnlock.end()) {
        listSkisUnlock.push_back(codeSkisReward);
        SaveListSkisUnlock();
    }
    bonusFirst = 1;
    SaveBonusWinFirst();
    if (GameObject* box = bonusFirstBox.get()) {
        box->SetActive(true);
        if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    }
}

void ModulesState::CheckShowAds() {
    // With timeShowInterstitial at 3, two calls only count up to 2 and the third shows the ad and
    // starts again from 0. At 1 or less, each call shows it.
    if (runTimeShowInterstitial < timeShowInterstitial - 1) {
        ++runTimeShowInterstitial;
        return;
    }
    if (showInterstitial) showInterstitial();
    runTimeShowInterstitial = 0;
}

// Takes the resume point from the callback: x is the terrain type, y the index, z the track point
// and w the hero's point. No callback, a false result or a negative index keeps the earlier resume
// point, both in the record and in the save.
void ModulesState::UpdateIndexRunTerrain() {
    glm::vec4 point(0.0f);
    std::string codes;
    if (!runLinks.pointRunTerrain || !runLinks.pointRunTerrain(point, codes)) return;
    const int index = static_cast<int>(std::lround(point.y));
    if (index < 0) return;
    indexTypeTerrain = static_cast<int>(std::lround(point.x));
    indexRunTerrain = index;
    pointRunTerrain = point.z;
    pointHeroTerrain = point.w;
    listCodeTerrain = codes;
    SaveIndexTypeTerrain();
    SaveIndexRunTerrain();
    SavePointRunTerrain();
    SavePointHeroTerrain();
    SaveCodeRunTerrain();
}

void ModulesState::SetAllowHoverbike(bool valueSet) {
    // An unchanged value returns early, so the buttons are walked only on a real change.
    if (allowUseHoverbike == valueSet) return;
    allowUseHoverbike = valueSet;
    GameObject* contain = containButtonBuy.get();
    if (!contain) return;
    for (GameObject* button : contain->children()) {
        // Buttons without an item code, or with another code, are left alone.
        if (const std::string* code = ItemCodeOf(*button); !code || *code != "headStart") continue;
        GameObject* lock = button->Find("IconLock");
        if (!lock) continue;
        if (auto* image = lock->GetComponent<Image>()) image->SetEnabled(!allowUseHoverbike);
        for (GameObject* child : lock->children()) child->SetActive(!allowUseHoverbike);
    }
}

void ModulesState::PlayAudioClipLoop(const std::string& audio, GameObject* tran) {
    if (!tran) return;
    AudioSource* player = tran->GetComponent<AudioSource>();
    // An existing player is reused, so a new track replaces the old one instead of playing over
    // it.
    if (!player) player = tran->AddComponent<AudioSource>();
    player->clip = audio;
    // The gain is read only here, so a later change of the music setting does not reach this
    // player through this method.
    player->volume = static_cast<float>(volumeBackground) * MusicGain();
    player->loop = true;
    player->Play();
}

void ModulesState::ShowPanelEffectAddPoint(int pointAdd, const glm::vec3& location, GameObject* parent,
                                           float timeDestroy) {
    const GameObject* original = panelEffectAddPoint.get();
    Scene* scene = parent ? parent->scene() : nullptr;
    if (!original || !scene) return;
    GameObject* copy = scene->Instantiate(*original, parent);
    copy->transform().SetPosition(location);
    if (GameObject* label = copy->Find("TextXPoint"))
        if (auto* text = label->GetComponent<Text>()) text->text = "+" + std::to_string(pointAdd);
    // The wait runs on one of the label's own parts, so it ends with the label.
    if (auto* owner = copy->GetComponentInChildren<Component>(true))
        scene->StartCoroutine(*owner, DestroyLater(Ref<GameObject>(copy), timeDestroy));
    else
        scene->Destroy(copy);
}

int ModulesState::SecondsToTimePerFrame(int seconds) {
    // Uses the step of a default Time, not one taken from a running clock.
    return static_cast<int>(static_cast<float>(seconds) / Time{}.fixedDeltaTime);
}

} // namespace zarnivo
