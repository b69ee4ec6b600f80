/*
 * Draws a camera's scene into an offscreen target, reads the pixels back and packs them from four
 * bytes each to three, dropping the fourth. The constructor makes the object the current
 * ViewCapture.
 */
#include "app/RendererViewCapture.h"

#include "engine/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "render/SceneRenderer.h"

namespace zarnivo {

RendererViewCapture::RendererViewCapture(SceneRenderer& renderer) : renderer_(renderer) {
    ViewCapture::Current() = this;
}

RendererViewCapture::~RendererViewCapture() {
    // Clears the slot only if this object still holds it, so a capture installed later stays in
    // place.
    if (ViewCapture::Current() == this) ViewCapture::Current() = nullptr;
}

bool RendererViewCapture::Capture(GameObject& camera, int width, int height, std::vector<std::uint8_t>& rgb) {
    const Camera* view = camera.GetComponent<Camera>();
    if (!view || !camera.scene() || width <= 0 || height <= 0) return false;
    std::string error;
    // The target is kept between calls and created again only when the requested size changes.
    if ((target_.width() != width || target_.height() != height) && !target_.Create(width, height, error))
        return false;
    target_.Bind();
    renderer_.Render(*camera.scene(), *view, width, height, RenderSettings::Current());
    const std::vector<std::uint8_t> rgba = target_.ReadPixels();
    RenderTarget::BindScreen();
    if (rgba.size() != static_cast<std::size_t>(width * height * 4)) return false;
    rgb.resize(static_cast<std::size_t>(width * height * 3));
    for (std::size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3) {
        rgb[o] = rgba[i];
        rgb[o + 1] = rgba[i + 1];
        rgb[o + 2] = rgba[i + 2];
    }
    return true;
}

} // namespace zarnivo
