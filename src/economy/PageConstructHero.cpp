/*
 * Runs the page where the player looks through heroes and hoverboards. CallStart fills the labels,
 * takes the codes in use as the first choice and opens the hero tab. Opening a tab clears its
 * list, sets a flag that lets FixedUpdate rebuild the list step by step, and shows the chosen
 * model at once. The entry builders and the preview loaders both read the chosen codes, so these
 * must be set before a tab opens. Both tabs share one preview hero: the board tab moves the hero
 * already shown and puts the board on it.
 */
#include "economy/PageConstructHero.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "economy/ChangeImageClick.h"
#include "economy/ListCharacterUse.h"
#include "economy/ModelPortrait.h"
#include "economy/RotateZModels.h"
#include "economy/SkisController.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroController.h"
#include "hero/ItemAddHero.h"
#include "hero/ShadowFixed.h"
#include "text/AllLanguages.h"
#include "ui/EffectUpScore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zarnivo {
namespace {

// Entry `index` of a nested text table in the current language; empty when the table has
// no such entry (a catalogue record pointing past the descriptions).
std::string NestedText(const std::vector<TextList>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return {};
    return InLanguage(table[static_cast<std::size_t>(index)]);
}

void ShowBadge(const Ref<Image>& image, const std::string& sprite) {
    if (Image* badge = image.get()) {
        badge->sprite = sprite;
        // A badge without a sprite is hidden through its alpha while its object stays active, so
        // the next model with an icon only has to set the alpha back to 1.
        badge->color.a = sprite.empty() ? 0.0f : 1.0f;
    }
}

bool Owns(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

// The price label of an entry: its price, or that it is in use or owned.
std::string ValueText(float cost, const std::string& code, const std::string& codeUse,
                      const std::vector<std::string>& unlocked) {
    // In use is tested before owned, because a code that is both has to read as selected. A hero
    // costing 2500 that is neither shows "2500".
    if (code == codeUse) return InLanguage(AllLanguages::heroSelected);
    if (Owns(unlocked, code)) return InLanguage(AllLanguages::heroUnlocked);
    return PageConstructHero::PriceText(cost);
}

void Show(const Ref<GameObject>& object, bool value) {
    if (GameObject* g = object.get()) g->SetActive(value);
}

void PutOnLayer(GameObject* object, const char* layerName) {
    // A null object or a negative layer number changes nothing, so the object stays on the layer
    // it had.
    if (const int layer = Layers::NameToLayer(layerName); object && layer >= 0) SetLayer(object, layer);
}

// A hero copy that only shows itself: no body to fall with, standing in its menu idle.
void StartMenuPose(GameObject* hero) {
    if (auto* controller = hero->GetComponent<HeroController>()) {
        controller->SetupShowMenu(1);
        controller->CallAniMenu(controller->aniIdleMenu, 1.0f, true);
    }
}

void ClearContent(Scene& scene, const Ref<GameObject>& content) {
    if (GameObject* list = content.get())
        for (GameObject* entry : list->children()) scene.Destroy(entry);
}

// The positions table runs parallel to the catalogue, one x offset per index. An index outside the
// table leaves the list scrolled where it was.
void ScrollTo(const Ref<GameObject>& content, const std::vector<float>& positions, int index) {
    GameObject* list = content.get();
    auto* rect = list ? list->GetComponent<RectTransform>() : nullptr;
    if (rect && index >= 0 && index < static_cast<int>(positions.size()))
        rect->anchoredPosition.x = positions[static_cast<std::size_t>(index)];
}

// Gap between two list entries, in canvas pixels.
constexpr float kEntryGap = 10.0f;
// The side of an entry's picture, in pixels: sharp on the 96-pixel button at twice the
// canvas scale.
constexpr int kPortraitSize = 192;

// The lists run sideways: entry `index` sits one entry width and gap further right than
// the one before it (the template's own place is the first entry's), and the content
// grows to hold it so the list scrolls as far as the last entry.
void LayOutEntry(GameObject& entry, GameObject& content, int index) {
    auto* rect = entry.GetComponent<RectTransform>();
    if (!rect) return;
    // With a template 96 wide at x 10, the step is 106: entry 2 lands at 10 + 2 * 106 = 222 and
    // the content becomes at least 10 + 3 * 106 = 328 wide.
    const float step = rect->sizeDelta.x + kEntryGap;
    const float left = rect->anchoredPosition.x;
    rect->anchoredPosition.x = left + static_cast<float>(index) * step;
    if (auto* list = content.GetComponent<RectTransform>())
        list->sizeDelta.x = std::max(list->sizeDelta.x, left + static_cast<float>(index + 1) * step);
}

} // namespace

void PageConstructHero::describe(Fields<PageConstructHero>& f) {
    f.field("panelBuyHero", &PageConstructHero::panelBuyHero);
    f.field("panelBuySkis", &PageConstructHero::panelBuySkis);
    f.field("contentHero", &PageConstructHero::contentHero);
    f.field("contentSkis", &PageConstructHero::contentSkis);
    f.field("itemTempHero", &PageConstructHero::itemTempHero);
    f.field("itemTempSkis", &PageConstructHero::itemTempSkis);
    f.field("pointShowHero", &PageConstructHero::pointShowHero);
    f.field("pointShowSkis", &PageConstructHero::pointShowSkis);
    f.field("pointShowThumHero", &PageConstructHero::pointShowThumHero);
    f.field("pointShowThumSkis", &PageConstructHero::pointShowThumSkis);
    f.field("scaleShowHero", &PageConstructHero::scaleShowHero);
    f.field("scaleShowSkis", &PageConstructHero::scaleShowSkis);
    f.field("scaleShowThumHero", &PageConstructHero::scaleShowThumHero);
    f.field("scaleShowThumSkis", &PageConstructHero::scaleShowThumSkis);
    f.field("colorError", &PageConstructHero::colorError);
    f.field("valueScrollHero", &PageConstructHero::valueScrollHero);
    f.field("valueScrollSkis", &PageConstructHero::valueScrollSkis);
    f.field("audioHero", &PageConstructHero::audioHero);
    f.field("iconHeroSale", &PageConstructHero::iconHeroSale);
    f.field("iconSkisSale", &PageConstructHero::iconSkisSale);
    f.field("colorOriginButBuyHero", &PageConstructHero::colorOriginButBuyHero);
    f.field("colorOriginButBuySkis", &PageConstructHero::colorOriginButBuySkis);
    f.field("valueOriginButBuyHero", &PageConstructHero::valueOriginButBuyHero);
    f.field("valueOriginButBuySkis", &PageConstructHero::valueOriginButBuySkis);
    f.field("heroChooseShow", &PageConstructHero::heroChooseShow);
    f.field("codeHeroChoose", &PageConstructHero::codeHeroChoose);
    f.field("codeSkisChoose", &PageConstructHero::codeSkisChoose);
    f.field("indexChooseHero", &PageConstructHero::indexChooseHero);
    f.field("indexChooseSkis", &PageConstructHero::indexChooseSkis);
    f.field("mesLoadListHero", &PageConstructHero::mesLoadListHero);
    f.field("runLoadListHero", &PageConstructHero::runLoadListHero);
    f.field("mesLoadListSkis", &PageConstructHero::mesLoadListSkis);
    f.field("runLoadListSkis", &PageConstructHero::runLoadListSkis);
    f.field("showErrorHero", &PageConstructHero::showErrorHero);
    f.field("showErrorSkis", &PageConstructHero::showErrorSkis);
    f.field("textKey", &PageConstructHero::textKey);
    f.field("textCoin", &PageConstructHero::textCoin);
    f.field("textHighScore", &PageConstructHero::textHighScore);
    f.field("textValueHero", &PageConstructHero::textValueHero);
    f.field("textValueSkis", &PageConstructHero::textValueSkis);
    f.field("textNoteHero", &PageConstructHero::textNoteHero);
    f.field("textNoteSkis", &PageConstructHero::textNoteSkis);
    f.field("textCharactersA", &PageConstructHero::textCharactersA);
    f.field("textCharactersB", &PageConstructHero::textCharactersB);
    f.field("textHoverboardA", &PageConstructHero::textHoverboardA);
    f.field("textHoverboardB", &PageConstructHero::textHoverboardB);
    f.field("textPlay", &PageConstructHero::textPlay);
    f.routine("CallStart", &PageConstructHero::CallStart);
    f.routine("ChangeAllLanguage", &PageConstructHero::ChangeAllLanguage);
    f.routine("ButtonCoinHeroClick", &PageConstructHero::ButtonCoinHeroClick);
    f.routine("ButtonCoinSkisClick", &PageConstructHero::ButtonCoinSkisClick);
    // The two tab methods take a playAudio argument, so the routines of these names are bound to
    // wrappers without one.
    f.routine("ButtonBuyHeroClick", &PageConstructHero::ButtonBuyHeroRoutine);
    f.routine("ButtonBuySkisClick", &PageConstructHero::ButtonBuySkisRoutine);
    f.routine("ButtonPlayClick", &PageConstructHero::ButtonPlayClick);
    f.routine("ButtonGoHomeClick", &PageConstructHero::ButtonGoHomeClick);
    f.routine("ButtonRankClick", &PageConstructHero::ButtonRankClick);
    f.routine("ResetValueOriginHero", &PageConstructHero::ResetValueOriginHero);
    f.routine("ResetValueOriginSkis", &PageConstructHero::ResetValueOriginSkis);
}

void PageConstructHero::SetLabel(Text* label, const std::string& text) {
    if (!label) return;
    label->text = text;
    // When the language names no font, the label keeps the one it already has.
    if (const std::string& font = AllLanguages::FontA(Modules.indexLanguage); !font.empty())
        label->font = font;
}

std::string PageConstructHero::PriceText(float cost) {
    // Whole prices print without a fraction, so 2500 gives "2500" and 2.5 goes through %g to give
    // "2.5". The limit keeps the integer conversion in range; a whole value beyond it, such as
    // 3000000000, prints as "3e+09".
    if (cost == std::floor(cost) && std::fabs(cost) < 2.0e9f)
        return std::to_string(static_cast<long long>(cost));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(cost));
    return buffer;
}

