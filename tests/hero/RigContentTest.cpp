// The runners and the policeman as shipped in data/: loaded with the real prefab and clip
// loaders and checked for the faults that only show in play — a clip name with no clip, a
// clip that moves a part the rig lacks, a roll too short to duck under a bar, a crash that
// is still playing when the save-me offer opens, heroes that look alike, feet in the road.

#include "app/GameComponents.h"
#include "core/GameLayers.h"
#include "core/Modules.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/animation/Animation.h"
#include "engine/animation/ClipLibrary.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/EnemyController.h"
#include "hero/HeroController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

const std::string kData = std::string(ZARNIVO_SOURCE_DIR) + "/data";

const char* const kHeroes[] = {"HeroRed",     "HeroBlue",   "HeroGold", "HeroTamborinos",
                               "HeroRunubis", "HeroMireth", "HeroKiki"};

// What every rig has: the parts the clips move, the slots carried things are fastened to.
const char* const kRigParts[] = {"Pelvis",    "Torso",     "Head",      "EyeL",      "EyeR",
                                 "ArmUpperL", "ArmUpperR", "ArmLowerL", "ArmLowerR", "HandL",
                                 "HandR",     "LegUpperL", "LegUpperR", "LegLowerL", "LegLowerR",
                                 "FootL",     "FootR",     "SlotSkis",  "SlotHandL", "SlotHandR"};

void Walk(const GameObject& g, std::vector<const GameObject*>& out) {
    out.push_back(&g);
    for (const GameObject* child : g.children()) Walk(*child, out);
}

std::map<std::string, int> NameCounts(const GameObject& root) {
    std::vector<const GameObject*> all;
    Walk(root, all);
    std::map<std::string, int> counts;
    for (const GameObject* g : all) ++counts[g->name];
    return counts;
}

// The clip names a component's "ani…" text fields give, by field.
std::map<std::string, std::vector<std::string>> ClipFields(Component& c) {
    std::map<std::string, std::vector<std::string>> out;
    for (const FieldInfo& f : c.type().fields) {
        if (f.name.rfind("ani", 0) != 0) continue;
        if (f.kind == FieldKind::String) out[f.name] = {*static_cast<std::string*>(f.address(c))};
        if (f.kind == FieldKind::StringList)
            out[f.name] = *static_cast<std::vector<std::string>*>(f.address(c));
    }
    return out;
}

struct Rigs {
    ComponentRegistry registry;
    PrefabLibrary library{registry};
    std::string error;

    bool Load() {
        DefineGameLayers();
        RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        return library.LoadFolder(kData + "/prefabs/hero", error) &&
               ClipLibrary::LoadFolder(kData + "/clips", error);
    }
};

class RigContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        rigs_ = std::make_unique<Rigs>();
        loaded_ = rigs_->Load();
    }
    static void TearDownTestSuite() {
        rigs_.reset();
        ClipLibrary::Clear();
    }
    void SetUp() override { ASSERT_TRUE(loaded_) << rigs_->error; }
    void TearDown() override { Modules.reset(); }

    static const GameObject& Prefab(const std::string& name) {
        const GameObject* g = rigs_->library.Find(name);
        EXPECT_TRUE(g) << "no prefab " << name;
        static const GameObject empty("Missing");
        return g ? *g : empty;
    }
    static HeroController& Hero(const std::string& name) {
        auto* h = Prefab(name).GetComponent<HeroController>();
        EXPECT_TRUE(h) << name << " has no HeroController";
        static HeroController none;
        return h ? *h : none;
    }
    static EnemyController& Police() {
        auto* e = Prefab("Policeman").GetComponent<EnemyController>();
        EXPECT_TRUE(e) << "the policeman has no EnemyController";
        static EnemyController none;
        return e ? *e : none;
    }

    inline static std::unique_ptr<Rigs> rigs_;
    inline static bool loaded_ = false;
};

