/*
 * Shows running power-ups as draining timers in two columns. SetPanelShowItem restarts the
 * indicator of a kind already shown or copies a new one into a free slot; Start drops it into its
 * cell and draws its duration. FixedUpdate counts runTimeCool up to totalTime, then starts the
 * close and schedules DestroyPanel by name, which ends the power-up and closes the gap in the
 * column. No separate list is kept: the children of Modules.containMesItems are the shared state,
 * and those awaiting destruction count as gone.
 */
#include "hero/PanelShowUseItem.h"

#include "core/Modules.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Body2D.h"
#include "engine/ui/Text.h"
#include "hero/PowerUpController.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {

namespace {

// The push that sends an indicator down into its cell.
constexpr glm::vec2 kDropForce{1.0f, -7000.0f};

// The integer division pairs the slots: 4 and 5 both lie in row 2, at y 120.
float RowY(int slot) {
    return static_cast<float>(slot / 2) * PanelShowUseItem::kRowHeight;
}

Image* ImageOf(GameObject* panel, const char* child) {
    GameObject* g = GetChildObject(panel, child);
    return g ? g->GetComponent<Image>() : nullptr;
}

Text* TextOf(GameObject* panel, const char* child) {
    GameObject* g = GetChildObject(panel, child);
    return g ? g->GetComponent<Text>() : nullptr;
}

} // namespace

std::vector<PanelShowUseItem*> PanelShowUseItem::All() {
    std::vector<PanelShowUseItem*> out;
    GameObject* contain = Modules.containMesItems.get();
    if (!contain) return out;
    for (GameObject* child : contain->children()) {
        // An indicator on its way out no longer holds its slot, so a new one may take it in the
        // same frame.
        if (child->destroyPending()) continue;
        if (auto* panel = child->GetComponent<PanelShowUseItem>()) out.push_back(panel);
    }
    return out;
}

PanelShowUseItem* PanelShowUseItem::Find(TypeItems codeItem) {
    // Asked every frame of a jump: walks the panels without listing them.
    GameObject* contain = Modules.containMesItems.get();
    if (!contain) return nullptr;
    for (GameObject* child : contain->children()) {
        if (child->destroyPending()) continue;
        if (auto* panel = child->GetComponent<PanelShowUseItem>(); panel && panel->codeItemNow == codeItem)
            return panel;
    }
    return nullptr;
}

int PanelShowUseItem::ChooseSlot(std::vector<int> used, bool stockInHand) {
    // With head starts or score boosters in stock their buttons hold the left column.
    const int fallback = stockInHand ? 1 : 0;
    // This return also guards used.back() below, which needs at least one element.
    if (used.empty()) return fallback;
    std::sort(used.begin(), used.end());
    // Takes the lowest free slot: {0, 1, 3} without stock gives 2. The bound is two past the
    // highest slot because with stock only odd slots count: for {1}, 0 and 2 are skipped and 3 is
    // the answer. For slots of zero and up, one is therefore always found inside the loop.
    for (int candidate = 0; candidate <= used.back() + 2; ++candidate) {
        if (stockInHand && candidate % 2 == 0) continue;
        if (!std::binary_search(used.begin(), used.end(), candidate)) return candidate;
    }
    return fallback;
}

