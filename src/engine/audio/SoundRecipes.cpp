/*
 * Turns JSON sound recipes into checked SoundRecipe values and registers them as clips. Document
 * reads the settings of the whole sound first, because the layers' note patterns need the tempo
 * and the loop length; Layer then fills one layer, and Pattern expands its note text into timed
 * notes. The first failure ends the reading with its file and JSON path. Load runs this for a list
 * of files and touches the AudioLibrary after the last one has passed, while the samples
 * themselves are left to be rendered later.
 */
#include "engine/audio/SoundRecipes.h"

#include "engine/data/DataFiles.h"
#include "engine/data/DataReader.h"
#include "engine/data/Json.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>

namespace zarnivo {

namespace {

// Far above any sound of the game; they keep a hostile file from rendering for minutes.
constexpr float kMaxSeconds = 60;
// The error texts spell out 32 and 4096 by hand, so change them together with these limits.
constexpr std::size_t kMaxLayers = 32;
constexpr std::size_t kMaxSteps = 4096;
constexpr double kMaxNoteSeconds = 600; // every note with its release, summed

// A tempo of 0 means the recipe gave none. Callers test for that before they use step(), which
// would otherwise divide by zero. At tempo 120 with 4 steps per beat, a step lasts 60 / 480 =
// 0.125 s.
struct Timing {
    float tempo = 0;
    int stepsPerBeat = 4;
    float step() const { return 60.0f / (tempo * stepsPerBeat); }
};

// Reads one recipe; every failure names the file and the JSON path.
class RecipeReader : public DataReader {
public:
    using DataReader::DataReader;

    bool Document(const Json& doc, SoundRecipe& out) {
        if (!doc.isObject()) return Fail("", Expected("an object", doc));
        if (!OnlyKeys(doc, "", {"name", "level", "tempo", "stepsPerBeat", "loop", "bars", "layers"}))
            return false;
        // Filled here and moved to out at the very end, so a failure halfway leaves the caller's
        // recipe as it was.
        SoundRecipe recipe;
        const Json* name = doc.Find("name");
        if (!name) return Fail("", "missing \"name\"");
        if (!name->isString()) return Fail("/name", Expected("a string", *name));
        if (name->asString().empty()) return Fail("/name", "a sound needs a name");
        recipe.name = name->asString();
        if (!Optional(doc, "", "level", 0.01f, 1.0f, recipe.level)) return false;

        Timing timing;
        // The lower bound of 20 keeps 0 free to mean "not given" in the checks further down.
        if (!Optional(doc, "", "tempo", 20.0f, 400.0f, timing.tempo)) return false;
        float stepsPerBeat = 4;
        if (!Optional(doc, "", "stepsPerBeat", 1.0f, 16.0f, stepsPerBeat)) return false;
        if (stepsPerBeat != std::floor(stepsPerBeat)) return Fail("/stepsPerBeat", "expected a whole number");
        timing.stepsPerBeat = static_cast<int>(stepsPerBeat);

        if (const Json* loop = doc.Find("loop")) {
            if (!loop->isBool()) return Fail("/loop", Expected("true or false", *loop));
            recipe.loop = loop->asBool();
        }
        const Json* bars = doc.Find("bars");
        // Both or neither: "bars" beside "loop": false fails just as a loop without "bars" does.
        if (recipe.loop != (bars != nullptr)) return Fail("", "a music loop and only a loop gives \"bars\"");
        if (bars) {
            if (timing.tempo == 0) return Fail("", "a music loop needs a \"tempo\"");
            float count = 0;
            if (!Number(*bars, "/bars", 1.0f, 64.0f, count)) return false;
            if (count != std::floor(count)) return Fail("/bars", "expected a whole number");
            // Must be set before the layers are read, since Pattern fills a loop up to this
            // length. Two bars at tempo 120 with 4 steps per beat give 2 * 4 * 4 * 0.125 = 4 s;
            // the steps per beat cancel out, so they do not change a loop's length.
            recipe.length = count * 4 * timing.stepsPerBeat * timing.step();
            if (recipe.length > kMaxSeconds) return Fail("/bars", "the loop lasts more than a minute");
        }

        const Json* layers = doc.Find("layers");
        if (!layers) return Fail("", "missing \"layers\"");
        if (!layers->isArray()) return Fail("/layers", Expected("an array", *layers));
        if (layers->items().empty()) return Fail("/layers", "a sound needs at least one layer");
        if (layers->items().size() > kMaxLayers) return Fail("/layers", "more than 32 layers");
        for (std::size_t i = 0; i < layers->items().size(); ++i) {
            SoundLayer layer;
            if (!Layer(layers->items()[i], Json::Pointer("/layers", i), timing, recipe, layer)) return false;
            recipe.layers.push_back(std::move(layer));
        }
        // A one-shot's end is known once its notes are, release included. A loop was already
        // checked at its "bars".
        if (!recipe.loop && SoundSynth::End(recipe) > kMaxSeconds)
            return Fail("", "the sound lasts more than a minute");
        // Rendering time grows with the notes, not with the length of the sound: 32 layers each
        // holding one 60 s note last a minute, yet cost 1920 s of note rendering. Hence this
        // second limit, on the sum.
        double noteSeconds = 0;
        for (const auto& layer : recipe.layers)
            for (const auto& note : layer.notes) noteSeconds += note.length + layer.release;
        if (noteSeconds > kMaxNoteSeconds) return Fail("/layers", "too many notes to render");
        out = std::move(recipe);
        return true;
    }

private:
    // The recipe passed in is still being built: its loop flag and length are set, but it holds
    // just the layers before this one. On failure the layer may be half filled; Document then
    // drops it.
    bool Layer(const Json& node, const std::string& path, const Timing& timing, const SoundRecipe& recipe,
               SoundLayer& layer) {
        if (!node.isObject()) return Fail(path, Expected("an object", node));
        if (!OnlyKeys(node, path,
                      {"wave", "freq", "start", "length", "notes", "attack", "decay", "sustain", "release",
                       "gain", "sweep", "duty", "lfo", "lowpass", "highpass"}))
            return false;
        const Json* wave = node.Find("wave");
        if (!wave) return Fail(path, "missing \"wave\"");
        const std::string wavePath = Json::Pointer(path, "wave");
        if (!wave->isString()) return Fail(wavePath, Expected("a string", *wave));
        static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                           {"square", Wave::Square},
                                                           {"saw", Wave::Saw},
                                                           {"triangle", Wave::Triangle},
                                                           {"noise", Wave::Noise}};
        const auto found = kWaves.find(wave->asString());
        if (found == kWaves.end())
            return Fail(wavePath,
                        "unknown wave \"" + wave->asString() + "\" (sine, square, saw, triangle, noise)");
        layer.wave = found->second;

