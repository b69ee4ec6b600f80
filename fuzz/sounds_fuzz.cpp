// Sound recipes: any bytes must give a recipe or a clear error, never a crash; whatever
// parses must render within its length and the level it asks for.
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
    const float length = recipe.loop ? recipe.length : SoundSynth::End(recipe);
    if (clip.samples.size() > static_cast<std::size_t>(std::ceil(length * clip.sampleRate)) + 1)
        __builtin_trap();
    for (const float s : clip.samples)
        if (!(std::abs(s) <= recipe.level + 1e-4f)) __builtin_trap(); // no clipping, no NaN
    return 0;
}
