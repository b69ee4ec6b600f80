#pragma once

#include "engine/Component.h"

namespace zarnivo {

// Lets an animation hide the object it plays on, by an event at its end.
class DisableMe final : public Component {
    ZARNIVO_COMPONENT(DisableMe)
public:
    static void describe(Fields<DisableMe>& f) { f.routine("DisableObjects", &DisableMe::DisableObjects); }

    void DisableObjects();
};

} // namespace zarnivo
