#pragma once

#include "engine/Component.h"
#include "engine/ui/Picture.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

namespace zarnivo {

// The hero and hoverboard page: two tabs, each a list of the catalogue built one entry per
// physics step, a large preview of the hero (wearing the previewed board on the board
// tab), its badge, description and price, and a price button that buys or picks it.
// What is previewed (codeHeroChoose, codeSkisChoose) stays apart from what is played
// (codeHeroUse, codeSkisUse) until the price button is pressed.
//
// Sits on the page's child "MainCamera" and starts with CallStart; the back key leaves it
// as the home button does.
class PageConstructHero final : public Component {
    ZARNIVO_COMPONENT(PageConstructHero)
public:
    Ref<GameObject> panelBuyHero, panelBuySkis;
    Ref<GameObject> contentHero, contentSkis;
    Ref<GameObject> itemTempHero, itemTempSkis;
    glm::vec3 pointShowHero{0.0f}, pointShowSkis{0.0f}, pointShowThumHero{0.0f}, pointShowThumSkis{0.0f};
    glm::vec3 scaleShowHero{1.0f}, scaleShowSkis{1.0f}, scaleShowThumHero{1.0f}, scaleShowThumSkis{1.0f};
    glm::vec4 colorError{1.0f, 0.0f, 0.0f, 1.0f};
    // Per entry index: the list's horizontal scroll position that shows that entry.
    std::vector<float> valueScrollHero, valueScrollSkis;
    // Per hero index: the voice clip played when the hero is previewed.
    std::vector<std::string> audioHero;
    Ref<Image> iconHeroSale, iconSkisSale;
    glm::vec4 colorOriginButBuyHero{1.0f}, colorOriginButBuySkis{1.0f};
    std::string valueOriginButBuyHero = "10000", valueOriginButBuySkis = "10000";
    Ref<GameObject> heroChooseShow;
    std::string codeHeroChoose = "001", codeSkisChoose = "001";
    int indexChooseHero = 0, indexChooseSkis = 0;
    bool mesLoadListHero = false, mesLoadListSkis = false;
    int runLoadListHero = 0, runLoadListSkis = 0;
    bool showErrorHero = false, showErrorSkis = false;
    Ref<Text> textKey, textCoin, textHighScore, textValueHero, textValueSkis, textNoteHero, textNoteSkis;
    Ref<Text> textCharactersA, textCharactersB, textHoverboardA, textHoverboardB, textPlay;

    static void describe(Fields<PageConstructHero>& f);

    void CallStart();
    void ChangeAllLanguage();
    // Picks an entry to preview; a code the catalogue lacks changes nothing.
    void ButtonHeroClick(const std::string& codeHero);
    void ButtonSkisClick(const std::string& codeSkis);
    // The price button: buys the previewed entry, or picks it when it is owned.
    void ButtonCoinHeroClick();
    void ButtonCoinSkisClick();
    void ButtonBuyHeroClick(bool playAudio = true);
    void ButtonBuySkisClick(bool playAudio = true);
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonRankClick();

    void LoadListHero();
    void LoadListSkis();
    void LoadHeroChoose();
    void LoadSkisChoose();
    // Delayed calls by name: the price label's error is over.
    void ResetValueOriginHero();
    void ResetValueOriginSkis();

    // Sets a label in the current language's first font (the label keeps its own when the
    // tables name none).
    static void SetLabel(Text* label, const std::string& text);
    // A price as the label shows it: whole prices without a fraction.
    static std::string PriceText(float cost);

protected:
    void FixedUpdate() override;
    void Update() override;

private:
    void ButtonBuyHeroRoutine() { ButtonBuyHeroClick(true); }
    void ButtonBuySkisRoutine() { ButtonBuySkisClick(true); }
    void AddEntryHero(int index);
    void AddEntrySkis(int index);
    // A new list entry for a catalogue index under `content`, with its badge and code.
    GameObject* MakeEntry(const Ref<GameObject>& temp, const Ref<GameObject>& content, int index,
                          const std::string& code, const std::string& badge, const std::string& function);
    void DestroyPreview();
    // Puts the picture of the entry's model over its button: taken from the model the
    // first time the page shows that entry, the same picture afterwards.
    void AddPortrait(GameObject& entry, GameObject& model, const std::string& key);
    void ShowError(const Ref<Text>& label, bool& flag, const std::string& routine);

    // The frame the page opened in: a back key of that frame belongs to what opened it.
    std::int64_t openedFrame_ = -1;
    Ref<GameObject> studio_;
    std::map<std::string, PictureRef> portraits_;
};

} // namespace zarnivo
