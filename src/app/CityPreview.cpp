#include "app/CityPreview.h"

#include "core/GameComponents.h"
#include "core/GameLayers.h"
#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "world/CreatePoolTerrains.h"
#include "world/TerrainController.h"

namespace zarnivo {

CityPreview::CityPreview() = default;
CityPreview::~CityPreview() = default;

void CityPreview::LeaveScene() {
    physics_.reset();
}

bool CityPreview::Build(Scene& scene, const std::string& dataDir, std::string& error) {
    DefineGameLayers();
    RegisterEngineComponents(registry_);
    RegisterGameComponents(registry_);
    if (!library_.LoadFolder(dataDir + "/prefabs/track", error) || !track_.Load(dataDir, error)) return false;
    physics_ = std::make_unique<PhysicsWorld>(scene);
    if (!track_.BuildPools(scene, library_, error)) return false;
    // The loading screen builds the pool one tile per physics step; all at once here.
    auto* pool = Modules.poolTerrains->GetComponent<CreatePoolTerrains>();
    pool->CallStart();
    while (pool->GetPercent() < 1.0f) scene.Tick(0.02f);

    GameObject* cameraObject = scene.CreateObject("MainCamera");
    cameraObject->SetActive(false);
    auto* stream = cameraObject->AddComponent<TerrainController>();
    if (!track_.ApplyTo(*stream, error)) return false;
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 220.0f;
    // The sky and the fog are one colour, so the far city fades into the sky.
    const RenderSettings& look = RenderSettings::Current();
    camera->backgroundColor = look.fogColor;
    cameraObject->transform().SetPosition({0.0f, 8.0f, -12.0f});
    cameraObject->transform().SetEulerAngles({14.0f, 0.0f, 0.0f});
    cameraObject->SetActive(true);

    Modules.gameGuide = "NO";
    stream->ResetTerrain();
    Modules.statusGame = StatusGame::play;
    return true;
}

} // namespace zarnivo
