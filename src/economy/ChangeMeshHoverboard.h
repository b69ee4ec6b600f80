#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace zarnivo {

class GameObject;

// One hoverboard's look: the prefab holding its parts (deck, trucks, fins, glow strip)
// and a finish that tints every part (white leaves the modelled colours).
struct SetupMeshHoverboard {
    std::string id;
    std::string mesh;
    glm::vec4 material{1.0f};

    static void describe(RecordFields<SetupMeshHoverboard>& f) {
        f.field("id", &SetupMeshHoverboard::id);
        f.field("mesh", &SetupMeshHoverboard::mesh);
        f.field("material", &SetupMeshHoverboard::material);
    }
};

// Sits on a child of a board model and, each time it is switched on, dresses that board
// in the look of the hoverboard in use, so every board the player sees is the one chosen.
// A board keeps its look when no record has the chosen code or its parts are missing.
class ChangeMeshHoverboard final : public Component {
    ZARNIVO_COMPONENT(ChangeMeshHoverboard)
public:
    // The board's visible parts hang under a child of this name.
    static constexpr const char* kMeshName = "Mesh";

    std::vector<SetupMeshHoverboard> listHoverboard;

    static void describe(Fields<ChangeMeshHoverboard>& f) {
        f.field("listHoverboard", &ChangeMeshHoverboard::listHoverboard);
    }

protected:
    void OnEnable() override;

private:
    void ApplyLook(GameObject& board, const SetupMeshHoverboard& look);
};

} // namespace zarnivo
