#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>
#include <string>

namespace zarnivo {

// What the renderer draws for an object: one of the built-in shapes ("box", "wedge",
// "cylinder", "sphere", "quad", "plane") in the object's transform, tinted by `color`,
// glowing by `emission`, optionally textured by the picture `texture` names.
class MeshRenderer final : public Component {
    ZARNIVO_COMPONENT(MeshRenderer)
public:
    std::string mesh = "box";
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};
    std::string texture;
    bool castShadow = true;

    static void describe(Fields<MeshRenderer>& f) {
        f.field("mesh", &MeshRenderer::mesh);
        f.field("color", &MeshRenderer::color);
        f.field("emission", &MeshRenderer::emission);
        f.field("texture", &MeshRenderer::texture);
        f.field("castShadow", &MeshRenderer::castShadow);
    }
};

} // namespace zarnivo