// Every clip a controller names is loaded, sensibly long, and known to the rig's own player.
TEST_F(RigContent, EveryClipNamedIsLoadedAndOnTheRigsPlayer) {
    std::vector<std::pair<std::string, Component*>> owners;
    for (const char* h : kHeroes) owners.emplace_back(h, &Hero(h));
    owners.emplace_back("Policeman", &Police());
    for (const auto& [rig, owner] : owners) {
        const Animation* player = Prefab(rig).GetComponent<Animation>();
        ASSERT_TRUE(player) << rig;
        const auto fields = ClipFields(*owner);
        EXPECT_GE(fields.size(), rig == "Policeman" ? 6u : 60u) << rig;
        for (const auto& [field, names] : fields) {
            EXPECT_FALSE(names.empty()) << rig << "." << field;
            for (const std::string& name : names) {
                const auto clip = ClipLibrary::Find(name);
                EXPECT_TRUE(clip) << rig << "." << field << " names no clip: \"" << name << "\"";
                if (clip) {
                    EXPECT_GE(clip->length, 0.3f) << name;
                    EXPECT_LE(clip->length, 8.0f) << name;
                }
                EXPECT_NE(std::find(player->clips.begin(), player->clips.end(), name), player->clips.end())
                    << rig << "'s player does not hold " << name;
            }
        }
        for (const std::string& name : player->clips)
            EXPECT_TRUE(ClipLibrary::Find(name)) << rig << ": " << name;
    }
    // The players are the rigs' own.
    for (const char* h : kHeroes) EXPECT_EQ(Hero(h).aniHero.get(), Prefab(h).GetComponent<Animation>()) << h;
    EXPECT_EQ(Police().aniEnemy.get(), Prefab("Policeman").GetComponent<Animation>());
}

// The speed a hero clip field plays at, and how long one play of it may last there.
struct Timing {
    float speed = 0, minSeconds = 0, maxSeconds = 0;
};

Timing HeroTiming(const std::string& field, const HeroController& hc, const ModulesState& m) {
    const auto has = [&](const char* part) { return field.find(part) != std::string::npos; };
    const float clip = hc.numSpeedAni;
    // Run clips: factor 1 plus the game's extra, capped.
    const float run = std::min(clip + m.moreSpeedAni, m.maxSpeedAni);
    if (field == "aniIdleMenu") return {std::min(clip, 1.0f), 1.0f, 4.0f};
    if (field == "aniActionMenu") return {1, 1.0f, 4.0f}; // the menu plays its poses at 1
    if (field == "aniOhNoMenu") return {1, 1.0f, 2.5f};   // the police intro lasts this long
    if (field == "aniRunJumper" || field == "aniRunBonus") return {clip, 0.3f, 1.0f};
    if (field.rfind("aniRun", 0) == 0) return {run, 0.3f, 1.2f};
    if (field == "aniDriver") return {run, 0.5f, 3.0f};
    if (field.rfind("aniJump", 0) == 0) {
        if (has("Power") && !has("Skis")) return {clip * 2.0f, 0.2f, 0.6f}; // looping air run
        return {clip * 1.75f, 0.5f, 0.9f};
    }
    if (has("Wall")) return {clip, 0.3f, 0.8f};
    if (field.rfind("aniLeft", 0) == 0 || field.rfind("aniRight", 0) == 0) return {clip * 0.75f, 0.35f, 0.8f};
    if (field.rfind("aniDown", 0) == 0) return {clip, 0.5f, 0.9f}; // low while a bar passes
    if (field.rfind("aniFall", 0) == 0) return {clip, 0.2f, 0.8f};
    if (field.rfind("aniSide", 0) == 0) return {clip, 0.5f, 1.2f};
    if (field == "aniCallSkis" || field == "aniMoveUp" || field == "aniMoveDown") return {clip, 0.3f, 1.0f};
    // Crashes end before the save-me offer opens: 1, 1, 2 and 3 s after the crash.
    if (field == "aniDieFront" || field == "aniDieBack") return {clip, 0.5f, 1.0f};
    if (field == "aniDieBackScene") return {clip, 0.5f, 1.5f};
    if (field == "aniDieCatch") return {clip, 1.5f, 3.0f};
    return {};
}