void PageConstructHero::CallStart() {
    // Remembers the first frame in which Update can see the page open. Called inside frame 120
    // this is 120; called between frames, with the counter still at 120, it is 121. Update ignores
    // the back key in that frame, so the press that led here cannot also close the page.
    if (Scene* s = scene()) openedFrame_ = s->time().frameCount + (s->inFrame() ? 0 : 1);
    ChangeAllLanguage();
    // The labels' own look, unless an error from the last visit is still on them.
    if (Text* t = textValueHero.get(); t && !showErrorHero) colorOriginButBuyHero = t->color;
    if (Text* t = textValueSkis.get(); t && !showErrorSkis) colorOriginButBuySkis = t->color;
    SetLabel(textKey.get(), std::to_string(Modules.totalKey));
    SetLabel(textCoin.get(), std::to_string(Modules.totalCoin));
    // Any choice left from an earlier visit that was not put to use is dropped here, and the page
    // opens on what the player is using.
    codeHeroChoose = Modules.codeHeroUse;
    codeSkisChoose = Modules.codeSkisUse;
    if (Text* best = textHighScore.get()) {
        if (auto* effect = best->gameObject().GetComponent<EffectUpScore>())
            effect->StartEffect(Modules.totalScore);
        else
            best->text = PriceText(std::round(Modules.totalScore));
    }
    // Opens the hero tab without the click sound. It comes last because the list and the preview
    // are built from the codes set above.
    ButtonBuyHeroClick(false);
}

