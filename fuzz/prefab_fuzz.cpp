// Scene data: any bytes must give prefabs or a clear error, never a crash; whatever loads
// must also copy into a scene and run a frame.
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "engine/data/PrefabLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace zarnivo;

namespace {

enum class FuzzKind { first, second };

} // namespace

template <> struct zarnivo::EnumNames<FuzzKind> {
    static const EnumInfo& Get() {
        static const EnumInfo info{{"first", "second"}};
        return info;
    }
};

namespace {

// Every kind of field, so the corpus reaches every reader.
class FuzzProbe final : public Component {
    ZARNIVO_COMPONENT(FuzzProbe)
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    FuzzKind kind = FuzzKind::first;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
    std::vector<glm::vec3> points;
    Ref<GameObject> target;
    Ref<FuzzProbe> other;
    std::vector<Ref<GameObject>> templates;
    std::vector<Ref<FuzzProbe>> others;

    static void describe(Fields<FuzzProbe>& f) {
        f.field("flag", &FuzzProbe::flag);
        f.field("count", &FuzzProbe::count);
        f.field("speed", &FuzzProbe::speed);
        f.field("label", &FuzzProbe::label);
        f.field("size", &FuzzProbe::size);
        f.field("offset", &FuzzProbe::offset);
        f.field("tint", &FuzzProbe::tint);
        f.field("kind", &FuzzProbe::kind);
        f.field("ints", &FuzzProbe::ints);
        f.field("floats", &FuzzProbe::floats);
        f.field("strings", &FuzzProbe::strings);
        f.field("points", &FuzzProbe::points);
        f.field("target", &FuzzProbe::target);
        f.field("other", &FuzzProbe::other);
        f.field("templates", &FuzzProbe::templates);
        f.field("others", &FuzzProbe::others);
    }
};

const ComponentRegistry& Registry() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        RegisterEngineComponents(r);
        r.Register<FuzzProbe>();
        Layers::Define(8, "MCG-Terrain");
        return r;
    }();
    return registry;
}

// A prefab loaded before the input, so copies and references of loaded prefabs are reached.
const GameObject* Base() {
    static const std::vector<PrefabLoader::Prefab> base = [] {
        PrefabLoader loader(Registry(), nullptr);
        Json doc;
        std::string error;
        std::vector<PrefabLoader::Prefab> out;
        if (!Json::Parse(R"({"name": "Base", "components": [{"type": "FuzzProbe", "target": "Part"}],
                             "children": [{"name": "Part"}]})",
                         doc, error) ||
            !loader.AddFile("base.json", std::move(doc), error) || !loader.Build(out, error))
            __builtin_trap();
        return out;
    }();
    return base.front().root.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json doc;
    std::string error;
    if (!Json::Parse(text, doc, error)) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    PrefabLoader loader(Registry(),
                        [](const std::string& name) { return name == "Base" ? Base() : nullptr; });
    PrefabLoader::Limits limits;
    limits.maxObjects = 5000; // keeps each run quick; the refusal is the same at any size
    loader.SetLimits(limits);
    std::vector<PrefabLoader::Prefab> prefabs;
    if (!loader.AddFile("input.json", std::move(doc), error) || !loader.Build(prefabs, error)) {
        if (error.rfind("input.json: ", 0) != 0) __builtin_trap(); // every error names its file
        return 0;
    }
    Scene scene;
    for (const auto& p : prefabs) scene.Instantiate(*p.root);
    scene.Tick(0.02f);
    return 0;
}
