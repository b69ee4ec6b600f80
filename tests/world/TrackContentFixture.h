#pragma once

// The city track as shipped in data/, loaded once with the real prefab loader for the
// content tests: every tile template, a live copy of each collected as the pool prepares
// it, the scene code lists and the stream's tuning.

#include "app/GameComponents.h"
#include "core/GameLayers.h"
#include "core/Modules.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Json.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "world/BarrierController.h"
#include "world/BarrierInformation.h"
#include "world/BonusRoadDown.h"
#include "world/CreatePoolTerrains.h"
#include "world/HighItemsController.h"
#include "world/ItemInformation.h"
#include "world/TerrainController.h"
#include "world/TerrainInformation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zarnivo::track_content {

inline const std::string kData = std::string(ZARNIVO_SOURCE_DIR) + "/data";

// Tiles are laid in multiples of one module so scenes of mixed tiles keep a steady rhythm.
constexpr float kTileModule = 40.0f;
// The world bends per vertex: a longer piece would show its straight edges.
constexpr float kLongestPiece = 10.0f;
// The lanes' centres, and how far beside them the track's side objects may stand.
constexpr float kLanes[] = {-5.0f, 0.0f, 5.0f};
constexpr float kLaneBand = 7.5f;
// An ordinary jump rises 5 above the road; the hero's box is about 2 tall.
constexpr float kJumpReach = 5.0f + 2.0f;
constexpr float kEps = 0.01f;

struct Box {
    glm::vec3 min{0.0f}, max{0.0f};
};

// The world box of a unit-centred shape (size around center) on an object.
inline Box WorldBox(const GameObject& g, const glm::vec3& center = glm::vec3(0.0f),
                    const glm::vec3& size = glm::vec3(1.0f)) {
    Box b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            center + size * glm::vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        const glm::vec3 w = g.transform().TransformPoint(corner);
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

inline Box ColliderBox(const GameObject& g) {
    const auto* c = g.GetComponent<BoxCollider>();
    return WorldBox(g, c->center(), c->size());
}

inline void Walk(const GameObject& g, std::vector<const GameObject*>& out) {
    out.push_back(&g);
    for (const GameObject* child : g.children()) Walk(*child, out);
}

inline bool IsUnder(const GameObject* g, const GameObject* root) {
    for (; g; g = g->parent())
        if (g == root) return true;
    return false;
}

inline std::string PathOf(const GameObject* g) {
    std::string path;
    for (; g; g = g->parent()) path = g->name + (path.empty() ? "" : "/") + path;
    return path;
}

inline bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return in.good() || in.eof();
}

// How far an angle in degrees is from the nearest multiple of step.
inline float OffStep(float degrees, float step) {
    const float rest = std::fmod(std::fmod(degrees, step) + step, step);
    return std::min(rest, step - rest);
}

// Whether the union of [a, b] intervals covers [from, to].
inline bool Covers(std::vector<std::pair<float, float>> spans, float from, float to) {
    std::sort(spans.begin(), spans.end());
    float reached = from;
    for (const auto& [a, b] : spans)
        if (a <= reached + kEps) reached = std::max(reached, b);
    return reached >= to - kEps;
}

// One live copy of a tile, collected the way the pool prepares every instance.
struct LiveTile {
    const GameObject* root = nullptr;
    TerrainInformation* info = nullptr;
    std::set<const GameObject*> displays, insteads;
    std::vector<const GameObject*> all;

    // The display or instead an object belongs to, or null for the tile's fixed parts.
    const GameObject* ContentOf(const GameObject* g) const {
        for (; g && g != root; g = g->parent())
            if (displays.count(g) || insteads.count(g)) return g;
        return nullptr;
    }
};

// Everything the content loads into, built once for the whole suite.
struct Content {
    ComponentRegistry registry;
    PrefabLibrary library{registry};
    std::string error;
    std::vector<std::vector<std::string>> scenes;
    TerrainController stream;
    std::map<std::string, const GameObject*> byCode;
    std::vector<const GameObject*> templates;
    Scene scene{"TrackContent"};
    std::map<std::string, LiveTile> live;

    bool Load() {
        DefineGameLayers();
        RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        if (!library.LoadFolder(kData + "/prefabs/track", error)) return false;
        if (!LoadScenes()) return false;

        const GameObject* pool = library.Find("PoolTerrains");
        const auto* create = pool ? pool->GetComponent<CreatePoolTerrains>() : nullptr;
        if (!create) return Fail("no PoolTerrains prefab with a CreatePoolTerrains");
        for (const auto& ref : create->listTypeTerrain) {
            const GameObject* tile = ref.get();
            const auto* info = tile ? tile->GetComponent<TerrainInformation>() : nullptr;
            if (!info) return Fail("a pool entry is not a tile with a TerrainInformation");
            templates.push_back(tile);
            if (!byCode.emplace(info->codeTerrain, tile).second)
                return Fail("two tiles share the code " + info->codeTerrain);
        }
        for (const auto& [code, tile] : byCode) {
            GameObject* copy = scene.Instantiate(*tile);
            LiveTile& t = live[code];
            t.root = copy;
            t.info = copy->GetComponent<TerrainInformation>();
            t.info->GetStart();
            for (const auto& d : t.info->listDisplays) t.displays.insert(d.get());
            for (const auto& i : t.info->listInsteads) t.insteads.insert(i.get());
            Walk(*copy, t.all);
        }
        return true;
    }

    bool LoadScenes() {
        std::string text, parseError;
        Json track;
        if (!ReadText(kData + "/track.json", text)) return Fail("data/track.json: cannot read");
        if (!Json::Parse(text, track, parseError)) return Fail("data/track.json: " + parseError);
        for (const Json& scene :
             track.Find("listSceneTerrain") ? track.Find("listSceneTerrain")->items() : Json::Array{}) {
            std::vector<std::string> codes;
            const Json* list = scene.Find("listTerrain");
            for (const Json& code : list ? list->items() : Json::Array{}) codes.push_back(code.asString());
            scenes.push_back(codes);
        }
        // The stream's tuning is written as a component entry; read it with the scene data's
        // own field reader so a misspelt field fails here.
        const Json* entry = track.Find("terrainController");
        if (!entry || !entry->Find("type") || entry->Find("type")->asString() != "TerrainController")
            return Fail("data/track.json: no terrainController entry");
        for (const auto& [key, value] : entry->members()) {
            if (key == "type") continue;
            const FieldInfo* field = stream.type().FindField(key);
            if (!field) return Fail("data/track.json: TerrainController has no field " + key);
            if (!FieldReader::Read(stream, *field, value, "/terrainController/" + key, error)) return false;
        }
        return true;
    }

    bool Fail(const std::string& message) {
        error = message;
        return false;
    }

    bool IsNormal(int scene) const {
        const auto& n = stream.listIndexScenesNormal;
        return std::find(n.begin(), n.end(), scene) != n.end();
    }
    bool InScene(int scene, const std::string& code) const {
        const auto& codes = scenes[static_cast<std::size_t>(scene)];
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
};

class TrackContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content_ = std::make_unique<Content>();
        loaded_ = content_->Load();
    }
    static void TearDownTestSuite() { content_.reset(); }
    void SetUp() override { ASSERT_TRUE(loaded_) << content_->error; }

    static Content& C() { return *content_; }
    static int Front() { return C().stream.maxShowTerrainFront; }

    inline static std::unique_ptr<Content> content_;
    inline static bool loaded_ = false;
};

} // namespace zarnivo::track_content
