#pragma once

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace zarnivo {

// Sizes a label's background to its text: every frame the background is `widthStart`
// plus `widthPerUnit` per character wide, and the label (on this object) keeps the margin
// it had inside the background at start.
class AutoScaleUILabel final : public Component {
    ZARNIVO_COMPONENT(AutoScaleUILabel)
public:
    float widthStart = 0.0f;
    float widthPerUnit = 0.0f;
    Ref<RectTransform> background;

    static void describe(Fields<AutoScaleUILabel>& f) {
        f.field("widthStart", &AutoScaleUILabel::widthStart);
        f.field("widthPerUnit", &AutoScaleUILabel::widthPerUnit);
        f.field("background", &AutoScaleUILabel::background);
    }

    // Characters, not bytes: a word in Cyrillic is as wide as the same length in Latin.
    static int CharacterCount(const std::string& text);

protected:
    void Start() override;
    void Update() override;

private:
    float margin_ = 0.0f;
};

} // namespace zarnivo
