#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "world/TypeItems.h"

#include <string>

namespace zarnivo {

// Descriptor of every pickup: decides at each pass of its tile whether it shows (or its
// alternative does), keeps a coin's visible parts hidden until the hero is near, spins
// the model of mission and challenge tokens and switches itself off once behind the hero.
class ItemInformation final : public Component {
    ZARNIVO_COMPONENT(ItemInformation)
public:
    TypeItems typeItem = TypeItems::coin;
    int percentShow = 100;
    Ref<GameObject> objectOther;
    Ref<GameObject> pointFllow;
    Ref<GameObject> meshShow;
    float speedRotate = 50.0f;
    bool heightItem = false;
    std::string valueText;
    int indexText = -1;
    bool checkShowItems = false;
    bool startNow = false;

    static void describe(Fields<ItemInformation>& f) {
        f.field("typeItem", &ItemInformation::typeItem);
        f.field("percentShow", &ItemInformation::percentShow);
        f.field("objectOther", &ItemInformation::objectOther);
        f.field("pointFllow", &ItemInformation::pointFllow);
        f.field("meshShow", &ItemInformation::meshShow);
        f.field("speedRotate", &ItemInformation::speedRotate);
        f.field("heightItem", &ItemInformation::heightItem);
        f.field("valueText", &ItemInformation::valueText);
        f.field("indexText", &ItemInformation::indexText);
        f.field("checkShowItems", &ItemInformation::checkShowItems);
        f.field("startNow", &ItemInformation::startNow);
        f.routine("CallStart", &ItemInformation::CallStart);
        f.routine("ResetItem", &ItemInformation::ResetItem);
        f.routine("UpdateShowItems", &ItemInformation::UpdateShowItems);
    }

    // Sets the pickup up for a new pass of its tile.
    void CallStart();
    // Marks the pickup not live and turns its model back to rest.
    void ResetItem();
    // Shows a hidden coin's visible parts once the hero is close enough.
    void UpdateShowItems();

    // Brings up the alternative of a pickup or obstacle that did not show: an obstacle
    // or pickup sets itself up, a plain group switches on and sets up each of its children.
    static void StartObjectOther(GameObject& other);

    // While a play-through is being set up (not yet running) the stretch within
    // `rangeTakeOff` ahead of the hero stays clear of new pickups and obstacles.
    static bool KeepClearAtStart(float nearZ);

protected:
    void FixedUpdate() override;

private:
    // The checks that switch the pickup off before its chance is drawn.
    bool MayShow() const;
    void SetChildrenActive(bool value);
    bool PulledByMagnet() const;
    // Puts a fresh copy of a goal's model on the token in place of the old one.
    void WearModel(const GameObject& model);
};

} // namespace zarnivo