PanelShowUseItem* PanelShowUseItem::SetPanelShowItem(TypeItems codeItem, const std::string& icon) {
    if (PanelShowUseItem* shown = Find(codeItem)) {
        if (auto* animator = shown->gameObject().GetComponent<Animator>()) {
            // Both triggers are cleared first, so that a close still waiting in the animator does
            // not play after the reopening.
            animator->ResetTrigger("TriOpen");
            animator->ResetTrigger("TriClose");
            animator->SetTrigger("TriOpen");
        }
        // A restart also calls off a close already under way.
        shown->closing_ = false;
        // An earlier RemovePanel(false) may have cleared this; left so, the restarted timer would
        // run out without ending its power-up. The scheduled DestroyPanel has to be cancelled as
        // well, or it would remove the indicator despite its fresh time.
        shown->handleContent = true;
        shown->CancelInvoke("DestroyPanel");
        shown->ResetTime(PowerUpController::GetTimeItemUse(codeItem));
        return shown;
    }

    GameObject* contain = Modules.containMesItems.get();
    Scene* scene = contain ? contain->scene() : nullptr;
    if (!scene) return nullptr;
    std::vector<int> used;
    for (PanelShowUseItem* panel : All()) used.push_back(panel->numberSlot);
    const int slot = ChooseSlot(used, Modules.totalHeadStart > 0 || Modules.totalScoreBooster > 0);
    // Parity picks the column, and with it both the template and the x position.
    const bool left = slot % 2 == 0;
    const GameObject* original =
        left ? Modules.panelShowEatItemsLeft.get() : Modules.panelShowEatItemsRight.get();
    if (!original) return nullptr;

    GameObject* copy = scene->Instantiate(*original, contain);
    copy->transform().SetLocalPosition({left ? kLeftX : kRightX, RowY(slot), 0.0f});
    PanelShowUseItem* panel = copy->GetComponent<PanelShowUseItem>();
    if (!panel) panel = copy->AddComponent<PanelShowUseItem>();
    panel->numberSlot = slot;
    panel->codeItemNow = codeItem;
    // Only the range is stored here; Start draws the actual duration from it.
    panel->timeUseItem = PowerUpController::GetTimeItemUse(codeItem);
    if (Image* image = ImageOf(copy, "Icon")) image->sprite = icon;
    if (Image* bar = ImageOf(copy, "RunTime")) bar->fillAmount = 1.0f;
    // For the hoverboard the label is one less than totalSkis, so 5 reads as 4; other kinds get an
    // empty label.
    if (Text* number = TextOf(copy, "Number"))
        number->text = codeItem == TypeItems::hoverboard ? std::to_string(Modules.totalSkis - 1) : "";
    copy->SetActive(true);
    if (auto* animator = copy->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    return panel;
}

void PanelShowUseItem::Start() {
    DropIntoCell();
    ResetTime(timeUseItem);
    imgProgressBar = ImageOf(&gameObject(), "RunTime");
}

// Used for a new indicator and again after DestroyPanel has lowered numberSlot: the floor then
// lies one row further down and the push sends the body onto it. An indicator without a Body2D
// stays where it is.
void PanelShowUseItem::DropIntoCell() {
    if (auto* body = gameObject().GetComponent<Body2D>()) {
        // The cell's floor stops the fall, so the indicator settles in its row.
        body->hasFloor = true;
        body->floorY = RowY(numberSlot);
        body->AddForce(kDropForce);
    }
}

void PanelShowUseItem::ResetTime(const glm::vec2& newTime) {
    timeUseItem = newTime;
    // The drawn duration is rounded to whole seconds before it becomes a step count, so 9.6 counts
    // as 10.
    const int seconds = static_cast<int>(std::lround(Random::Shared().Range(newTime)));
    totalTime = ModulesState::SecondsToTimePerFrame(seconds);
    runTimeCool = 0;
}

// Nothing is destroyed here. The full count makes the next FixedUpdate take the same closing path
// as a timer that ran out, unless the run is over by then. If the close is already under way, only
// handleContent changes, and the pending DestroyPanel reads the new value.
void PanelShowUseItem::RemovePanel(bool handleContentInput) {
    handleContent = handleContentInput;
    runTimeCool = totalTime;
}

void PanelShowUseItem::FixedUpdate() {
    if (Modules.statusGame == StatusGame::over) {
        // The power-up stays on; the continue or the next run clears it.
        if (Scene* s = scene()) s->Destroy(&gameObject());
        return;
    }
    if (runTimeCool >= totalTime) {
        // The count stays full while the close plays, so without this flag each further step would
        // set the trigger and schedule the removal again.
        if (closing_) return;
        closing_ = true;
        if (Image* bar = imgProgressBar.get()) bar->fillAmount = 0.0f;
        if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriClose");
        // The delay leaves the closing animation time to play; during it SetPanelShowItem can
        // still call the removal off.
        Invoke("DestroyPanel", 0.3f);
        return;
    }
    const bool flight = Modules.useRocket || Modules.useJumper || Modules.useCable;
    const bool flightItem = codeItemNow == TypeItems::jetpack || codeItemNow == TypeItems::hoverbike;
    // The other power-ups hold still while the hero flies or the run is held.
    if (flightItem || (Modules.statusGame == StatusGame::play && !flight)) ++runTimeCool;
    // The bar shows the share that is left: 50 steps of 200 gone gives 0.75. The test for zero
    // avoids a division by zero.
    if (Image* bar = imgProgressBar.get())
        bar->fillAmount = totalTime > 0
                              ? static_cast<float>(totalTime - runTimeCool) / static_cast<float>(totalTime)
                              : 0.0f;
}

void PanelShowUseItem::DestroyPanel() {
    // The game-over step may already have marked this indicator when the scheduled call arrives;
    // going on would end the power-up and shift the column after all.
    if (gameObject().destroyPending()) return;
    if (handleContent) {
        if (PowerUpController* powerUps = PowerUpController::Main()) {
            switch (codeItemNow) {
            case TypeItems::sneaker:
                powerUps->RemovePowerItem();
                break;
            case TypeItems::magnet:
                powerUps->RemoveMagnetItem(true);
                break;
            case TypeItems::xpoint:
                powerUps->RemoveXPointItem();
                break;
            case TypeItems::hoverboard:
                powerUps->RemoveSkisItem(true);
                break;
            default:
                // A flight ends by itself once its indicator is gone: the hero falls.
                break;
            }
        }
    }
    for (PanelShowUseItem* other : All()) {
        // Only higher slots of the same column move. Two slots make one row and keep the parity:
        // when slot 2 goes from {0, 1, 2, 4}, slot 4 becomes 2 while 0 and 1 stay.
        if (other == this || other->numberSlot % 2 != numberSlot % 2 || other->numberSlot <= numberSlot)
            continue;
        other->numberSlot -= 2;
        other->DropIntoCell();
    }
    if (Scene* s = scene()) s->Destroy(&gameObject());
}

} // namespace zarnivo
