// Sound recipes: any bytes must give a recipe or a clear error, never a crash; whatever
// parses must render to the length and audibility known ahead, within the level it asks for.
#include "engine/audio/SoundRecipes.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SoundRecipe recipe;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!SoundRecipes::Parse(text, "fuzz.json", recipe, error)) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    const AudioClip clip = SoundSynth::Render(recipe);
    const std::vector<float>& samples = clip.samples();
    // A load decides audibility and length without rendering: both must match the render.
    if (SoundSynth::Audible(recipe) == samples.empty()) __builtin_trap();
    if (!samples.empty() && samples.size() != SoundSynth::Frames(recipe)) __builtin_trap();
    for (const float s : samples)
        if (!(std::abs(s) <= recipe.level + 1e-4f)) __builtin_trap(); // no clipping, no NaN
    return 0;
}
