/*
 * Renders sound recipes written as JSON and measures the samples: pitch by counting zero
 * crossings, loudness by the highest sample. The text goes through SoundRecipes::Parse into a
 * recipe, which SoundSynth turns into samples either at once or when a clip is first asked for
 * them. Much of the checking holds those two routes, and the answers given ahead of a render, to
 * the same result. Tests that load sounds share the static AudioLibrary and clear it before and
 * after. The shipped recipes under data/sounds are put through the same checks.
 */
#include "engine/audio/SoundRecipes.h"
#include "engine/data/DataFiles.h"
#include "platform/TempDir.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

// ZARNIVO_SOURCE_DIR has to be a string literal defined by the build, which lets the tests find
// the data from any working directory.
const std::string kSounds = std::string(ZARNIVO_SOURCE_DIR) + "/data/sounds";

// Uses EXPECT_TRUE because gtest's ASSERT macros only work in functions returning void. After a
// parse error the test is marked failed, but a render of the recipe as it stands is still
// returned.
AudioClip RenderText(const std::string& text) {
    SoundRecipe recipe;
    std::string error;
    EXPECT_TRUE(SoundRecipes::Parse(text, "t.json", recipe, error)) << error;
    return SoundSynth::Render(recipe);
}

// Upward zero crossings per second over [from, to) seconds.
double Frequency(const AudioClip& clip, double from, double to) {
    // Counts the steps from below zero to zero or above, one per cycle for a simple wave: a 440 Hz
    // tone over 0.8 s gives about 352, and 352 / 0.8 = 440. Time is turned into an index by the
    // sample rate alone, so the clip has to have one channel.
    const auto a = static_cast<std::size_t>(from * clip.sampleRate);
    const std::vector<float>& s = clip.samples();
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * clip.sampleRate));
    int crossings = 0;
    // Starts one past the first sample because each test looks back at the one before it.
    for (std::size_t i = a + 1; i < b; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    return crossings / (to - from);
}

// Highest absolute sample in [from, to). The end is cut to the sample count, and an empty range
// gives 0, so a range past the end reads as silence.
float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(SoundSynthTest, PitchSweepNotesAndLevel) {
    // For the sweeps, pitch follows 200 * 4^t over the one second, so a window is compared with
    // the pitch at its middle: about 214 Hz at 0.05 s and 746 Hz at 0.95 s. For the notes each
    // step lasts a second, and the window stays 0.1 s clear of both ends of its step. In the last
    // row "x" plays the layer's own "freq" and "-" holds it for a second step.
    const struct {
        const char* layer; // one layer of a recipe at tempo 60 with one step per beat
        double from, to;   // seconds measured
        double hz;
    } cases[] = {
        {R"({"wave": "sine", "freq": 440, "length": 1})", 0.1, 0.9, 440},
        {R"({"wave": "square", "freq": 300, "length": 1})", 0.1, 0.9, 300},
        {R"({"wave": "saw", "freq": 300, "length": 1, "lowpass": 2000})", 0.1, 0.9, 300},
        {R"({"wave": "sine", "freq": 200, "sweep": 4, "length": 1})", 0.0, 0.1, 200 * std::pow(4, 0.05)},
        {R"({"wave": "sine", "freq": 200, "sweep": 4, "length": 1})", 0.9, 1.0, 200 * std::pow(4, 0.95)},
        {R"({"wave": "triangle", "notes": "A4 C4 F#3 Bb5"})", 0.1, 0.9, 440},
        {R"({"wave": "triangle", "notes": "A4 C4 F#3 Bb5"})", 1.1, 1.9, 261.63},
        {R"({"wave": "triangle", "notes": "A4 C4 F#3 Bb5"})", 2.1, 2.9, 185.0},
        {R"({"wave": "triangle", "notes": "A4 C4 F#3 Bb5"})", 3.1, 3.9, 932.33},
        {R"({"wave": "sine", "freq": 500, "notes": "x - ."})", 0.1, 1.9, 500},
    };
    for (const auto& c : cases) {
        const AudioClip clip = RenderText(std::string(
                                              R"({"name": "t", "level": 0.5, "tempo": 60, "stepsPerBeat": 1,
            "layers": [)") + c.layer + "]}");
        // The 2 percent covers pitch, and the fixed 2.5 Hz helps with crossings being whole
        // numbers. At 440 Hz the allowance is 8.8 + 2.5 = 11.3 Hz.
        EXPECT_NEAR(Frequency(clip, c.from, c.to), c.hz, c.hz * 0.02 + 2.5) << c.layer << " at " << c.from;
        // Holds for each wave and for the low-passed saw too, so the level has to be applied to
        // the finished mix and not to the raw wave.
        EXPECT_NEAR(Peak(clip.samples(), 0, clip.frames()), 0.5f, 1e-4f) << "the loudest sample is the level";
    }
}

TEST(SoundSynthTest, HoldsRestsAndLoopsThatWrap) {
    // "x - ." at one step a second: two seconds held, a rest, then the release.
    const AudioClip held =
        RenderText(R"({"name": "t", "tempo": 60, "stepsPerBeat": 1, "layers": [{"wave": "sine", "freq": 100,
            "release": 0.5, "notes": "x - . x"}]})");
    // The fourth step starts at 3 s, ends at 4 s and rings for its 0.5 s release, which gives 4.5
    // s in all.
    EXPECT_NEAR(held.length(), 4.5f, 0.01f);
    // Looks at 1.9 to 2.0 s, the end of the held step. Multiplying before dividing keeps the index
    // whole: 44100 * 19 / 10 = 83790.
    EXPECT_GT(Peak(held.samples(), 44100 * 19 / 10, 44100 * 2), 0.3f) << "held through the second step";
    // The held note ends at 2 s and its release at 2.5 s, so from 2.6 s up to the next note at 3 s
    // the samples have to be exactly 0.
    EXPECT_EQ(Peak(held.samples(), 44100 * 26 / 10, 44100 * 3), 0.0f)
        << "silent in the rest after the release";

    // A loop lasts exactly its bars and a note near its end wraps its tail to the start.
    const AudioClip loop = RenderText(R"({"name": "t", "tempo": 120, "loop": true, "bars": 1, "layers": [
        {"wave": "sine", "freq": 200, "notes": ". . . . . . . . . . . . . . . x", "release": 0.3}]})");
    // One bar of four beats at tempo 120 is 2 s, and 2 * 44100 = 88200 samples. The release must
    // not lengthen this, or the loop would drift off its beat.
    ASSERT_EQ(loop.samples().size(), 88200u);
    // The note is on the last of 16 steps, from 1.875 s to 2 s, so its 0.3 s release falls on the
    // first 0.3 s of the loop. The range here is the first 0.1 s, and the next line's, 0.5 to 1 s,
    // lies past the tail.
    EXPECT_GT(Peak(loop.samples(), 0, 4410), 0.1f) << "the last note rings on into the loop's start";
    EXPECT_EQ(Peak(loop.samples(), 22050, 44100), 0.0f);
}

