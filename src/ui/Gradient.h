#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace zarnivo {

// Colours an interface label from `EndColor` at the bottom (or left) to `StartColor` at
// the top (or right) each time the label's mesh is built. Colours are 8-bit channels
// (0 … 255) kept as floats.
class Gradient final : public Component {
    ZARNIVO_COMPONENT(Gradient)
public:
    enum class Type { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0.0f;
    glm::vec4 StartColor{255.0f, 255.0f, 255.0f, 255.0f};
    glm::vec4 EndColor{0.0f, 0.0f, 0.0f, 255.0f};

    static void describe(Fields<Gradient>& f);

    // Recolours the label's vertices (one colour per position) while the effect is active.
    void ModifyMesh(const std::vector<glm::vec3>& positions, std::vector<glm::vec4>& colors) const;
};

template <> struct EnumNames<Gradient::Type> {
    static const EnumInfo& Get() {
        static const EnumInfo info{{"Vertical", "Horizontal"}};
        return info;
    }
};

inline void Gradient::describe(Fields<Gradient>& f) {
    f.field("GradientType", &Gradient::GradientType);
    f.field("Offset", &Gradient::Offset);
    f.field("StartColor", &Gradient::StartColor);
    f.field("EndColor", &Gradient::EndColor);
}

} // namespace zarnivo