// How long a clip lasts in play, at the speed the game plays it: a run stride, a jump's
// movement, a sidestep, a roll that keeps the hero low while a bar passes, crashes that end
// before the save-me offer opens.
TEST_F(RigContent, ClipsLastWhatTheirMomentNeedsAtTheirPlaySpeed) {
    const ModulesState defaults;
    for (const char* h : kHeroes) {
        HeroController& hc = Hero(h);
        for (const auto& [field, names] : ClipFields(hc)) {
            const Timing t = HeroTiming(field, hc, defaults);
            ASSERT_GT(t.speed, 0.0f) << "no timing for " << field;
            for (const std::string& name : names) {
                const auto clip = ClipLibrary::Find(name);
                if (!clip) continue; // reported above
                const float seconds = clip->length / t.speed;
                EXPECT_GE(seconds, t.minSeconds) << h << "." << field << " " << name;
                EXPECT_LE(seconds, t.maxSeconds) << h << "." << field << " " << name;
            }
        }
    }
    const EnemyController& po = Police();
    const struct {
        const std::string* clip;
        float minSeconds, maxSeconds;
    } police[] = {{&po.aniRun, 0.4f, 1.0f},  {&po.aniJump, 0.4f, 1.2f},   {&po.aniFall, 0.3f, 1.0f},
                  {&po.aniStan, 0.8f, 2.5f}, {&po.aniAttack, 1.0f, 3.0f}, {&po.aniIdleStart, 1.0f, 4.0f}};
    for (const auto& c : police) {
        const auto clip = ClipLibrary::Find(*c.clip);
        ASSERT_TRUE(clip) << *c.clip;
        EXPECT_GE(clip->length / po.numEditSpeed, c.minSeconds) << *c.clip;
        EXPECT_LE(clip->length / po.numEditSpeed, c.maxSeconds) << *c.clip;
    }
}

// A clip that moves a part the rig lacks leaves that limb standing still; a name used twice
// would let the player move the wrong object.
TEST_F(RigContent, EveryPartAClipMovesIsInTheRigOnce) {
    std::vector<std::string> rigsToCheck(std::begin(kHeroes), std::end(kHeroes));
    rigsToCheck.push_back("Policeman");
    for (const std::string& rig : rigsToCheck) {
        const GameObject& root = Prefab(rig);
        const auto counts = NameCounts(root);
        for (const auto& [name, n] : counts)
            EXPECT_EQ(n, 1) << rig << ": " << name << " appears " << n << " times";
        for (const char* part : kRigParts) EXPECT_TRUE(counts.count(part)) << rig << " has no " << part;
        const Animation* player = root.GetComponent<Animation>();
        ASSERT_TRUE(player) << rig;
        for (const std::string& name : player->clips) {
            const auto clip = ClipLibrary::Find(name);
            if (!clip) continue;
            for (const Track& t : clip->tracks)
                EXPECT_TRUE(counts.count(t.part)) << rig << ": " << name << " moves " << t.part;
        }
    }
}