// Covers only the fixed captions. Notes and price labels are written in the current language when
// LoadHeroChoose or LoadSkisChoose next runs.
void PageConstructHero::ChangeAllLanguage() {
    SetLabel(textPlay.get(), InLanguage(AllLanguages::menuPlay));
    SetLabel(textCharactersA.get(), InLanguage(AllLanguages::heroCharacters));
    SetLabel(textCharactersB.get(), InLanguage(AllLanguages::heroCharacters));
    SetLabel(textHoverboardA.get(), InLanguage(AllLanguages::heroHoverboard));
    SetLabel(textHoverboardB.get(), InLanguage(AllLanguages::heroHoverboard));
}

// Switches to the hero tab; nothing is bought here. The preview is ready on return, while the list
// fills over the following physics steps.
void PageConstructHero::ButtonBuyHeroClick(bool playAudio) {
    if (playAudio) Modules.PlayAudioClipFree(Modules.audioButton);
    Show(panelBuyHero, true);
    Show(panelBuySkis, false);
    LoadListHero();
    LoadHeroChoose();
}

// Switches to the board tab. It loads no hero of its own, so the preview is the hero that
// LoadHeroChoose left in heroChooseShow.
void PageConstructHero::ButtonBuySkisClick(bool playAudio) {
    if (playAudio) Modules.PlayAudioClipFree(Modules.audioButton);
    Show(panelBuyHero, false);
    Show(panelBuySkis, true);
    LoadListSkis();
    LoadSkisChoose();
}

