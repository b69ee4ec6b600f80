#pragma once

#include "engine/Component.h"
#include "engine/graphics/MeshRenderer.h"

#include <glm/vec2.hpp>

namespace zarnivo {

// Signal lights on a fence that change colour at random intervals: red, green, then yellow
// when there is one, and back to red.
//
// A light "material" is a mesh renderer kept as a template; showing it copies its colour,
// glow and picture onto this object's renderer.
class ChangeLightFence final : public Component {
    ZARNIVO_COMPONENT(ChangeLightFence)
public:
    Ref<MeshRenderer> lightRed;
    Ref<MeshRenderer> lightGreen;
    Ref<MeshRenderer> lightYellow; // may be empty: then only red and green
    glm::vec2 timeChange{5.0f, 10.0f};
    bool lightRedNow = true;
    bool lightYellowNow = false;
    Ref<MeshRenderer> myMesh;

    static void describe(Fields<ChangeLightFence>& f) {
        f.field("lightRed", &ChangeLightFence::lightRed);
        f.field("lightGreen", &ChangeLightFence::lightGreen);
        f.field("lightYellow", &ChangeLightFence::lightYellow);
        f.field("timeChange", &ChangeLightFence::timeChange);
        f.field("lightRedNow", &ChangeLightFence::lightRedNow);
        f.field("lightYellowNow", &ChangeLightFence::lightYellowNow);
        f.routine("UpdateNewLight", &ChangeLightFence::UpdateNewLight);
    }

    // Shows the next colour and schedules the change after it.
    void UpdateNewLight();

protected:
    void Start() override;

private:
    void Show(const Ref<MeshRenderer>& light);
};

} // namespace zarnivo