TEST_F(RigContent, TheSevenHeroesDifferAndThePolicemanIsHeavier) {
    std::map<std::string, std::set<std::string>> meshes; // hero → "name colour" of every mesh
    std::map<std::string, int> owners;                   // mesh name → heroes that have it
    for (const char* h : kHeroes) {
        std::vector<const GameObject*> all;
        Walk(Prefab(h), all);
        for (const GameObject* g : all)
            if (const auto* m = g->GetComponent<MeshRenderer>()) {
                const glm::vec4 c = m->color;
                meshes[h].insert(g->name + " " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                                 std::to_string(c.b));
                ++owners[g->name];
            }
    }
    for (const char* a : kHeroes) {
        int ownParts = 0;
        for (const std::string& look : meshes[a]) ownParts += owners[look.substr(0, look.find(' '))] == 1;
        EXPECT_GE(ownParts, 2) << a << " needs accessories of his own";
        for (const char* b : kHeroes)
            if (std::string(a) < b) {
                EXPECT_NE(meshes[a], meshes[b]) << a << " looks like " << b;
            }
    }
    const auto chestWidth = [](const std::string& rig) {
        std::vector<const GameObject*> all;
        Walk(Prefab(rig), all);
        for (const GameObject* g : all)
            if (g->name == "Chest") return g->transform().localScale().x;
        return 0.0f;
    };
    for (const char* h : kHeroes) EXPECT_GT(chestWidth("Policeman"), chestWidth(h) + 0.05f) << h;
    for (const char* part : {"Badge", "Belt", "Cap"})
        EXPECT_TRUE(NameCounts(Prefab("Policeman")).count(part)) << "the policeman has no " << part;
}

// Each hero's physics body: the box the track's content is built for, and the probe point.
TEST_F(RigContent, HeroesCarryTheBoxTheTrackIsBuiltFor) {
    for (const char* h : kHeroes) {
        const HeroController& hc = Hero(h);
        const GameObject* box = hc.myCollider.get();
        ASSERT_TRUE(box && box->GetComponent<BoxCollider>()) << h;
        EXPECT_EQ(box->transform().localScale(), glm::vec3(1, 2, 1)) << h;
        EXPECT_EQ(box->transform().localPosition(), glm::vec3(0, 1, 0)) << h;
        ASSERT_TRUE(hc.pointCheckRay) << h;
        EXPECT_GT(hc.pointCheckRay->transform().localPosition().y, 0.0f) << h;
        EXPECT_LT(hc.pointCheckRay->transform().localPosition().y, 2.0f) << h;
        EXPECT_EQ(Prefab(h).layer, box->layer) << h;
        EXPECT_FLOAT_EQ(hc.numSpeedAni, 3.0f) << h;
        EXPECT_FLOAT_EQ(hc.numSpeedAct, 2.0f) << h;
        EXPECT_FLOAT_EQ(hc.moveLeftRight, 5.0f) << h;
    }
    const EnemyController& po = Police();
    EXPECT_LT(po.pointZNear, 0.0f) << "behind the hero";
    EXPECT_LT(po.pointZFar, po.pointZNear - 15.0f) << "far enough back to be out of sight";
}