TEST(SoundSynthTest, RecipeErrorsNameTheFileAndPath) {
    // Limits are checked on worked-out lengths as well as on single values: 64 bars of 4 beats at
    // tempo 20 come to 768 s, and noise starting at 59 s for 5 s ends at 64 s, both over the
    // minute.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"([1])", "t.json: /: expected an object"},
        {R"({"layers": []})", "t.json: /: missing \"name\""},
        {R"({"name": "a", "layers": []})", "t.json: /layers: a sound needs at least one layer"},
        {R"({"name": "a", "layers": [{"wave": "sine", "freq": 9, "length": 1, "gian": 1}]})",
         "t.json: /layers/0/gian: unknown key"},
        {R"({"name": "a", "layers": [{"wave": "buzz", "freq": 9, "length": 1}]})",
         "t.json: /layers/0/wave: unknown wave \"buzz\""},
        {R"({"name": "a", "layers": [{"wave": "sine", "freq": 90000, "length": 1}]})",
         "t.json: /layers/0/freq: expected a number from 1 to 20000"},
        {R"({"name": "a", "layers": [{"wave": "sine", "length": 1}]})",
         "t.json: /layers/0: missing \"freq\" or \"notes\""},
        {R"({"name": "a", "layers": [{"wave": "sine", "notes": "C4"}]})",
         "t.json: /layers/0/notes: notes need a \"tempo\""},
        {R"({"name": "a", "tempo": 99, "layers": [{"wave": "sine", "notes": "C4 H2"}]})",
         "t.json: /layers/0/notes: \"H2\" is not a note"},
        {R"({"name": "a", "tempo": 99, "loop": true, "layers": [{"wave": "sine", "notes": "C4"}]})",
         "t.json: /: a music loop and only a loop gives \"bars\""},
        {R"({"name": "a", "tempo": 20, "loop": true, "bars": 64, "layers": [{"wave": "sine", "notes": "C4"}]})",
         "t.json: /bars: the loop lasts more than a minute"},
        {R"({"name": "a", "layers": [{"wave": "noise", "start": 59, "length": 5}]})",
         "t.json: /: the sound lasts more than a minute"},
        {R"({"name": "a", "layers": [{"wave": "sine", "freq": 9, "length": 1, "lfo": [3]}]})",
         "t.json: /layers/0/lfo: expected [rate, depth]"},
        {R"({"name": "a", "layers": [{"wave": "sine", "freq": 9, "length": 1)", "t.json: "},
    };
    for (const auto& c : cases) {
        SoundRecipe recipe;
        // A marker value: if a failed parse wrote into the caller's recipe, the name would no
        // longer match.
        recipe.name = "untouched";
        std::string error;
        EXPECT_FALSE(SoundRecipes::Parse(c.text, "t.json", recipe, error)) << c.text;
        // Compares only the start of the message, so a row may leave out the detail that follows,
        // as the last one does for a JSON syntax error.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(recipe.name, "untouched");
    }
}

