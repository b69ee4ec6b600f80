#pragma once

#include "engine/Component.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec4.hpp>
#include <string>

namespace zarnivo {

// How a filled picture shows part of itself.
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <> struct EnumNames<FillMethod> {
    static const EnumInfo& Get() {
        static const EnumInfo info{{"Horizontal", "Vertical", "Radial360"}};
        return info;
    }
};

// A picture of the interface: `sprite` names the picture resource; `fillAmount` (0..1)
// shows part of it, for bars and timers. A `picture` set at run time (a downloaded avatar,
// a live view) is shown whole in place of the sprite.
//
// Horizontal fills grow from the left (`fillOrigin` 0) or the right (1), vertical ones
// from the bottom (0) or the top (1); radial ones sweep from the top, clockwise unless
// `fillClockwise` is off. A whole picture is simply a fill of 1.
class Image final : public Component {
    ZARNIVO_COMPONENT(Image)
public:
    std::string sprite;
    glm::vec4 color{1.0f};
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool raycastTarget = true;
    PictureRef picture;

    static void describe(Fields<Image>& f) {
        f.field("sprite", &Image::sprite);
        f.field("color", &Image::color);
        f.field("fillAmount", &Image::fillAmount);
        f.field("fillMethod", &Image::fillMethod);
        f.field("fillOrigin", &Image::fillOrigin);
        f.field("fillClockwise", &Image::fillClockwise);
        f.field("raycastTarget", &Image::raycastTarget);
    }

    // fillAmount held to 0..1.
    float visibleFill() const;
    // The part of `full` a horizontal or vertical fill shows (all of it for a radial one).
    UiRect FilledRect(const UiRect& full) const;
    // The angle a radial fill sweeps, in degrees (360 for the other methods).
    float FilledAngle() const;
};

} // namespace zarnivo