        // As "freq" cannot be given below 1, a value of 0 after reading means it is absent. The
        // layer's shaping fields keep their own defaults when their key is missing.
        float freq = 0, start = 0, length = 0;
        if (!Optional(node, path, "freq", 1.0f, 20000.0f, freq) ||
            !Optional(node, path, "start", 0.0f, kMaxSeconds, start) ||
            !Optional(node, path, "attack", 0.0f, 10.0f, layer.attack) ||
            !Optional(node, path, "decay", 0.0f, 10.0f, layer.decay) ||
            !Optional(node, path, "sustain", 0.0f, 1.0f, layer.sustain) ||
            !Optional(node, path, "release", 0.0f, 10.0f, layer.release) ||
            !Optional(node, path, "gain", 0.0f, 4.0f, layer.gain) ||
            !Optional(node, path, "sweep", 0.01f, 100.0f, layer.sweep) ||
            !Optional(node, path, "duty", 0.01f, 0.99f, layer.duty) ||
            !Optional(node, path, "highpass", 1.0f, 20000.0f, layer.highpass))
            return false;
        if (const Json* lfo = node.Find("lfo")) {
            const std::string lfoPath = Json::Pointer(path, "lfo");
            if (!lfo->isArray() || lfo->items().size() != 2) return Fail(lfoPath, "expected [rate, depth]");
            if (!Number(lfo->items()[0], Json::Pointer(lfoPath, 0), 0.0f, 100.0f, layer.lfoRate) ||
                !Number(lfo->items()[1], Json::Pointer(lfoPath, 1), 0.0f, 24.0f, layer.lfoDepth))
                return false;
        }
        // A single number sets the cut-off alone and leaves lowpassEnd as it was; a pair sets both
        // ends of a glide over the note.
        if (const Json* lowpass = node.Find("lowpass")) {
            const std::string lpPath = Json::Pointer(path, "lowpass");
            if (lowpass->isArray()) {
                if (lowpass->items().size() != 2) return Fail(lpPath, "expected a cut-off or [from, to]");
                if (!Number(lowpass->items()[0], Json::Pointer(lpPath, 0), 1.0f, 20000.0f, layer.lowpass) ||
                    !Number(lowpass->items()[1], Json::Pointer(lpPath, 1), 1.0f, 20000.0f, layer.lowpassEnd))
                    return false;
            } else if (!Number(*lowpass, lpPath, 1.0f, 20000.0f, layer.lowpass)) {
                return false;
            }
        }

