/*
 * Adds up the run's score and moves through the targets to beat. TrackRan adds the points for the
 * distance covered and then has the target panel recount what is left. When a target is passed,
 * the panel spawns a short effect and takes the next opponent from the back of the lists, or
 * closes when none is left. Spawned effects wait in effectsShown_ with their due time until
 * Update, through DestroyDueEffects, removes them.
 */
#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/Scene.h"
#include "ui/PageMainGame.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zarnivo {

namespace {

// How long the "target passed" effect stays up.
constexpr double kEffectAvatarLife = 1.0;
// Spawns of the effect closer together than this are dropped.
constexpr float kEffectAvatarGap = 0.2f;

// Halves round away from zero: 12.5 gives "13".
std::string RoundedText(float value) {
    return std::to_string(std::lround(value));
}

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

Image* ChildImage(GameObject* root, const char* childName) {
    GameObject* g = GetChildObject(root, childName);
    return g ? g->GetComponent<Image>() : nullptr;
}

Text* ChildText(GameObject* root, const char* childName) {
    GameObject* g = GetChildObject(root, childName);
    return g ? g->GetComponent<Text>() : nullptr;
}

} // namespace

// Pads with zeros on the left: 1234.6 becomes "0001235". A score of eight digits or more is left
// at its full length.
std::string PageMainGame::FormatScore(float score) {
    std::string digits = RoundedText(score);
    if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
    return digits;
}

// A distance of 0.5 at 1 point per unit with a multiplier of 4 adds 2 points. The target panel is
// refreshed even when nothing is scored.
void PageMainGame::TrackRan(float distance, bool forward) {
    if (Modules.gameGuide != "YES" && forward) {
        Modules.scorePlayer += distance * pointBySpeed * static_cast<float>(Modules.xPointPlayer);
        SetLabel(textScorePlay.get(), FormatScore(Modules.scorePlayer));
    }
    UpdateTargetPanel();
}

void PageMainGame::UpdateTargetPanel() {
    GameObject* panel = Modules.panelHighScoreNow.get();
    // An inactive panel is also how the countdown ends: once the last target is passed the panel
    // is switched off, and later calls stop here.
    if (!panel || !panel->activeSelf()) return;
    // With 1200 points against a target of 1500 the panel shows 300. Reaching the target exactly
    // already counts as passing it.
    if (Modules.scorePlayer < Modules.totalScoreNow) {
        SetLabel(textHighScore.get(), RoundedText(Modules.totalScoreNow - Modules.scorePlayer));
        return;
    }
    Image* avatar = ChildImage(panel, "Avatar");
    Text* name = ChildText(panel, "TextHighScore");
    const std::string sprite = avatar ? avatar->sprite : std::string();
    // The three lists are filled together; the shortest bounds what can be read.
    const std::size_t count =
        std::min({Modules.fbAvatarEnemy.size(), Modules.fbNameEnemy.size(), Modules.fbHighScore.size()});
    if (count == 0) {
        CreateEffectAvatar(sprite, InLanguage(AllLanguages::playHighScore));
        panel->SetActive(false);
        return;
    }
    // Spawned before the caption is overwritten below, so the effect carries the name of the
    // opponent just passed.
    CreateEffectAvatar(sprite, name ? name->text : std::string());
    // The passed opponent is the last entry, so the next is one before it: with three entries,
    // index 2 was passed and index 1 comes up. With a single entry nobody is left and the panel
    // closes.
    if (count >= 2) {
        const std::size_t next = count - 2;
        if (avatar) avatar->sprite = iconAvatarNull;
        if (name) name->text = UpperCase(Modules.fbNameEnemy[next]);
        Modules.totalScoreNow = Modules.fbHighScore[next];
    } else {
        panel->SetActive(false);
    }
    // Drops the passed entry and brings all three lists to the same length. One call passes one
    // target; if the score is already beyond the next, the following call handles it.
    Modules.fbAvatarEnemy.resize(count - 1);
    Modules.fbNameEnemy.resize(count - 1);
    Modules.fbHighScore.resize(count - 1);
}

void PageMainGame::CreateEffectAvatar(const std::string& sprite, const std::string& text) {
    const auto now = static_cast<float>(time().time);
    // Only the effect is dropped here; the caller still moves on to its next target.
    if (now - oldTimeEffect < kEffectAvatarGap) return;
    oldTimeEffect = now;
    const GameObject* original = effectAvatar.get();
    if (!original) return;
    GameObject* effect = scene()->Instantiate(*original);
    effect->transform().SetPosition(glm::vec3(0.0f));
    effect->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    effect->SetParent(containEffectAvatar.get(), false);
    if (Image* picture = ChildImage(effect, "Avatar")) picture->sprite = sprite;
    if (Text* label = ChildText(effect, "TextHighScore")) label->text = text;
    // The due time is kept in double from the scene clock: an effect spawned at 12.0 goes on the
    // first check at 13.0 or later.
    effectsShown_.emplace_back(effect, time().time + kEffectAvatarLife);
}

void PageMainGame::DestroyDueEffects() {
    const double now = time().time;
    // Returning true removes the entry along with the object, so each effect is handed to Destroy
    // once.
    std::erase_if(effectsShown_, [&](const std::pair<Ref<GameObject>, double>& e) {
        if (e.second > now) return false;
        scene()->Destroy(e.first.get());
        return true;
    });
}

} // namespace zarnivo