// A hero from data on a flat road, driven by his own controller: his tuning and his clips
// together must give a lane change, a jump and a roll that fit a track coming at him at
// 15 to 35 units a second.
TEST_F(RigContent, AHeroFromDataChangesLaneJumpsAndRollsInGoodTime) {
    constexpr float kStep = 0.02f;
    for (const char* h : {"HeroRed", "HeroKiki"}) {
        SCOPED_TRACE(h);
        Modules.reset();
        Modules.gameGuide = "NO";
        Modules.distanceEnemy = 2;
        Scene scene("Play");
        PhysicsWorld world(scene);
        GameObject* road = scene.CreateObject("Road");
        road->layer = Layers::NameToLayer("MCG-Terrain");
        road->transform().SetLocalPosition({0, -0.5f, 0});
        road->transform().SetLocalScale({40, 1, 400});
        road->AddComponent<BoxCollider>();
        GameObject* g = scene.Instantiate(Prefab(h));
        g->transform().SetLocalPosition({0, 0.01f, 0});
        auto* hero = g->GetComponent<HeroController>();
        ASSERT_TRUE(hero);
        Modules.mainCharacter = g;
        Modules.statusGame = StatusGame::play;
        const auto run = [&](float seconds) {
            for (float t = 0; t < seconds; t += kStep) scene.Tick(kStep);
        };
        // Seconds until done() holds, at most 3.
        const auto timeUntil = [&](const std::function<bool()>& done) {
            float t = 0;
            for (; t < 3.0f && !done(); t += kStep) scene.Tick(kStep);
            return t;
        };
        const auto clipNow = [&] {
            const AnimationState* s = hero->aniHero->current();
            return s ? s->name() : std::string();
        };
        run(0.2f);
        hero->ReStart();
        run(0.1f);
        ASSERT_EQ(clipNow(), hero->aniRunNormal);

        hero->MoveRight();
        const float lane = timeUntil([&] { return !hero->IsMoving(); });
        EXPECT_GE(lane, 0.15f);
        EXPECT_LE(lane, 0.35f);
        EXPECT_NEAR(g->transform().position().x, hero->moveLeftRight, 0.01f);
        run(0.3f);

        float top = 0;
        hero->MoveUp();
        const std::vector<std::string>& jumps = hero->aniJumpNormal;
        EXPECT_NE(std::find(jumps.begin(), jumps.end(), clipNow()), jumps.end()) << clipNow();
        const float air = timeUntil([&] {
            top = std::max(top, g->transform().position().y);
            return !hero->IsJumping() && !hero->IsFalling();
        });
        EXPECT_GE(air, 0.6f);
        EXPECT_LE(air, 1.3f);
        EXPECT_GE(top, hero->jumpNormalHeight - 0.5f);
        run(0.1f);
        EXPECT_EQ(clipNow(), hero->aniRunNormal) << "back to running after the landing";

        hero->MoveDown();
        const std::vector<std::string>& rolls = hero->aniDownNormal;
        EXPECT_NE(std::find(rolls.begin(), rolls.end(), clipNow()), rolls.end()) << clipNow();
        const float roll = timeUntil([&] { return !hero->IsDown(); });
        EXPECT_GE(roll, 0.5f);
        EXPECT_LE(roll, 0.9f);
        run(0.1f);
        EXPECT_EQ(clipNow(), hero->aniRunNormal);
    }
}

// Posed on a live copy, the grounded clips keep the soles on the road: not sunk into it,
// not floating above it.
TEST_F(RigContent, GroundedClipsKeepTheFeetOnTheRoad) {
    Scene scene("Poses");
    for (const std::string rig : {"HeroRed", "HeroKiki", "Policeman"}) {
        GameObject* copy = scene.Instantiate(Prefab(rig));
        auto* player = copy->GetComponent<Animation>();
        ASSERT_TRUE(player);
        std::vector<std::string> grounded;
        if (rig == "Policeman") {
            const auto* e = copy->GetComponent<EnemyController>();
            // A fresh copy waits at the start in his idle, on his own player.
            ASSERT_TRUE(player->current());
            EXPECT_EQ(player->current()->name(), e->aniIdleStart);
            EXPECT_EQ(e->aniEnemy.get(), player);
            grounded = {e->aniRun, e->aniIdleStart, e->aniStan};
        } else {
            const auto* hc = copy->GetComponent<HeroController>();
            grounded = {hc->aniRunNormal, hc->aniRunMagnet, hc->aniIdleMenu, hc->aniActionMenu,
                        hc->aniSideLeft};
        }
        for (const std::string& name : grounded) {
            ASSERT_TRUE(player->Play(name)) << rig << ": " << name;
            AnimationState* s = player->state(name);
            for (int i = 0; i <= 20; ++i) {
                s->time = s->length() * static_cast<float>(i) / 20.0f;
                player->Sample();
                float lowest = 1e9f;
                for (const char* sole : {"SoleL", "SoleR"}) {
                    const GameObject* g = GetChildObject(copy, sole);
                    ASSERT_TRUE(g) << rig;
                    for (int k = 0; k < 8; ++k) {
                        const glm::vec3 corner(k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f,
                                               k & 4 ? 0.5f : -0.5f);
                        lowest = std::min(lowest, g->transform().TransformPoint(corner).y);
                    }
                }
                EXPECT_GE(lowest, -0.12f) << rig << ": " << name << " at " << s->time;
                EXPECT_LE(lowest, 0.3f) << rig << ": " << name << " at " << s->time;
            }
        }
        scene.DestroyImmediate(copy);
    }
}

} // namespace
} // namespace zarnivo
