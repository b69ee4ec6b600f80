#pragma once

#include "engine/Component.h"
#include "engine/ui/Image.h"

#include <glm/vec4.hpp>

namespace zarnivo {

// Tints the online result panel for a win or a loss. The background and glow "materials"
// are the panel's images; their colour is the main colour.
class ColorBGWinLose final : public Component {
    ZARNIVO_COMPONENT(ColorBGWinLose)
public:
    Ref<Image> matBackground;
    Ref<Image> matGlow;
    glm::vec4 winBackground{1.0f};
    glm::vec4 loseBackground{1.0f};
    glm::vec4 winGlow{1.0f};
    glm::vec4 loseGlow{1.0f};

    static void describe(Fields<ColorBGWinLose>& f) {
        f.field("matBackground", &ColorBGWinLose::matBackground);
        f.field("matGlow", &ColorBGWinLose::matGlow);
        f.field("winBackground", &ColorBGWinLose::winBackground);
        f.field("loseBackground", &ColorBGWinLose::loseBackground);
        f.field("winGlow", &ColorBGWinLose::winGlow);
        f.field("loseGlow", &ColorBGWinLose::loseGlow);
    }

    void SetColor(bool winStatus);
};

} // namespace zarnivo
