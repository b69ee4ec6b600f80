#pragma once

#include "render/text/TextRenderer.h"

#include <functional>

namespace zarnivo {

class GameObject;
class Scene;

// Draws the interface of a scene over the 3D view, into whatever framebuffer is bound:
// every active canvas by sort order (equal orders in scene order), inside one a parent
// before its children and later siblings on top. Images show their sprite, colour, alpha
// and fill; a button tints its image while pressed or when it cannot be pressed; sliders
// draw their track, fill and knob; a focused input field shows a blinking caret; a
// clipping scroll list shows its content only inside its viewport. The animator's alpha
// and scale reach the screen through the widgets' colour and the objects' scale.
//
// GL objects are made on first use in the current context and remade when the context
// changes; Release frees them while their context is still current.
class UiRenderer {
public:
    // The frame's interface over a width × height framebuffer (pixels).
    static void Render(const Scene& scene, int width, int height);
    static void Release();

    // How a label's vertices are recoloured (the game's gradient effect); called for each
    // label drawn, an empty hook leaves its colours alone.
    using LabelEffect = std::function<TextRenderer::VertexColorHook(const GameObject& label)>;
    static void SetLabelEffect(LabelEffect effect);

    // Seconds the caret is shown, then hidden, while a field is being edited.
    static constexpr double kCaretBlink = 0.5;
    // Multiplies a button's image colour while pressed, and while not interactable.
    static constexpr float kPressedTint = 0.72f;
    static constexpr float kDisabledTint = 0.55f;
    static constexpr float kDisabledAlpha = 0.7f;
};

} // namespace zarnivo
