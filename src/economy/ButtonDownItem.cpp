/*
 * Animates one row of a list by adding a fixed height on each physics step. ButtonDown or
 * StartClose sets the direction and raises `mesRun`, FixedUpdate moves the layout while it is up,
 * and Finish settles the final height and state. Presses during a move are ignored, so the
 * direction can't flip midway.
 */
#include "economy/ButtonDownItem.h"

#include "core/Modules.h"
#include "engine/input/Input.h"

namespace zarnivo {

// With the default fields, (160 - 80) / 10 gives 8 units a step.
void ButtonDownItem::Start() {
    // No steps means the row snaps open or shut on the next physics step.
    stepRun = timeRun > 0 ? (maxHeightItem - minHeightItem) / static_cast<float>(timeRun) : 0.0f;
    if (const ScrollRect* scroll = myScrollrect.get()) {
        originElas = scroll->elasticity;
        originDeceler = scroll->decelerationRate;
    }
}

void ButtonDownItem::StartClose() {
    if (!statusOpen || mesRun) return;
    runTime = 0;
    typeRun = -1;
    mesRun = true;
}

void ButtonDownItem::ButtonDown() {
    if (mesRun) return;
    if (statusOpen) {
        StartClose();
        return;
    }
    runTime = 0;
    typeRun = 1;
    mesRun = true;
    if (ScrollRect* scroll = myScrollrect.get()) {
        scroll->elasticity = 0.0f;
        scroll->decelerationRate = 0.0f;
    }
    const float screenHeight = Input::ScreenSize().y;
    // The touch is scaled to the reference height before comparing: with 800 there and a 1600
    // pixel screen, a touch at 300 counts as 150.
    pullUp =
        screenHeight > 0.0f && Input::touchPosition().y * Modules.KTCScenes.y / screenHeight < pointWorld;
    GameObject* list = listItems.get();
    if (!list) return;
    for (GameObject* entry : list->children()) {
        GameObject* elements = entry->Find("AllElements");
        GameObject* button = elements ? elements->Find("ButDown") : nullptr;
        auto* row = button ? button->GetComponent<ButtonDownItem>() : nullptr;
        if (row && row != this) row->StartClose();
    }
}

void ButtonDownItem::FixedUpdate() {
    if (!mesRun) return;
    if (runTime >= timeRun) {
        Finish();
        return;
    }
    ++runTime;
    const float step = static_cast<float>(typeRun) * stepRun;
    if (LayoutElement* layout = layoutEdit.get()) layout->preferredHeight += step;
    if (typeRun > 0 && pullUp)
        if (RectTransform* content = objParent.get()) content->anchoredPosition.y += stepRun;
}

// Setting the exact end height removes any rounding gathered by the steps.
void ButtonDownItem::Finish() {
    mesRun = false;
    statusOpen = typeRun > 0;
    if (LayoutElement* layout = layoutEdit.get())
        layout->preferredHeight = statusOpen ? maxHeightItem : minHeightItem;
    // A closing row leaves the scroll settings alone, since another row may be opening and need
    // them at zero.
    if (!statusOpen) return;
    if (ScrollRect* scroll = myScrollrect.get()) {
        scroll->elasticity = originElas;
        scroll->decelerationRate = originDeceler;
    }
}

} // namespace zarnivo
