/*
 * Disable and Enable set the button's interactable flag, then recolour whichever parts are linked.
 * The colours come from the fields, so a tint given elsewhere is overwritten and not restored.
 */
#include "ui/ButtonStatus.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace zarnivo {

// Without a Button on this object only the colours change.
void ButtonStatus::SetInteractable(bool value) {
    if (auto* button = gameObject().GetComponent<Button>()) button->interactable = value;
}

void ButtonStatus::Disable() {
    SetInteractable(false);
    if (Image* background = myBackground.get()) background->color = disableColorBackground;
    if (Text* text = myText.get()) text->color = disableColorBackground;
    if (Image* icon = myIcon.get()) icon->color = disableColorBackground;
}

void ButtonStatus::Enable() {
    SetInteractable(true);
    if (Image* background = myBackground.get()) background->color = enableColorBackground;
    if (Text* text = myText.get()) text->color = enableColorText;
    if (Image* icon = myIcon.get()) icon->color = enableColorBackground;
}

} // namespace zarnivo