TEST(SoundSynthTest, LoadIsAllOrNothing) {
    TempDir dir;
    // Returns the full path, which the expected errors below are built from. The temporary stream
    // closes at the end of its statement, so the file is complete before Load opens it.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir.File(name)) << text;
        return dir.File(name);
    };
    const std::string good =
        write("a.json", R"({"name": "Beep", "layers": [{"wave": "sine", "freq": 900, "length": 0.1}]})");
    const std::string twin =
        write("b.json", R"({"name": "Beep", "layers": [{"wave": "sine", "freq": 300, "length": 0.1}]})");
    const std::string mute = write(
        "c.json", R"({"name": "Mute", "layers": [{"wave": "sine", "freq": 300, "length": 0.1, "gain": 0}]})");
    AudioLibrary::Clear();
    std::string error;
    // The good file comes first in both failing loads, so a load that added sounds as it went
    // would leave "Beep" behind and be caught by the Find below.
    EXPECT_FALSE(SoundRecipes::Load({good, twin}, error));
    EXPECT_EQ(error, twin + ": sound \"Beep\" is already defined in " + good);
    // The recipe is well formed and parses; it is refused only because a gain of 0 leaves nothing
    // to hear.
    EXPECT_FALSE(SoundRecipes::Load({good, mute}, error));
    EXPECT_EQ(error, mute + ": sound \"Mute\" renders silence");
    EXPECT_EQ(AudioLibrary::Find("Beep"), nullptr) << "a failed load adds nothing";
    EXPECT_TRUE(SoundRecipes::Load({good}, error)) << error;
    EXPECT_NE(AudioLibrary::Find("Beep"), nullptr);
    AudioLibrary::Clear();
}

// Every clip the game plays is shipped, audible, unclipped; the music loops are 8 to 16 bars.
TEST(SoundSynthTest, ShippedSoundsAreAllThereAndSane) {
    AudioLibrary::Clear();
    std::string error;
    ASSERT_TRUE(SoundRecipes::LoadFolder(kSounds, error)) << error;
    const char* names[] = {
        "EatCoin",    "SwipeMove",   "SwipeUp",     "SwipeDown", "UpSkis",     "Collider",    "ColliderDie",
        "Surprise",   "ShowMessage", "Rocket",      "Cable",     "Trapoline",  "BrokenGlass", "ParReborn",
        "ParColSkis", "BonusText",   "EatBonusBox", "OpenBox",   "Button",     "TapPlay",     "PoStart",
        "PoNear",     "PoFar",       "horn",        "siren",     "Background", "RoadBonus"};
    for (const char* name : names) {
        const auto clip = AudioLibrary::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        // Has to come before samples() is called, since asking for the samples is what renders the
        // clip.
        EXPECT_FALSE(clip->rendered()) << name << ": a load renders nothing until the clip is played";
        const std::vector<float>& samples = clip->samples();
        double energy = 0;
        for (const float s : samples) energy += double(s) * s;
        // Root mean square, the average loudness over the whole clip. A single loud click could
        // pass a peak test while the rest was near silence, so the lower bound is set on this and
        // the upper bound on the peak.
        const double rms = std::sqrt(energy / samples.size());
        EXPECT_LE(Peak(samples, 0, samples.size()), 0.95f) << name;
        EXPECT_GT(rms, 0.05) << name << " is too quiet to hear in a run";
        EXPECT_GT(clip->length(), 0.02f) << name;
    }
    for (const char* music : {"Background", "RoadBonus"}) {
        // The loop flag and the layers are read from the recipe, so the file is parsed again here
        // instead of going through the library. This relies on each music file being named after
        // its sound.
        SoundRecipe recipe;
        std::string text;
        std::ifstream in(kSounds + "/" + music + ".json");
        text.assign(std::istreambuf_iterator<char>(in), {});
        ASSERT_TRUE(SoundRecipes::Parse(text, music, recipe, error)) << error;
        EXPECT_TRUE(recipe.loop) << music;
        // Eight bars of four beats at tempo 200 last 8 * 4 * 60 / 200 = 9.6 s. A slower tempo
        // makes eight bars longer, so this is a lower bound for any tempo up to 200.
        EXPECT_GE(recipe.length, 8 * 4 * 60.0f / 200) << music;
        EXPECT_GT(recipe.layers.size(), 3u) << music << " has drums, bass and a tune";
    }
    AudioLibrary::Clear();
}

