#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace zarnivo {

// On a hoverboard model: the sparks where the board scrapes a wall.
class PlaySparksSkis final : public Component {
    ZARNIVO_COMPONENT(PlaySparksSkis)
public:
    Ref<GameObject> parLeft;
    Ref<GameObject> parRight;

    static void describe(Fields<PlaySparksSkis>& f) {
        f.field("parLeft", &PlaySparksSkis::parLeft);
        f.field("parRight", &PlaySparksSkis::parRight);
    }

    // Starts the sparks of one side over from the beginning.
    void PlayParticle(bool leftSide);
};

} // namespace zarnivo