        const Json* notes = node.Find("notes");
        if (!notes) {
            // Noise may go without a frequency, because the synth then draws a new random value
            // for each sample.
            if (freq == 0 && layer.wave != Wave::Noise) return Fail(path, "missing \"freq\" or \"notes\"");
            const Json* len = node.Find("length");
            if (!len) return Fail(path, "missing \"length\"");
            if (!Number(*len, Json::Pointer(path, "length"), 0.0f, kMaxSeconds, length)) return false;
            // Without a pattern the layer is one note, so a tempo is not needed.
            layer.notes.push_back({start, length, freq});
            return true;
        }
        if (node.Find("length"))
            return Fail(Json::Pointer(path, "length"), "notes are as long as their steps");
        const std::string notesPath = Json::Pointer(path, "notes");
        if (!notes->isString()) return Fail(notesPath, Expected("a string", *notes));
        if (timing.tempo == 0) return Fail(notesPath, "notes need a \"tempo\"");
        return Pattern(notes->asString(), notesPath, timing, recipe, start, freq, layer);
    }

    // One pass over the steps; a loop repeats them to its end.
    bool Pattern(const std::string& text, const std::string& path, const Timing& timing,
                 const SoundRecipe& recipe, float start, float hitFreq, SoundLayer& layer) {
        // Works in two stages: the text becomes a list of steps, then the list is laid out in
        // time, merging holds into the notes they lengthen.
        enum class Step { Rest, Hold, Note };
        std::vector<std::pair<Step, float>> steps; // with the note's pitch
        std::istringstream in(text);
        std::string token;
        while (in >> token) {
            // A bar line takes no time and is not checked against the meter. It needs spaces
            // around it: "C4|" is one token and fails as a note.
            if (token == "|") continue;
            if (steps.size() == kMaxSteps) return Fail(path, "more than 4096 steps");
            if (token == ".") {
                steps.emplace_back(Step::Rest, 0.0f);
            } else if (token == "-") {
                steps.emplace_back(Step::Hold, 0.0f);
            } else if (token == "x") {
                // Checked here rather than in Layer, as a pattern of named notes alone needs no
                // "freq".
                if (hitFreq == 0 && layer.wave != Wave::Noise)
                    return Fail(path, "\"x\" needs the layer's \"freq\"");
                steps.emplace_back(Step::Note, hitFreq);
            } else {
                float freq = 0;
                if (!NoteFreq(token, freq))
                    return Fail(path, "\"" + token + "\" is not a note (like C4, F#3, Bb5)");
                steps.emplace_back(Step::Note, freq);
            }
        }
        if (steps.empty()) return Fail(path, "no steps");
        const float step = timing.step();
        // A one-shot ends after a single pass, shifted by start. A loop ends at its own length
        // whatever the start, so the last pass may be cut short, and a layer starting at or after
        // that end gets no notes.
        const float end = recipe.loop ? recipe.length : start + steps.size() * step;
        Step last = Step::Rest;
        // The index runs on past the list and is wrapped below. With 16 steps of 0.125 s in a 4 s
        // loop, i goes from 0 to 31 and the pattern sounds twice.
        for (std::size_t i = 0;; ++i) {
            const float at = start + i * step;
            // The margin of a thousandth of a step absorbs float rounding; without it, a step
            // landing a hair before the end would add an extra note there.
            if (at >= end - step * 0.001f) break;
            const auto& [kind, freq] = steps[i % steps.size()];
            // A hold lengthens the note before it; after a rest it rests too.
            if (kind == Step::Rest || (kind == Step::Hold && last == Step::Rest)) {
                last = Step::Rest;
                continue;
            }
            // Reached for a hold only when last is Note, so a note to lengthen exists. "C4 - -" at
            // 0.125 s a step becomes one note of 0.375 s. As last carries over between passes, a
            // hold opening the pattern lengthens the final note of the pass before.
            if (kind == Step::Hold)
                layer.notes.back().length += step;
            else
                layer.notes.push_back({at, step, freq});
            last = Step::Note;
        }
        return true;
    }

