/*
 * Builds one object carrying both the tile stream and the camera, then resets the stream and puts
 * the game in play. The terrain pool must already exist.
 */
#include "app/CityPreview.h"

#include "app/GameContent.h"
#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "world/TerrainController.h"

namespace zarnivo {

bool CityPreview::Build(Scene& scene, std::string& error) {
    if (!Modules.poolTerrains) {
        error = "the city preview needs the tile pool of the loading screen";
        return false;
    }
    GameObject* cameraObject = scene.CreateObject("MainCamera");
    // Kept off until the track data and camera are set, so the components start fully configured.
    cameraObject->SetActive(false);
    auto* stream = cameraObject->AddComponent<TerrainController>();
    if (!GameContent::Track().ApplyTo(*stream, error)) return false;
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 220.0f;
    // The sky and the fog are one colour, so the far city fades into the sky.
    const RenderSettings& look = RenderSettings::Current();
    camera->backgroundColor = look.fogColor;
    // Pitched 14 degrees down from height 8, the view's centre meets height zero about 32 units
    // ahead, near z 20.
    cameraObject->transform().SetPosition({0.0f, 8.0f, -12.0f});
    cameraObject->transform().SetEulerAngles({14.0f, 0.0f, 0.0f});
    cameraObject->SetActive(true);

    Modules.gameGuide = "NO";
    stream->ResetTerrain();
    Modules.SetStatusGame(StatusGame::play);
    return true;
}

} // namespace zarnivo
