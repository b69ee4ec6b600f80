#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace zarnivo {

// A one-off effect: at start it plays its sound (one of `listSound` at random when the
// list has any) and, unless `timeMore` is negative, removes its object once the particle
// system has run its course plus `timeMore` seconds.
class DestroyParticle final : public Component {
    ZARNIVO_COMPONENT(DestroyParticle)
public:
    std::string sound;
    std::vector<std::string> listSound;
    float timeMore = 0.0f;

    static void describe(Fields<DestroyParticle>& f) {
        f.field("sound", &DestroyParticle::sound);
        f.field("listSound", &DestroyParticle::listSound);
        f.field("timeMore", &DestroyParticle::timeMore);
        f.routine("DestroyMe", &DestroyParticle::DestroyMe);
    }

    void DestroyMe();

protected:
    void Start() override;
};

} // namespace zarnivo
