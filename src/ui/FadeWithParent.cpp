/*
 * Derives its own picture's and label's alpha from the parent's picture.
 */
#include "ui/FadeWithParent.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zarnivo {

void FadeWithParent::Follow() {
    const GameObject* parent = gameObject().parent();
    const Image* from = parent ? parent->GetComponent<Image>() : nullptr;
    if (!from) return;
    // Computed afresh from the parent, so nothing accumulates: 0.5 times a parent's 0.6 gives 0.3.
    const float a = alpha * from->color.a;
    if (Image* image = gameObject().GetComponent<Image>()) image->color.a = a;
    if (Text* text = gameObject().GetComponent<Text>()) text->color.a = a;
}

} // namespace zarnivo
