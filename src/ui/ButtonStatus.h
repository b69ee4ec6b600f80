#pragma once

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

namespace zarnivo {

// Greys a button out and back: a disabled button takes no presses and its parts take the
// disabled colour; enabled again, they take their enabled colours.
class ButtonStatus final : public Component {
    ZARNIVO_COMPONENT(ButtonStatus)
public:
    Ref<Image> myBackground;
    Ref<Text> myText;
    Ref<Image> myIcon;
    glm::vec4 enableColorBackground{1.0f};
    glm::vec4 disableColorBackground{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 enableColorText{1.0f};
    glm::vec4 disableColorText{0.5f, 0.5f, 0.5f, 1.0f};

    static void describe(Fields<ButtonStatus>& f) {
        f.field("myBackground", &ButtonStatus::myBackground);
        f.field("myText", &ButtonStatus::myText);
        f.field("myIcon", &ButtonStatus::myIcon);
        f.field("enableColorBackground", &ButtonStatus::enableColorBackground);
        f.field("disableColorBackground", &ButtonStatus::disableColorBackground);
        f.field("enableColorText", &ButtonStatus::enableColorText);
        f.field("disableColorText", &ButtonStatus::disableColorText);
        f.routine("Disable", &ButtonStatus::Disable);
        f.routine("Enable", &ButtonStatus::Enable);
    }

    // Every part present takes disableColorBackground, the label included: one flat grey.
    void Disable();
    // The background and icon take enableColorBackground, the label enableColorText.
    void Enable();

private:
    void SetInteractable(bool value);
};

} // namespace zarnivo
