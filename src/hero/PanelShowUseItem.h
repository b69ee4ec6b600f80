#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "world/TypeItems.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace zarnivo {

// One on-screen timer of a running power-up, a child of the HUD's indicator container. It
// sits in a grid cell (even slots the left column, odd the right, row = slot / 2), drains
// its bar once per physics step and, when empty, closes and ends its power-up.
class PanelShowUseItem final : public Component {
    ZARNIVO_COMPONENT(PanelShowUseItem)
public:
    // Height of one row of the grid and the columns' x, in the container's pixels: a
    // 240-wide indicator in each column, mirrored about the middle and kept clear of the
    // middle lane, ends just inside the screen's edge at the container's 0.6 scale.
    static constexpr float kRowHeight = 60.0f;
    static constexpr float kLeftX = -380.0f;
    static constexpr float kRightX = 140.0f;

    int numberSlot = 0;
    TypeItems codeItemNow = TypeItems::hoverboard;
    glm::vec2 timeUseItem{0.0f};
    int totalTime = 0;
    int runTimeCool = 0;
    Ref<Image> imgProgressBar;
    bool handleContent = true;

    static void describe(Fields<PanelShowUseItem>& f) {
        f.field("numberSlot", &PanelShowUseItem::numberSlot);
        f.field("codeItemNow", &PanelShowUseItem::codeItemNow);
        f.field("timeUseItem", &PanelShowUseItem::timeUseItem);
        f.field("totalTime", &PanelShowUseItem::totalTime);
        f.field("runTimeCool", &PanelShowUseItem::runTimeCool);
        f.field("imgProgressBar", &PanelShowUseItem::imgProgressBar);
        f.field("handleContent", &PanelShowUseItem::handleContent);
        f.routine("DestroyPanel", &PanelShowUseItem::DestroyPanel);
    }

    // Restarts the countdown with a duration drawn from newTime (seconds, shortest and
    // longest).
    void ResetTime(const glm::vec2& newTime);
    // Ends the indicator at the next physics step; with handleContentInput its power-up
    // ends with it.
    void RemovePanel(bool handleContentInput = true);
    // Ends the power-up (when handled), moves the indicators above it in its column down
    // a row and removes itself.
    void DestroyPanel();

    // Shows the indicator of a power-up that starts, or restarts the one already shown.
    // `icon` is the picture for the child "Icon".
    static PanelShowUseItem* SetPanelShowItem(TypeItems codeItem, const std::string& icon);
    // The live indicators under the HUD's container, in child order.
    static std::vector<PanelShowUseItem*> All();
    static PanelShowUseItem* Find(TypeItems codeItem);
    // The slot a new indicator takes, given the slots in use.
    static int ChooseSlot(std::vector<int> used, bool stockInHand);
    // Sends an indicator's 2D body down into the cell of its slot.
    void DropIntoCell();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    bool closing_ = false; // the close has been started; the removal is on its way
};

} // namespace zarnivo
