#pragma once

#include "render/ui/IconPainter.h"

#include <functional>
#include <string>
#include <vector>

namespace zarnivo {

// The pictures the game's icons show — coin, key, power-ups, menu symbols — each painted
// in its own colours into the whole design box. Icons use them as they are; buttons put
// them, smaller, on a coloured plate.
class IconMotifs {
public:
    struct Motif {
        std::string name;
        std::function<void(IconPainter&)> paint;
        glm::vec4 plate; // the colour of a button that carries it
    };

    static const std::vector<Motif>& All();
    // The thick dark outline every motif shares.
    static glm::vec4 Ink();
    // A shape with a soft shadow, a top-lit gradient of `base` and a dark outline.
    static void Glossy(IconPainter& p, const IconPainter::Shape& s, const glm::vec4& base,
                       float outline = 3.5f);
    // The shape turned about `centre` by `degrees` (clockwise on the picture).
    static IconPainter::Shape Rotate(const IconPainter::Shape& s, const glm::vec2& centre, float degrees);
};

} // namespace zarnivo
