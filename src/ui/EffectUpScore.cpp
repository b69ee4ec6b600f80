/*
 * Runs a label's count-up in fixed steps. StartEffect works out the increments and raises
 * `mesEffect`; FixedUpdate then applies them in a rising and a falling half until it clears the
 * flag. The label's original look, taken once, is what the ending restores.
 */
#include "ui/EffectUpScore.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace zarnivo {
namespace {

std::string Rounded(float value) {
    return std::to_string(std::lround(value));
}

} // namespace

void EffectUpScore::Start() {
    TakeLabel();
}

void EffectUpScore::TakeLabel() {
    if (tookLabel_) return;
    tookLabel_ = true;
    // Integer halving: 10 gives 5, while 1 gives 0 and so no swelling.
    timeHalfEffect = timeEffect / 2;
    if (const Text* text = gameObject().GetComponent<Text>()) {
        oldColor = text->color;
        oldSize = static_cast<float>(text->fontSize);
    }
}

void EffectUpScore::StartEffect(float score) {
    TakeLabel();
    // A count of no steps (or one, with no half to swell in) would divide by zero: it
    // then takes one step, and the label keeps its colour and size.
    const float steps = static_cast<float>(timeEffect >= 1 ? timeEffect : 1);
    const float half = static_cast<float>(timeHalfEffect);
    scoreNew = score;
    stepScore = score / steps;
    stepColor = timeHalfEffect >= 1 ? (colorEffect - oldColor) / half : glm::vec4(0.0f);
    stepSize = timeHalfEffect >= 1 ? static_cast<float>(addSizeFont) / half : 0.0f;
    scoreRun = 0.0f;
    runTime = 0;
    runUp = true;
    mesEffect = true;
}

void EffectUpScore::FixedUpdate() {
    if (!mesEffect) return;
    Text* text = gameObject().GetComponent<Text>();
    // With `timeEffect` 10 and a score of 100, the label reads 50 after the swell, 60 on the
    // turning step and 110 after the shrink; the twelfth step sets 100.
    scoreRun += stepScore;
    if (text) text->text = Rounded(scoreRun);
    if (runTime < timeHalfEffect) {
        ++runTime;
        if (!text) return;
        const float sign = runUp ? 1.0f : -1.0f;
        text->color += sign * stepColor;
        text->fontSize = static_cast<int>(std::lround(static_cast<float>(text->fontSize) + sign * stepSize));
        return;
    }
    if (runUp) {
        runUp = false;
        runTime = 0;
        return;
    }
    mesEffect = false;
    if (text) {
        // Writing the stored values back removes the overrun and the rounding left by the steps.
        text->text = Rounded(scoreNew);
        text->color = oldColor;
        text->fontSize = static_cast<int>(std::lround(oldSize));
    }
}

} // namespace zarnivo
