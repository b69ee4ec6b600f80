// The run's power-up timers, as the shipped main scene lays them out: big enough to read
// on a phone, inside the view, and off the middle lane the hero runs in.

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hero/PanelShowUseItem.h"
#include "ui/MainScreenFixture.h"

namespace zarnivo::main_screen_test {
namespace {

TEST_F(PageMainGameTest, PowerUpTimersAreReadableOnScreenAndOffTheMiddleLane) {
    Build();
    StartRun();
    // No head starts or boosters in stock: the first two timers take both columns.
    Modules.totalHeadStart = 0;
    Modules.totalScoreBooster = 0;
    ASSERT_NE(PanelShowUseItem::SetPanelShowItem(TypeItems::magnet, "icon-magnet"), nullptr);
    ASSERT_NE(PanelShowUseItem::SetPanelShowItem(TypeItems::sneaker, "icon-sneaker"), nullptr);
    Seconds(1.0f); // they open and drop into their cells

    const std::vector<PanelShowUseItem*> timers = PanelShowUseItem::All();
    ASSERT_EQ(timers.size(), 2u);
    for (PanelShowUseItem* timer : timers) {
        SCOPED_TRACE(testing::Message() << "slot " << timer->numberSlot);
        const auto* rt = timer->gameObject().GetComponent<RectTransform>();
        const Canvas* canvas = rt->canvas();
        ASSERT_NE(canvas, nullptr);
        const UiRect r = rt->rect(), view = canvas->viewRect();
        EXPECT_GE(r.min.x, view.min.x);
        EXPECT_LE(r.max.x, view.max.x);
        EXPECT_GE(r.min.y, view.min.y);
        // A pill of a few canvas pixels reads as a smear on a phone.
        EXPECT_GE(r.size().y, 30.0f);
        EXPECT_GE(r.size().x, 120.0f);
        // The middle fifth of the view is the hero's lane.
        const float middle = view.center().x, lane = view.size().x * 0.1f;
        EXPECT_TRUE(r.max.x <= middle - lane || r.min.x >= middle + lane) << r.min.x << ".." << r.max.x;
    }
}

} // namespace
} // namespace zarnivo::main_screen_test
