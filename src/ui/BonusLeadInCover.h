#pragma once

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zarnivo {

// Covers the screen while the bonus road is laid ahead of the hero: it comes up with the
// flash when the hero takes the bonus road and stays until the road stands ready, then fades out onto
// the finished road, so the player never looks at an empty sky while tiles arrive. It lies
// under the bonus flash, which fades out onto it. It only looks at the run.
class BonusLeadInCover final : public Component {
    ZARNIVO_COMPONENT(BonusLeadInCover)
public:
    float timeFadeIn = 0.35f; // as fast as the flash over it
    float timeFadeOut = 0.5f;
    Ref<Text> textTitle; // "BONUS ROAD" in the player's language while the cover is up

    static void describe(Fields<BonusLeadInCover>& f) {
        f.field("textTitle", &BonusLeadInCover::textTitle);
        f.field("timeFadeIn", &BonusLeadInCover::timeFadeIn);
        f.field("timeFadeOut", &BonusLeadInCover::timeFadeOut);
    }

protected:
    void LateUpdate() override;

private:
    // From the hero taking the bonus road (the bonus switching on) until the road is laid or
    // the run leaves the bonus effect; leaving the road later is no new lead-in.
    bool laying_ = false;
    bool bonusWas_ = false;
};

} // namespace zarnivo
