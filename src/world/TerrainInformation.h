#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace zarnivo {

// Sits on the root of a track tile: names the tile and its variants for the tile stream,
// and puts the tile's contents back each time the tile is laid again. Displays are the
// obstacles and pickups a tile starts with; insteads are the alternatives a display may
// hand over to, hidden again on every pass.
class TerrainInformation final : public Component {
    ZARNIVO_COMPONENT(TerrainInformation)
public:
    std::string codeTerrain = "A00";
    float lengthTerrain = 5.0f;
    std::vector<std::string> listTerrainRan;
    int percentRan = 0;
    bool supportMenu = true;
    Ref<GameObject> objectTwoSide;
    Ref<GameObject> containDisplays;
    Ref<GameObject> containInsteads;
    Ref<GameObject> coinDisplays;
    Ref<GameObject> coinInsteads;
    std::vector<Ref<GameObject>> listObjectChilds;
    std::vector<Ref<GameObject>> listDisplays;
    std::vector<Ref<GameObject>> listInsteads;
    std::vector<glm::vec3> listOriginPointDisplays;
    std::vector<glm::vec3> listOriginPointInsteads;
    int runReset = 0;
    int typeReset = 0;
    bool startReset = false;
    int handelPerTime = 10;

    static void describe(Fields<TerrainInformation>& f) {
        f.field("codeTerrain", &TerrainInformation::codeTerrain);
        f.field("lengthTerrain", &TerrainInformation::lengthTerrain);
        f.field("listTerrainRan", &TerrainInformation::listTerrainRan);
        f.field("percentRan", &TerrainInformation::percentRan);
        f.field("supportMenu", &TerrainInformation::supportMenu);
        f.field("objectTwoSide", &TerrainInformation::objectTwoSide);
        f.field("containDisplays", &TerrainInformation::containDisplays);
        f.field("containInsteads", &TerrainInformation::containInsteads);
        f.field("coinDisplays", &TerrainInformation::coinDisplays);
        f.field("coinInsteads", &TerrainInformation::coinInsteads);
        f.field("listObjectChilds", &TerrainInformation::listObjectChilds);
        f.field("listDisplays", &TerrainInformation::listDisplays);
        f.field("listInsteads", &TerrainInformation::listInsteads);
        f.field("listOriginPointDisplays", &TerrainInformation::listOriginPointDisplays);
        f.field("listOriginPointInsteads", &TerrainInformation::listOriginPointInsteads);
        f.field("runReset", &TerrainInformation::runReset);
        f.field("typeReset", &TerrainInformation::typeReset);
        f.field("startReset", &TerrainInformation::startReset);
        f.field("handelPerTime", &TerrainInformation::handelPerTime);
    }

    // Collects the displays and insteads and records where each one sits. Once per
    // instance, right after the pool makes it.
    void GetStart();
    // Puts the contents back for a new pass: at once, or (handleSafe) a few objects per
    // frame so laying a tile far ahead never costs a long frame.
    void Restart(bool handleSafe = true);

protected:
    void Update() override;

private:
    // The obstacle or pickup on a display decides afresh whether it shows.
    static void StartDisplay(GameObject& display);
    void HideInstead(std::size_t i);
    void ShowDisplay(std::size_t i);
};

} // namespace zarnivo
