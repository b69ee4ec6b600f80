/*
 * Keeps the hero model on a page in step with Modules.codeHeroUse. HeroToShow first tests the
 * model behind `shown`; if that one is gone, on its way out or a different hero, it is removed and
 * the matching template from Modules.listHeroUse is copied. The new copy is returned but not
 * stored: `shown` is left null, so the caller must assign the result, or the next call makes
 * another copy beside it.
 */
#include "hero/HeroShowcase.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "hero/HeroController.h"
#include "hero/ShadowFixed.h"

namespace zarnivo {

namespace {

const GameObject* HeroInUseTemplate() {
    for (const Ref<GameObject>& entry : Modules.listHeroUse) {
        const GameObject* model = entry.get();
        const HeroController* info = model ? model->GetComponentInChildren<HeroController>(true) : nullptr;
        if (info && info->idHero == Modules.codeHeroUse) return model;
    }
    return nullptr;
}

void RemoveShownHero(Ref<GameObject>& shown, Scene* scene) {
    if (GameObject* old = shown.get()) {
        if (auto* shadow = old->GetComponentInChildren<ShadowFixed>(true)) shadow->RemoveShadow();
        // Without a scene the old model is not destroyed; only the reference to it is dropped.
        if (scene) scene->Destroy(old);
    }
    shown = nullptr;
}

} // namespace

GameObject* HeroToShow(Ref<GameObject>& shown, Scene* scene) {
    if (GameObject* kept = shown.get(); kept && !kept->destroyPending())
        if (const auto* hero = kept->GetComponentInChildren<HeroController>(true);
            hero && hero->idHero == Modules.codeHeroUse)
            return kept;
    RemoveShownHero(shown, scene);
    const GameObject* model = HeroInUseTemplate();
    // The old model has already been removed here, so a null result also means that nothing is
    // shown any more.
    return scene && model ? scene->Instantiate(*model) : nullptr;
}

} // namespace zarnivo
