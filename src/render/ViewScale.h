#pragma once

namespace zarnivo {

// How large the 3D view is drawn, as a share of the screen's width and height, following
// what the frames cost: when the view takes longer than its budget (or the whole frame
// misses the game's own frame rate) the share drops at once, by as much as the overrun
// asks; when there is ample room for a while it climbs back a step at a time. The
// interface is always drawn at the screen's full size.
class ViewScale {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.05f;
    // What the 3D view may cost so the whole frame keeps 90 a second on a two-core software
    // renderer, with the interface, the copy to the screen and the game's logic after it.
    static constexpr double kViewBudget = 0.0055;
    // A frame longer than this missed the game's 60 a second.
    static constexpr double kLateFrame = 1.0 / 55.0;
    // Frames of ample room before a step back up.
    static constexpr int kCalmFrames = 30;

    float share() const { return share_; }
    // One frame: the seconds the view took (0 when not known) and since the last frame began.
    void Frame(double viewSeconds, double frameSeconds);

private:
    float share_ = 1.0f;
    double average_ = 0.0;
    int calm_ = 0;
};

} // namespace zarnivo
