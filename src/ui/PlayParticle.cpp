/*
 * Starts a sound together with the particle systems found on the object's direct children.
 */
#include "ui/PlayParticle.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/graphics/ParticleSystem.h"

namespace zarnivo {

void PlayParticle::Play(bool isCoins) {
    Modules.PlayAudioClipFree(audioPlay, isCoins);
    for (GameObject* child : gameObject().children())
        if (auto* particles = child->GetComponent<ParticleSystem>()) particles->Play();
}

bool PlayParticle::IsPlay() const {
    // Child 0 answers for the whole effect; having no child, or one without a particle system,
    // counts as not playing.
    const GameObject* first = gameObject().GetChild(0);
    const auto* particles = first ? first->GetComponent<ParticleSystem>() : nullptr;
    return particles && particles->isPlaying();
}

} // namespace zarnivo
