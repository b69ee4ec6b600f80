#pragma once

#include "engine/graphics/ViewCapture.h"
#include "render/RenderTarget.h"

namespace zarnivo {

class SceneRenderer;

// The live view's camera drawn by the scene renderer into a small offscreen picture and
// read back. Installed as the capture for as long as it lives; needs the renderer's GL
// context current whenever the game films.
class RendererViewCapture final : public ViewCapture {
public:
    explicit RendererViewCapture(SceneRenderer& renderer);
    ~RendererViewCapture() override;
    RendererViewCapture(const RendererViewCapture&) = delete;
    RendererViewCapture& operator=(const RendererViewCapture&) = delete;

    bool Capture(GameObject& camera, int width, int height, std::vector<std::uint8_t>& rgb) override;

private:
    SceneRenderer& renderer_;
    RenderTarget target_;
};

} // namespace zarnivo