void PageConstructHero::LoadListHero() {
    // Opening the tab again while its list is still loading starts over: the entries built so far
    // are cleared and the index returns to 0, so no model is listed twice.
    if (Scene* s = scene()) ClearContent(*s, contentHero);
    mesLoadListHero = true;
    runLoadListHero = 0;
}

void PageConstructHero::LoadListSkis() {
    if (Scene* s = scene()) ClearContent(*s, contentSkis);
    mesLoadListSkis = true;
    runLoadListSkis = 0;
}

// One entry per physics step, so a long list never holds up a frame.
void PageConstructHero::FixedUpdate() {
    if (mesLoadListHero) {
        if (runLoadListHero < static_cast<int>(Modules.listHeroUse.size())) AddEntryHero(runLoadListHero++);
        // Tested again after the add, so the step that adds the last entry also finishes the load:
        // with three heroes, the third step adds index 2, clears the flag and scrolls. An empty
        // catalogue finishes in its first step.
        if (runLoadListHero >= static_cast<int>(Modules.listHeroUse.size())) {
            mesLoadListHero = false;
            // Scrolling waits for the end because AddEntryHero finds indexChooseHero and widens
            // the content as it goes.
            ScrollTo(contentHero, valueScrollHero, indexChooseHero);
        }
    }
    // Independent of the hero list, so both can fill in the same step when the player changes tabs
    // during a load.
    if (mesLoadListSkis) {
        if (runLoadListSkis < static_cast<int>(Modules.listSkisUse.size())) AddEntrySkis(runLoadListSkis++);
        if (runLoadListSkis >= static_cast<int>(Modules.listSkisUse.size())) {
            mesLoadListSkis = false;
            ScrollTo(contentSkis, valueScrollSkis, indexChooseSkis);
        }
    }
}

GameObject* PageConstructHero::MakeEntry(const Ref<GameObject>& temp, const Ref<GameObject>& content,
                                         int index, const std::string& code, const std::string& badge,
                                         const std::string& function) {
    Scene* s = scene();
    // The page, the template and the content list are all needed; the entry builders give up on
    // null before they create a thumbnail.
    if (!s || !temp || !content) return nullptr;
    GameObject* entry = s->Instantiate(*temp);
    entry->SetParent(content.get(), false);
    // The copy is switched on explicitly, so the template itself can stay inactive in the scene.
    entry->SetActive(true);
    LayOutEntry(*entry, *content, index);
    if (auto* click = entry->GetComponent<ChangeImageClick>()) {
        click->codeObject = code;
        click->nameFunction = function;
        click->targetPage = &gameObject();
    }
    if (GameObject* first = entry->GetChild(0))
        if (auto* image = first->GetComponent<Image>()) {
            image->sprite = badge;
            image->color.a = badge.empty() ? 0.0f : 1.0f;
        }
    return entry;
}

namespace {

// Gives an entry its thumbnail (as its second child) and its chosen or plain look.
void FinishEntry(GameObject* entry, GameObject* thumb, bool chosen) {
    // The thumbnail is attached before the look is applied, because OpenImageFront and
    // CloseImageFront look for it as the second child to start or stop its rotation. This needs a
    // template with exactly one child, the badge.
    thumb->SetParent(entry, false);
    if (auto* click = entry->GetComponent<ChangeImageClick>()) {
        if (chosen)
            click->OpenImageFront();
        else
            click->CloseImageFront();
    }
}

} // namespace

