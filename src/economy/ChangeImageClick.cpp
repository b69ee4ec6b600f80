/*
 * Handles a press on a list entry and switches the entry between its chosen and plain looks.
 * ButtonClick passes the entry's code to the page and then applies the chosen look; both looks go
 * through SetLook, move the badge to another layer and start or stop the thumbnail's rotation.
 */
#include "economy/ChangeImageClick.h"

#include "economy/PageConstructHero.h"
#include "economy/RotateZModels.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"

namespace zarnivo {
namespace {

// PageConstructHero adds a RotateZModels to board thumbnails but not to hero ones, so callers have
// to accept null.
RotateZModels* Thumbnail(const GameObject& entry) {
    GameObject* second = entry.GetChild(1);
    return second ? second->GetComponent<RotateZModels>() : nullptr;
}

} // namespace

void ChangeImageClick::ButtonClick(const std::string& function) {
    if (GameObject* target = targetPage.get())
        if (auto* page = target->GetComponent<PageConstructHero>()) {
            if (function == "ButtonHeroClick")
                page->ButtonHeroClick(codeObject);
            else if (function == "ButtonSkisClick")
                page->ButtonSkisClick(codeObject);
        }
    // Runs even when there is no page or the routine name matches neither case.
    OpenImageFront();
}

void ChangeImageClick::SetLook(const std::string& sprite, const glm::vec4& color) {
    if (auto* image = gameObject().GetComponent<Image>()) {
        image->sprite = sprite;
        image->color = color;
    }
}

void ChangeImageClick::OpenImageFront() {
    SetLook(spriteFrontButton, colorFontButton);
    if (GameObject* first = gameObject().GetChild(0)) SetLayer(first, Layers::NameToLayer("Default"));
    if (RotateZModels* spin = Thumbnail(gameObject())) spin->StartRotate();
}

void ChangeImageClick::CloseImageFront() {
    SetLook(spriteOriginButton, colorOriginButton);
    if (GameObject* first = gameObject().GetChild(0)) SetLayer(first, Layers::NameToLayer("MCG-Night"));
    if (RotateZModels* spin = Thumbnail(gameObject())) spin->StopRotate();
}

} // namespace zarnivo
