/*
 * Builds the promotion panel from its prefab, fills in title, board description and price, and
 * hands the countdown and the finish callback to its AdsPromotionPanel. The boards come from the
 * list in Modules, and a position kept between calls moves the choice along it. A label that
 * cannot be found is skipped, and the rest of the panel still appears.
 */
#include "social/ADSControllerPromotion.h"

#include "core/LoadedPrefabs.h"
#include "core/Modules.h"
#include "economy/SkisController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/AdsPromotionPanel.h"
#include "text/AllLanguages.h"

#include <utility>

namespace zarnivo {
namespace {

// Walks the path one name at a time, each looked up in the object found before: "Panel/Price/Text"
// goes through Panel and Price to Text. An empty font keeps the label's own.
void SetLabel(GameObject* root, const char* path, const std::string& text, const std::string& font) {
    GameObject* object = root;
    std::string rest = path;
    while (object && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        object = object->Find(rest.substr(0, slash));
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    }
    if (Text* label = object ? object->GetComponent<Text>() : nullptr) {
        label->text = text;
        if (!font.empty()) label->font = font;
    }
}

} // namespace

bool ADSControllerPromotion::Present(Scene& scene, float seconds,
                                     std::function<void(bool watched)> finished) {
    const PrefabLibrary* prefabs = LoadedPrefabs::Get();
    GameObject* panel = prefabs ? prefabs->Instantiate("AdsPromotion", scene) : nullptr;
    auto* promotion = panel ? panel->GetComponent<AdsPromotionPanel>() : nullptr;
    // On false, `finished` has been neither called nor stored, so no answer will come through it.
    if (!promotion) return false;
    promotion->secondsLeft = seconds;
    promotion->finished = std::move(finished);
    promotion->ShowCountdown();
    // A canvas made while the game runs takes the screen size of the ones already there.
    if (auto* canvas = panel->GetComponent<Canvas>())
        for (GameObject* root : scene.roots())
            if (const Canvas* other = root != panel ? root->GetComponent<Canvas>() : nullptr) {
                // The first other root with a canvas decides; with none, the prefab's own size
                // stays.
                canvas->screenSize = other->screenSize;
                break;
            }

    const int language = Modules.indexLanguage;
    const std::string& fontA = AllLanguages::FontA(language);
    const std::string& fontB = AllLanguages::FontB(language);
    SetLabel(panel, "Panel/TextTitle", AllLanguages::gameName, fontA);

    // One board for sale after another, so that every showing promotes something new.
    static std::size_t next = 0;
    const std::vector<Ref<GameObject>>& boards = Modules.listSkisUse;
    const SkisController* board = nullptr;
    // One pass at most, so a list of free or vanished boards ends with none chosen, and an empty
    // list never reaches the modulo. With 3 boards and `next` at 4, index 1 is tried first and
    // `next` becomes 5.
    for (std::size_t tried = 0; tried < boards.size() && !board; ++tried) {
        const GameObject* candidate = boards[next++ % boards.size()].get();
        board = candidate ? candidate->GetComponent<SkisController>() : nullptr;
        if (board && board->costSkis <= 0.0f) board = nullptr; // the free board needs no promoting
    }
    if (board) {
        const std::vector<TextList>& notes = AllLanguages::heroInfoHoverboard;
        const auto note = static_cast<std::size_t>(board->noteSkis);
        if (note < notes.size())
            SetLabel(panel, "Panel/TextBoard", AllLanguages::Text(notes[note], language), fontB);
        // The cast drops a fraction: 1500.75 would be shown as 1500.
        SetLabel(panel, "Panel/Price/Text", std::to_string(static_cast<long long>(board->costSkis)), {});
    }
    return true;
}

} // namespace zarnivo
