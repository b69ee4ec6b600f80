/*
 * Calls one named routine across a scene in two passes: collect references from the active object
 * tree, then call those that still resolve.
 */
#include "app/ApplicationResume.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

#include <vector>

namespace zarnivo {

namespace {
constexpr const char* kRoutine = "OnApplicationResume";

// Parents come before their children; an inactive object ends the descent, so its whole subtree is
// skipped.
void Collect(GameObject& object, std::vector<Ref<Component>>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (component->enabled() && component->type().FindRoutine(kRoutine)) out.emplace_back(component.get());
    for (GameObject* child : object.children()) Collect(*child, out);
}
} // namespace

void SendApplicationResume(Scene& scene) {
    // Gathered first: a handler may make or destroy objects.
    std::vector<Ref<Component>> handlers;
    for (GameObject* root : scene.roots()) Collect(*root, handlers);
    // A reference that has become null is skipped; enabled and active states are not checked again
    // here.
    for (const Ref<Component>& handler : handlers)
        if (Component* component = handler.get()) component->CallRoutine(kRoutine);
}

} // namespace zarnivo
