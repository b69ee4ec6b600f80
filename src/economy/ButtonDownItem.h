#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"

namespace zarnivo {

// A row of a shop list that opens to show its note and closes again, growing or shrinking
// its layout height over `timeRun` physics steps. Opening a row closes the others of the
// list; while a row opens the list stops springing and gliding, and a row pressed low on
// the screen (below `pointWorld` in reference pixels) pulls the list up with it.
class ButtonDownItem final : public Component {
    ZARNIVO_COMPONENT(ButtonDownItem)
public:
    Ref<GameObject> listItems;
    float minHeightItem = 80.0f;
    float maxHeightItem = 160.0f;
    int timeRun = 10;
    bool statusOpen = false;
    Ref<RectTransform> objParent;
    Ref<ScrollRect> myScrollrect;
    float pointWorld = -1.0f;
    float originElas = 0.0f;
    float originDeceler = 0.0f;
    Ref<LayoutElement> layoutEdit;
    float stepRun = 0.0f;
    bool mesRun = false;
    int runTime = 0;
    int typeRun = 1;
    bool pullUp = false;

    static void describe(Fields<ButtonDownItem>& f) {
        f.field("listItems", &ButtonDownItem::listItems);
        f.field("minHeightItem", &ButtonDownItem::minHeightItem);
        f.field("maxHeightItem", &ButtonDownItem::maxHeightItem);
        f.field("timeRun", &ButtonDownItem::timeRun);
        f.field("statusOpen", &ButtonDownItem::statusOpen);
        f.field("objParent", &ButtonDownItem::objParent);
        f.field("myScrollrect", &ButtonDownItem::myScrollrect);
        f.field("pointWorld", &ButtonDownItem::pointWorld);
        f.field("layoutEdit", &ButtonDownItem::layoutEdit);
        f.routine("ButtonClick", &ButtonDownItem::ButtonClick);
        f.routine("ButtonDown", &ButtonDownItem::ButtonDown);
    }

    void ButtonClick() { ButtonDown(); }
    void ButtonDown();
    // Starts closing an open row that is not moving.
    void StartClose();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Finish();
};

} // namespace zarnivo