// The players time every sound by the length a load gives before any sample exists: it must
// be the rendered length, sample for sample, and the samples those of a render made at once.
TEST(SoundSynthTest, LengthsKnownAheadAreTheRenderedLengths) {
    std::vector<std::string> files;
    std::string error;
    ASSERT_TRUE(DataFiles::ListJson(kSounds, files, error)) << error;
    // Guards the loop below, which would pass without checking anything if the listing came back
    // empty. 27 is also the number of names in the test above.
    ASSERT_GE(files.size(), 27u);
    for (const std::string& file : files) {
        std::string text;
        SoundRecipe recipe;
        // The order matters: && runs Parse only after Read has succeeded and filled the text.
        ASSERT_TRUE(DataFiles::Read(file, 1 << 20, text, error) &&
                    SoundRecipes::Parse(text, file, recipe, error))
            << error;
        const AudioClip now = SoundSynth::Render(recipe);
        // Checked first because a silent recipe gives no samples, and the comparisons below would
        // then say nothing about the length.
        ASSERT_TRUE(SoundSynth::Audible(recipe)) << file;
        const auto later = SoundSynth::Clip(recipe);
        // The frame count and length are read before any samples, and rendered() then confirms
        // that neither call caused a render. The final samples() call does cause it, so these
        // lines cannot be reordered.
        EXPECT_EQ(later->frames(), now.samples().size()) << file;
        EXPECT_EQ(later->length(), now.length()) << file;
        EXPECT_FALSE(later->rendered());
        // An exact comparison of floats with no tolerance, so two renders of one recipe have to
        // match sample for sample, noise layers included.
        EXPECT_EQ(later->samples(), now.samples()) << file;
    }
}

// Whether a recipe is heard is settled from a few samples, yet must agree with a whole render.
TEST(SoundSynthTest, AudibleAgreesWithTheRender) {
    // The loops here are one bar at tempo 120, which is 2 s. A note starting at 3 s therefore
    // lands at 1 s, and one held from 1.5 s for 5 s runs to 6.5 s and wraps round more than once.
    // Rows that are silent in different ways, by gain or by having no length, have to give the
    // same answer as the render.
    const struct {
        const char* recipe;
        bool audible;
    } cases[] = {
        {R"({"name": "a", "layers": [{"wave": "sine", "freq": 300, "length": 0.1, "gain": 0}]})", false},
        {R"({"name": "a", "layers": [{"wave": "sine", "freq": 300, "length": 0, "release": 0}]})", false},
        // Held for no time with an attack: the release starts from a level of nothing.
        {R"({"name": "a", "layers": [{"wave": "saw", "freq": 300, "length": 0, "release": 0.2}]})", false},
        {R"({"name": "a", "layers": [{"wave": "saw", "freq": 300, "length": 0, "attack": 0, "release": 0.2}]})",
         true},
        // A silent layer first, then one heard only late in the sound.
        {R"({"name": "a", "layers": [{"wave": "noise", "length": 1, "gain": 0},
            {"wave": "square", "freq": 99, "start": 0.9, "length": 0.05}]})",
         true},
        // A loop's note that starts past its end, and one longer than the loop, wrap round.
        {R"({"name": "a", "tempo": 120, "loop": true, "bars": 1, "layers": [
            {"wave": "triangle", "freq": 200, "start": 3, "length": 0.1}]})",
         true},
        {R"({"name": "a", "tempo": 120, "loop": true, "bars": 1, "layers": [
            {"wave": "sine", "freq": 50, "start": 1.5, "length": 5, "sustain": 0.3, "lowpass": [900, 90]}]})",
         true},
        {R"({"name": "a", "tempo": 120, "loop": true, "bars": 1, "layers": [
            {"wave": "sine", "freq": 50, "notes": "x . x .", "gain": 0}]})",
         false},
    };
    for (const auto& c : cases) {
        SoundRecipe recipe;
        std::string error;
        ASSERT_TRUE(SoundRecipes::Parse(c.recipe, "t.json", recipe, error)) << error;
        EXPECT_EQ(SoundSynth::Audible(recipe), c.audible) << c.recipe;
        const std::vector<float> samples = SoundSynth::Samples(recipe);
        // A silent recipe gives an empty list, not a run of zeros, so emptiness is the render's
        // own verdict to hold against Audible.
        EXPECT_EQ(!samples.empty(), c.audible) << c.recipe;
        if (c.audible) {
            // Compared only for audible recipes, because the sample list of a silent one is empty
            // whatever length its notes would give.
            EXPECT_EQ(samples.size(), SoundSynth::Frames(recipe)) << c.recipe;
        }
    }
}

} // namespace
} // namespace zarnivo
