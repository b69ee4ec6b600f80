// Clip files: any bytes must give clips or a clear error, never a crash; whatever loads
// must play on a rig at any time, speed and wrap mode.
#include "engine/Scene.h"
#include "engine/animation/Animation.h"
#include "engine/animation/ClipLibrary.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ClipLibrary::ClipList clips;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!ClipLibrary::Parse(text, "fuzz.json", clips, error)) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    ClipLibrary::Clear();
    Scene scene;
    GameObject* rig = scene.CreateObject("Rig");
    auto player = std::make_unique<Animation>();
    for (const auto& clip : clips) {
        ClipLibrary::Add(clip);
        player->clips.push_back(clip->name);
        // Every other part exists, so both found and missing parts are exercised.
        for (std::size_t t = 0; t < clip->tracks.size(); t += 2)
            if (!GetChildObject(rig, clip->tracks[t].part)) scene.CreateObject(clip->tracks[t].part, rig);
    }
    auto* anim = static_cast<Animation*>(rig->AttachComponent(std::move(player)));
    const float speeds[] = {1.0f, -2.5f, 0.0f};
    for (const auto& clip : clips) {
        if (!anim->Play(clip->name)) __builtin_trap(); // every loaded clip is playable
        AnimationState* s = anim->state(clip->name);
        for (const float speed : speeds) {
            s->speed = speed;
            s->wrapMode = s->wrapMode == WrapMode::Loop ? WrapMode::Once : WrapMode::Loop;
            for (int frame = 0; frame < 4; ++frame) scene.Tick(0.37f);
            s->SetNormalizedTime(3.7f);
            anim->Sample();
        }
    }
    ClipLibrary::Clear();
    return 0;
}