void PageConstructHero::AddEntryHero(int index) {
    const GameObject* model = Modules.listHeroUse[static_cast<std::size_t>(index)].get();
    const auto* info = model ? model->GetComponent<HeroController>() : nullptr;
    // A slot without a usable hero gets no entry, but its index is still used up. The row shows a
    // gap there, and the other entries keep the index that IndexHero returns for them.
    if (!info) return;
    GameObject* entry =
        MakeEntry(itemTempHero, contentHero, index, info->idHero, info->iconSale, "ButtonHeroClick");
    if (!entry) return;
    GameObject* thumb = scene()->Instantiate(*model);
    // Set while the thumbnail has no parent; FinishEntry attaches it without keeping its world
    // placement, so these values count relative to the entry.
    thumb->transform().SetLocalPosition(pointShowThumHero);
    thumb->transform().SetLocalScale(scaleShowThumHero);
    thumb->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    StartMenuPose(thumb);
    const bool chosen = info->idHero == codeHeroChoose;
    if (chosen) indexChooseHero = index;
    FinishEntry(entry, thumb, chosen);
    // Called after FinishEntry so that the portrait becomes a later child and the badge and
    // thumbnail keep the first two places. The "hero " prefix separates the keys: a hero and a
    // board that share a code get different pictures.
    AddPortrait(*entry, *thumb, "hero " + info->idHero);
}

void PageConstructHero::AddEntrySkis(int index) {
    const GameObject* model = Modules.listSkisUse[static_cast<std::size_t>(index)].get();
    const auto* info = model ? model->GetComponent<SkisController>() : nullptr;
    if (!info) return;
    GameObject* entry =
        MakeEntry(itemTempSkis, contentSkis, index, info->idSkis, info->iconSale, "ButtonSkisClick");
    if (!entry) return;
    GameObject* thumb = scene()->Instantiate(*model);
    const glm::vec3 tilt{50.0f, -215.0f, -10.0f};
    thumb->transform().SetLocalPosition(pointShowThumSkis);
    thumb->transform().SetLocalScale(scaleShowThumSkis);
    thumb->transform().SetLocalEulerAngles(tilt);
    // Added before FinishEntry, which starts or stops it through the entry's look. It gets the
    // same tilt as the transform, so both agree on the resting angle.
    thumb->AddComponent<RotateZModels>()->originAngle = tilt;
    const bool chosen = info->idSkis == codeSkisChoose;
    if (chosen) indexChooseSkis = index;
    FinishEntry(entry, thumb, chosen);
    AddPortrait(*entry, *thumb, "board " + info->idSkis);
}

void PageConstructHero::AddPortrait(GameObject& entry, GameObject& model, const std::string& key) {
    Scene* s = scene();
    if (!s) return;
    // The lookup creates an empty slot for a new key and the reference writes straight into it. A
    // finished picture is reused each time the list is rebuilt, while a failed shot leaves the
    // slot empty and is tried again on the next build.
    PictureRef& picture = portraits_[key];
    if (!picture) {
        // The studio is made for the first missing picture and kept as a child of the page, so
        // later shots share one camera.
        if (!studio_) {
            // Its own picture as the target: never taken for the screen's camera.
            GameObject* studio = s->CreateObject("PortraitStudio", &gameObject());
            studio->SetActive(false);
            studio->AddComponent<Camera>()->targetTexture = "portrait";
            studio_ = studio;
        }
        picture = ModelPortrait::Take(model, *studio_, kPortraitSize);
    }
    // Without a picture, as in a headless run, the entry keeps just its badge and thumbnail.
    if (!picture) return;
    GameObject* portrait = s->CreateObject("Portrait", &entry);
    auto* rect = portrait->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    // The anchors stretch over the entry and this is added to its size, so on a 96-pixel entry the
    // picture is 86 pixels wide.
    rect->sizeDelta = {-10.0f, -10.0f};
    auto* image = portrait->AddComponent<Image>();
    image->picture = picture;
    // Lets a press pass through the picture to the entry underneath.
    image->raycastTarget = false;
}

void PageConstructHero::DestroyPreview() {
    if (GameObject* old = heroChooseShow.get()) {
        // The shadow has to go first, while its component can still be reached through the old
        // hero.
        if (auto* shadow = old->GetComponentInChildren<ShadowFixed>(true)) shadow->RemoveShadow();
        if (Scene* s = scene()) s->Destroy(old);
    }
    // Cleared even when no new hero follows, so LoadSkisChoose does not pose a destroyed object.
    heroChooseShow = nullptr;
}

