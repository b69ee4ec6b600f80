#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <glm/vec4.hpp>
#include <string>

namespace zarnivo {

// One entry of the hero or hoverboard list on the hero page. A press tells the page which
// entry was picked (the page routine `nameFunction` with this entry's code) and gives the
// entry its chosen look; the page gives the other entries their plain look.
//
// The entry's first child is its badge picture, the second its spinning thumbnail.
class ChangeImageClick final : public Component {
    ZARNIVO_COMPONENT(ChangeImageClick)
public:
    std::string codeObject;
    // The page routine a press calls: "ButtonHeroClick" or "ButtonSkisClick".
    std::string nameFunction;
    // The object carrying the page (its "MainCamera"); set when the list is built.
    Ref<GameObject> targetPage;
    std::string spriteFrontButton;
    glm::vec4 colorFontButton{1.0f};
    std::string spriteOriginButton;
    glm::vec4 colorOriginButton{1.0f};

    static void describe(Fields<ChangeImageClick>& f) {
        f.field("codeObject", &ChangeImageClick::codeObject);
        f.field("nameFunction", &ChangeImageClick::nameFunction);
        f.field("targetPage", &ChangeImageClick::targetPage);
        f.field("spriteFrontButton", &ChangeImageClick::spriteFrontButton);
        f.field("colorFontButton", &ChangeImageClick::colorFontButton);
        f.field("spriteOriginButton", &ChangeImageClick::spriteOriginButton);
        f.field("colorOriginButton", &ChangeImageClick::colorOriginButton);
        f.routine("ButtonClick", &ChangeImageClick::ButtonClickRoutine);
        f.routine("OpenImageFront", &ChangeImageClick::OpenImageFront);
        f.routine("CloseImageFront", &ChangeImageClick::CloseImageFront);
    }

    void ButtonClick(const std::string& function);
    void OpenImageFront();
    void CloseImageFront();

private:
    void ButtonClickRoutine() { ButtonClick(nameFunction); }
    void SetLook(const std::string& sprite, const glm::vec4& color);
};

} // namespace zarnivo
