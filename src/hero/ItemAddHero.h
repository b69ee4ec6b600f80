#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace zarnivo {

// Where a carried item sits on one body rig: the bone it hangs from and its place, turn
// (Euler degrees) and scale factors relative to that bone.
struct SetupItemBody {
    std::string codeBody;
    std::string nameBoneAdd;
    glm::vec3 localPoint{0.0f};
    glm::vec3 localAngle{0.0f};
    glm::vec3 localScale{1.0f};

    static void describe(RecordFields<SetupItemBody>& f) {
        f.field("codeBody", &SetupItemBody::codeBody);
        f.field("nameBoneAdd", &SetupItemBody::nameBoneAdd);
        f.field("localPoint", &SetupItemBody::localPoint);
        f.field("localAngle", &SetupItemBody::localAngle);
        f.field("localScale", &SetupItemBody::localScale);
    }
};

// On a carried-item template (hoverboard, sneakers, magnet, jetpack, hoverbike): one
// fastening record per body rig the item fits.
class ItemAddHero final : public Component {
    ZARNIVO_COMPONENT(ItemAddHero)
public:
    std::vector<SetupItemBody> setupItem;

    // The first record for that rig, or null.
    const SetupItemBody* FindSetup(const std::string& codeBody) const;

    static void describe(Fields<ItemAddHero>& f) { f.field("setupItem", &ItemAddHero::setupItem); }
};

// Carried items: fastens a copy of the item template to the hero's bone for its body rig,
// named `name` (null when the template has no record for the rig or the hero no such
// bone); removes the hero's descendant of that name.
GameObject* SetModelUseItem(GameObject* hero, const std::string& codeBody, const GameObject* itemTemplate,
                            const std::string& name, bool autoScale = true);
void RemoveModelUseItem(GameObject* hero, const std::string& name);

} // namespace zarnivo
