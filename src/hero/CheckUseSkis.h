#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace zarnivo {

// On a hero model: shows the board stowed on his back while he has boards in stock and is
// not riding one.
class CheckUseSkis final : public Component {
    ZARNIVO_COMPONENT(CheckUseSkis)
public:
    Ref<GameObject> boneControllSkis;
    Ref<GameObject> meshShowSkis;

    static void describe(Fields<CheckUseSkis>& f) {
        f.field("boneControllSkis", &CheckUseSkis::boneControllSkis);
        f.field("meshShowSkis", &CheckUseSkis::meshShowSkis);
    }

protected:
    void FixedUpdate() override;
};

} // namespace zarnivo
