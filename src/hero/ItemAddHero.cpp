#include "hero/ItemAddHero.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace zarnivo {
namespace {

// Depth-first by name like GetChildObject, but blind to objects already on their way out:
// an item removed and fastened again in the same frame (the hero page swapping boards) must
// find the new copy, not the one that is destroyed at the end of the frame.
GameObject* FindLiveDescendant(GameObject* root, const std::string& name) {
    for (GameObject* child : root->children()) {
        if (child->destroyPending()) continue;
        if (child->name == name) return child;
        if (GameObject* found = FindLiveDescendant(child, name)) return found;
    }
    return nullptr;
}

} // namespace

GameObject* SetModelUseItem(GameObject* hero, const std::string& codeBody, const GameObject* itemTemplate,
                            const std::string& name, bool autoScale) {
    if (!hero || !itemTemplate || !hero->scene()) return nullptr;
    const ItemAddHero* item = itemTemplate->GetComponent<ItemAddHero>();
    if (!item) return nullptr;
    const SetupItemBody* setup = item->FindSetup(codeBody);
    if (!setup) return nullptr;
    GameObject* bone = FindLiveDescendant(hero, setup->nameBoneAdd);
    if (!bone) return nullptr;

    // Copied straight under the bone, so the item follows the hero's own scale (a preview
    // shrunk on a page carries a shrunk board).
    GameObject* model = hero->scene()->Instantiate(*itemTemplate, bone);
    model->name = name;
    model->transform().SetLocalPosition(setup->localPoint);
    model->transform().SetLocalEulerAngles(setup->localAngle);
    if (autoScale) model->transform().SetLocalScale(model->transform().localScale() * setup->localScale);
    return model;
}

void RemoveModelUseItem(GameObject* hero, const std::string& name) {
    if (!hero || !hero->scene()) return;
    if (GameObject* model = FindLiveDescendant(hero, name)) hero->scene()->Destroy(model);
}

const SetupItemBody* ItemAddHero::FindSetup(const std::string& codeBody) const {
    for (const SetupItemBody& setup : setupItem)
        if (setup.codeBody == codeBody) return &setup;
    return nullptr;
}

} // namespace zarnivo
