/*
 * Fills the RunLinks slots with capture-free lambdas that lead from the run to the hero, his
 * chaser and the track. Each one starts again from Modules.mainCharacter at the moment it is
 * called, so no pointer to a replaced character is held. When something on the way is absent, that
 * step is skipped, or the call reports false.
 */
#include "hero/HeroRunLinks.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "hero/EnemyController.h"
#include "hero/HeroController.h"
#include "world/ClearTrackAround.h"
#include "world/TerrainController.h"

namespace zarnivo {
namespace {

// The hero on the main character, if the main screen has one.
HeroController* Hero() {
    GameObject* character = Modules.mainCharacter.get();
    return character ? character->GetComponentInChildren<HeroController>(true) : nullptr;
}

// The track stream of the hero's scene.
TerrainController* FindTerrain(Scene* scene) {
    return scene ? scene->FindComponent<TerrainController>() : nullptr;
}

} // namespace

void WireHeroRunLinks(RunLinks& links) {
    links.heroDropItems = [] {
        // The routine is called by name on each component of the object that holds the
        // HeroController, which may be a child of the main character.
        if (HeroController* hero = Hero())
            for (const auto& c : hero->gameObject().components()) c->CallRoutine("ResetItemUse");
    };
    links.heroRestart = [] {
        if (HeroController* hero = Hero()) hero->ReStart();
    };
    links.clearAroundHero = [] {
        // The range grows with the pace of the run: a rangeReborn of 20 at a speedGame of 1.5
        // passes 30.
        if (GameObject* character = Modules.mainCharacter.get(); character && character->scene())
            ClearTrackAround(*character->scene(), character->transform().position(),
                             Modules.rangeReborn * Modules.speedGame);
        // This step does not depend on the one above: a character without a scene clears no track,
        // yet his chaser and status are still set.
        if (HeroController* hero = Hero()) {
            if (EnemyController* chaser = hero->enemyController.get()) chaser->ReStart(false);
            hero->statusHero = StatusHero::run;
        }
    };
    links.pointRunTerrain = [](glm::vec4& point, std::string& codes) {
        HeroController* hero = Hero();
        TerrainController* terrain = hero ? FindTerrain(hero->scene()) : nullptr;
        // Both outputs are written only past this test, so on false the caller's values stay as
        // they were.
        if (!terrain) return false;
        point = terrain->GetPointRunTerrain(hero->GetGroundNear());
        codes = terrain->listCodeTerrain;
        return true;
    };
}

} // namespace zarnivo
