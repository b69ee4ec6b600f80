#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {

float Image::visibleFill() const {
    // A NaN from a timer divided by a zero length shows nothing rather than garbage.
    if (!(fillAmount > 0.0f)) return 0.0f;
    return std::min(fillAmount, 1.0f);
}

UiRect Image::FilledRect(const UiRect& full) const {
    if (fillMethod == FillMethod::Radial360) return full;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float length = full.size()[axis] * visibleFill();
    UiRect r = full;
    if (fillOrigin == 0)
        r.max[axis] = full.min[axis] + length;
    else
        r.min[axis] = full.max[axis] - length;
    return r;
}

float Image::FilledAngle() const {
    if (fillMethod != FillMethod::Radial360) return 360.0f;
    return 360.0f * visibleFill();
}

} // namespace zarnivo
