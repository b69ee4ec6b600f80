/*
 * Publishes the hero and board lists in Modules at start and finds entries there by code. The
 * searches read the Modules lists, so they depend on Start having run; PageConstructHero uses the
 * returned index to fetch the model.
 */
#include "economy/ListCharacterUse.h"

#include "core/Modules.h"
#include "economy/SkisController.h"
#include "engine/GameObject.h"
#include "hero/HeroController.h"

namespace zarnivo {

void ListCharacterUse::Start() {
    Modules.listHeroUse = listHeroUse;
    Modules.listSkisUse = listSkisUse;
}

int ListCharacterUse::IndexHero(const std::string& code) {
    for (std::size_t i = 0; i < Modules.listHeroUse.size(); ++i) {
        // Empty slots and models without the controller are skipped but still counted: with slot 0
        // empty, a match in slot 1 returns 1.
        const GameObject* model = Modules.listHeroUse[i].get();
        const HeroController* hero = model ? model->GetComponent<HeroController>() : nullptr;
        if (hero && hero->idHero == code) return static_cast<int>(i);
    }
    return -1;
}

int ListCharacterUse::IndexSkis(const std::string& code) {
    for (std::size_t i = 0; i < Modules.listSkisUse.size(); ++i) {
        const GameObject* model = Modules.listSkisUse[i].get();
        const SkisController* skis = model ? model->GetComponent<SkisController>() : nullptr;
        if (skis && skis->idSkis == code) return static_cast<int>(i);
    }
    return -1;
}

} // namespace zarnivo