    static bool NoteFreq(const std::string& token, float& freq) {
        // Semitones above C, as octave numbers change at C and not at A.
        static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
        if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return false;
        int semitone = kSemitone[token[0] - 'A'];
        std::size_t i = 1;
        // The result may leave 0..11, which moves the note into the neighbouring octave: "Cb4" is
        // -1 and comes out as B3.
        if (token[i] == '#' || token[i] == 'b') semitone += token[i++] == '#' ? 1 : -1;
        // Exactly one octave digit must remain. The size test comes first, so that "A#" is refused
        // before a character past its end is looked at.
        if (i + 1 != token.size() || token[i] < '0' || token[i] > '9') return false;
        // C4 gives 12 * 5 + 0 = 60 and A4 gives 69, the MIDI note tuned to 440 Hz; each 12 above
        // that doubles the frequency, so A5 is 880 Hz.
        const int midi = 12 * (token[i] - '0' + 1) + semitone;
        freq = static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
        return true;
    }

    bool Optional(const Json& node, const std::string& path, const char* key, float min, float max,
                  float& out) {
        const Json* value = node.Find(key);
        // A missing key counts as success and leaves out alone, so whatever the caller put there
        // is the default.
        return !value || Number(*value, Json::Pointer(path, key), min, max, out);
    }

    bool Number(const Json& value, const std::string& path, float min, float max, float& out) {
        if (!value.isNumber()) return Fail(path, Expected("a number", value));
        const double v = value.asNumber();
        // Written as a negated "in range" so that a NaN, which fails both comparisons, is refused
        // too.
        if (!(v >= min && v <= max))
            return Fail(path, "expected a number from " + DataReader::Number(min) + " to " +
                                  DataReader::Number(max));
        out = static_cast<float>(v);
        return true;
    }
};

} // namespace

bool SoundRecipes::Parse(std::string_view text, const std::string& file, SoundRecipe& out,
                         std::string& error) {
    Json doc;
    std::string parseError;
    if (!Json::Parse(text, doc, parseError)) {
        // The JSON parser is not given the file name, so it is put in front here; RecipeReader
        // gets it for its own errors.
        error = file + ": " + parseError;
        return false;
    }
    return RecipeReader(file, error).Document(doc, out);
}

bool SoundRecipes::Load(const std::vector<std::string>& files, std::string& error) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::map<std::string, std::string> fileOf; // sound name → the file of this load that has it
    std::string text;
    for (const std::string& file : files) {
        if (!DataFiles::Read(file, Json::Limits{}.maxBytes, text, error)) return false;
        SoundRecipe recipe;
        if (!Parse(text, file, recipe, error)) return false;
        // try_emplace keeps an existing entry, so on a clash it->second still names the earlier
        // file for the message.
        const auto [it, added] = fileOf.try_emplace(recipe.name, file);
        if (!added) {
            error = file + ": sound \"" + recipe.name + "\" is already defined in " + it->second;
            return false;
        }
        // Tested at load because rendering comes later: for a silent mix Samples returns an empty
        // vector, which would not match the frame count the clip announces. A sound of zero length
        // is refused here too.
        if (!SoundSynth::Audible(recipe)) {
            error = file + ": sound \"" + recipe.name + "\" renders silence";
            return false;
        }
        // Only a sound device asks for the samples; the players need just the length.
        clips.push_back(SoundSynth::Clip(std::move(recipe)));
    }
    // Reached once all files have passed. Add replaces a clip of the same name from an earlier
    // load, while a source already playing the old one keeps it alive through its own pointer.
    for (auto& clip : clips) AudioLibrary::Add(std::move(clip));
    return true;
}

bool SoundRecipes::LoadFolder(const std::string& path, std::string& error) {
    std::vector<std::string> files;
    return DataFiles::ListJson(path, files, error) && Load(files, error);
}

} // namespace zarnivo
