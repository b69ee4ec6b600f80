/*
 * Picks and plays one sound, then sets a timer after which the object is destroyed.
 */
#include "ui/DestroyParticle.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/graphics/ParticleSystem.h"

namespace zarnivo {

void DestroyParticle::Start() {
    // The pick overwrites `sound`; with an empty list the configured name plays.
    if (!listSound.empty())
        sound = listSound[static_cast<std::size_t>(
            Random::Shared().Range(0, static_cast<int>(listSound.size())))];
    Modules.PlayAudioClipFree(sound, sound == "EatCoin");
    if (timeMore < 0.0f) return;
    const auto* particles = gameObject().GetComponentInChildren<ParticleSystem>(true);
    // With `timeMore` 0.5 and a 2 s particle duration, DestroyMe runs after 2.5 s.
    Invoke("DestroyMe", timeMore + (particles ? particles->duration : 0.0f));
}

void DestroyParticle::DestroyMe() {
    if (Scene* s = scene()) s->Destroy(&gameObject());
}

} // namespace zarnivo
