// State-machine files: any bytes must give controllers or a clear error, never a crash;
// whatever loads must run on an interface piece through every trigger it names, at any
// frame length and stall, and survive being switched off and on again.
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AnimatorLibrary::ControllerList controllers;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!AnimatorLibrary::Parse(text, "fuzz.json", controllers, error)) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    AnimatorLibrary::Clear();
    Scene scene;
    const float frames[] = {0.0f, 0.016f, 0.37f, 5.0f};
    for (const auto& c : controllers) {
        AnimatorLibrary::Add(c);
        GameObject* piece = scene.CreateObject("Piece");
        piece->AddComponent<Image>();
        // Every other part exists, with a label, so found and missing parts both run.
        for (const auto& state : c->states)
            for (std::size_t t = 0; t < state.tracks.size(); t += 2)
                if (!state.tracks[t].part.empty() && !GetChildObject(piece, state.tracks[t].part))
                    scene.CreateObject(state.tracks[t].part, piece)->AddComponent<Text>();
        // Named before it is attached, as scene data builds it.
        auto made = std::make_unique<Animator>();
        made->controller = c->name;
        auto* anim = static_cast<Animator*>(piece->AttachComponent(std::move(made)));
        if (anim->currentState() != c->defaultState) __builtin_trap(); // it starts where the file says
        for (const auto& transition : c->transitions) {
            anim->SetTrigger(transition.trigger);
            for (const float frame : frames) scene.Tick(frame);
            if (anim->currentState().empty()) __builtin_trap(); // always in some state
        }
        for (const auto& state : c->states) {
            if (!anim->Play(state.name) || !anim->IsInState(state.name)) __builtin_trap();
            anim->Step(1e30f);
            anim->Step(-1.0f);
        }
        piece->SetActive(false);
        piece->SetActive(true);
        scene.Tick(0.02f);
        scene.DestroyImmediate(piece);
    }
    AnimatorLibrary::Clear();
    return 0;
}
