/*
 * Rewrites the global fog distances and the backdrop's alpha from the hero's height on each
 * physics step of the flight. The writes simply stop when the flight state ends, so ResetValue has
 * to be called to bring the starting values back.
 */
#include "world/ChangeHeightFog.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/graphics/RenderSettings.h"

#include <algorithm>

namespace zarnivo {

void ChangeHeightFog::FixedUpdate() {
    GameObject* hero = Modules.mainCharacter.get();
    if (!hero || Modules.statusGame != StatusGame::flyScene) return;
    // A height scale of zero would make the fog NaN and blank the whole view.
    if (maxHeight <= 0.0f) return;
    const float h = hero->transform().position().y / maxHeight;
    RenderSettings& settings = RenderSettings::Current();
    // With the default fields a height of 25 gives h = 0.5 and fog from 35 to 65.
    settings.fogStartDistance = std::max(fogMinValue.x, fogOrigin.x - h * fogOrigin.x);
    settings.fogEndDistance = std::max(fogMinValue.y, fogOrigin.y - h * fogOrigin.y);
    if (MeshRenderer* backdrop = matBGFakeCity.get())
        backdrop->color = glm::vec4(colorOrigin.r, colorOrigin.g, colorOrigin.b, std::max(1.0f - h, 0.0f));
}

void ChangeHeightFog::ResetValue() {
    RenderSettings& settings = RenderSettings::Current();
    settings.fogStartDistance = fogOrigin.x;
    settings.fogEndDistance = fogOrigin.y;
    if (MeshRenderer* backdrop = matBGFakeCity.get()) backdrop->color = colorOrigin;
}

} // namespace zarnivo
