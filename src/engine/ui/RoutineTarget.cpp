#include "engine/ui/RoutineTarget.h"

#include "engine/GameObject.h"

namespace zarnivo {

bool RoutineTarget::Call(GameObject* target, const std::string& routine) {
    if (!target || routine.empty()) return false;
    // By index: the routine may add components to the object.
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (!c->type().FindRoutine(routine)) continue;
        return c->CallRoutine(routine);
    }
    return false;
}

} // namespace zarnivo
