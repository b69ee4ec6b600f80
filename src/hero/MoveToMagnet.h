#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace zarnivo {

// Carries a coin to a magnet, one step of speedMove per physics step, and collects it
// there. While it flies the coin is loose from its tile and its volume is off, so the
// hero's own pickup handling leaves it alone.
class MoveToMagnet final : public Component {
    ZARNIVO_COMPONENT(MoveToMagnet)
public:
    Ref<GameObject> myMagnet;
    float speedMove = 0.1f;
    float radiusEnd = 0.1f;
    Ref<GameObject> oldParent;

    static void describe(Fields<MoveToMagnet>& f) {
        f.field("myMagnet", &MoveToMagnet::myMagnet);
        f.field("speedMove", &MoveToMagnet::speedMove);
        f.field("radiusEnd", &MoveToMagnet::radiusEnd);
        f.field("oldParent", &MoveToMagnet::oldParent);
    }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    // Back on its tile, switched off and ready for the tile's next pass.
    void Release();
    bool released_ = false;
};

} // namespace zarnivo