void PageConstructHero::LoadHeroChoose() {
    Scene* s = scene();
    if (!s) return;
    DestroyPreview();
    const int i = ListCharacterUse::IndexHero(codeHeroChoose);
    // The old preview is already gone here: an unknown code leaves the stage empty, with the
    // badge, note and price still showing the previous hero.
    if (i < 0) return;
    // IndexHero only returns slots that hold a model with a HeroController, so neither pointer is
    // tested again.
    const GameObject* model = Modules.listHeroUse[static_cast<std::size_t>(i)].get();
    const auto* info = model->GetComponent<HeroController>();
    GameObject* hero = s->Instantiate(*model);
    // The position is set in world space before the hero joins the page, and SetParent is told to
    // keep it. The scale follows the parenting, so scaleShowHero counts relative to the page.
    hero->transform().SetPosition(pointShowHero);
    PutOnLayer(hero, "MCG-Hero");
    if (GameObject* page = Modules.containHeroConstruct.get()) hero->SetParent(page, true);
    hero->transform().SetLocalScale(scaleShowHero);
    hero->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    StartMenuPose(hero);
    heroChooseShow = hero;

    ShowBadge(iconHeroSale, info->iconSale);
    SetLabel(textNoteHero.get(), NestedText(AllLanguages::heroInfoHero, info->noteHero));
    valueOriginButBuyHero =
        ValueText(info->costHero, info->idHero, Modules.codeHeroUse, Modules.listHeroUnlock);
    SetLabel(textValueHero.get(), valueOriginButBuyHero);
    // Clips are matched to heroes by catalogue index, and a hero beyond the end of audioHero is
    // silent. The clip plays on every load, including the one made when the page opens.
    if (auto* voice = gameObject().GetComponent<AudioSource>();
        voice && i < static_cast<int>(audioHero.size())) {
        voice->clip = audioHero[static_cast<std::size_t>(i)];
        voice->Play();
    }
}

void PageConstructHero::LoadSkisChoose() {
    const int i = ListCharacterUse::IndexSkis(codeSkisChoose);
    // Unlike LoadHeroChoose, this leaves before touching the preview, so an unknown board code
    // changes nothing on the page.
    if (i < 0) return;
    const GameObject* model = Modules.listSkisUse[static_cast<std::size_t>(i)].get();
    const auto* info = model->GetComponent<SkisController>();
    // The hero is posed again in place instead of being rebuilt. Nothing has to undo this, because
    // returning to the hero tab makes a fresh copy through LoadHeroChoose. With no hero shown,
    // only the badge, note and price are updated.
    if (GameObject* hero = heroChooseShow.get()) {
        hero->transform().SetPosition(pointShowSkis);
        hero->transform().SetLocalScale(scaleShowSkis);
        hero->transform().SetEulerAngles({20.0f, 180.0f, 0.0f});
        StartMenuPose(hero);
        // The board from the previous choice comes off first, or each pick would add another one
        // to the same hero.
        RemoveModelUseItem(hero, "Skis");
        if (const auto* body = hero->GetComponent<HeroController>())
            SetModelUseItem(hero, body->codeBody, model, "Skis");
        // Repeated once the board is on: the hero got this layer in LoadHeroChoose, but the new
        // part has not.
        PutOnLayer(hero, "MCG-Hero");
    }
    ShowBadge(iconSkisSale, info->iconSale);
    SetLabel(textNoteSkis.get(), NestedText(AllLanguages::heroInfoHoverboard, info->noteSkis));
    valueOriginButBuySkis =
        ValueText(info->costSkis, info->idSkis, Modules.codeSkisUse, Modules.listSkisUnlock);
    SetLabel(textValueSkis.get(), valueOriginButBuySkis);
}

void PageConstructHero::Update() {
    // For a page opened in frame 120, a back press in frame 120 is ignored and one in frame 121
    // goes home.
    if (Input::GetBackKeyDown() && time().frameCount != openedFrame_) ButtonGoHomeClick();
}

} // namespace zarnivo
