#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>

namespace zarnivo {

// Counts a number label up to a score over `timeEffect` physics steps while the label
// swells and turns `colorEffect` and then shrinks back; the count runs on a little past
// the score during the shrinking half and settles on the score itself.
class EffectUpScore final : public Component {
    ZARNIVO_COMPONENT(EffectUpScore)
public:
    int timeEffect = 10;
    int timeHalfEffect = 5;
    glm::vec4 colorEffect{1.0f, 0.92f, 0.016f, 1.0f};
    int addSizeFont = 5;
    glm::vec4 oldColor{1.0f};
    float oldSize = 20.0f;
    float stepScore = 0.0f;
    glm::vec4 stepColor{0.0f};
    float stepSize = 0.0f;
    bool runUp = true;
    float scoreNew = 0.0f;
    float scoreRun = 0.0f;
    int runTime = 0;
    bool mesEffect = false;

    static void describe(Fields<EffectUpScore>& f) {
        f.field("timeEffect", &EffectUpScore::timeEffect);
        f.field("timeHalfEffect", &EffectUpScore::timeHalfEffect);
        f.field("colorEffect", &EffectUpScore::colorEffect);
        f.field("addSizeFont", &EffectUpScore::addSizeFont);
        f.field("oldColor", &EffectUpScore::oldColor);
        f.field("oldSize", &EffectUpScore::oldSize);
        f.field("stepScore", &EffectUpScore::stepScore);
        f.field("stepColor", &EffectUpScore::stepColor);
        f.field("stepSize", &EffectUpScore::stepSize);
        f.field("runUp", &EffectUpScore::runUp);
        f.field("scoreNew", &EffectUpScore::scoreNew);
        f.field("scoreRun", &EffectUpScore::scoreRun);
        f.field("runTime", &EffectUpScore::runTime);
        f.field("mesEffect", &EffectUpScore::mesEffect);
    }

    void StartEffect(float score);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    // Takes the label's own colour and size once, before any effect changes them, whether
    // the engine's start or the first count-up comes first.
    void TakeLabel();
    bool tookLabel_ = false;
};

} // namespace zarnivo
