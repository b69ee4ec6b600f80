#include "render/ViewScale.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {

void ViewScale::Frame(double viewSeconds, double frameSeconds) {
    if (viewSeconds > 0.0) average_ = average_ > 0.0 ? average_ * 0.8 + viewSeconds * 0.2 : viewSeconds;
    const bool lateView = average_ > kViewBudget * 1.1;
    const bool lateFrame = frameSeconds > kLateFrame;
    if (lateView || lateFrame) {
        // The view's pixels cost about the square of the share.
        const double want = lateView ? std::sqrt(kViewBudget / average_) : 0.9;
        const float next = share_ * static_cast<float>(std::clamp(want, 0.8, 0.97));
        share_ = std::max(kLowest, std::floor(next / 0.025f) * 0.025f);
        // The cost seen so far was at the old size.
        if (lateView) average_ = kViewBudget;
        calm_ = 0;
        return;
    }
    if (average_ < kViewBudget * 0.6) {
        if (++calm_ >= kCalmFrames) {
            share_ = std::min(1.0f, share_ + kStep);
            calm_ = 0;
        }
    } else {
        calm_ = 0;
    }
}

} // namespace zarnivo
