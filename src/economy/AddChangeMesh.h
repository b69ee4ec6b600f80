#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zarnivo {

class GameObject;

// Gives a board model its look switcher: when it starts, a copy of `objectCheck` (an
// object carrying a ChangeMeshHoverboard) becomes a child of this object.
class AddChangeMesh final : public Component {
    ZARNIVO_COMPONENT(AddChangeMesh)
public:
    Ref<GameObject> objectCheck;

    static void describe(Fields<AddChangeMesh>& f) { f.field("objectCheck", &AddChangeMesh::objectCheck); }

protected:
    void Start() override;
};

} // namespace zarnivo
