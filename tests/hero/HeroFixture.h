#pragma once

// The hero as the scene data builds him (a body at depth 0, his unit box on a child scaled
// 1 × 2 × 1, the ray point inside it, a clip player with a small clip set) standing in the
// middle lane of a long flat road, in play, with the tutorial done. Every outside call the
// hero makes is recorded.

#include "core/GameLayers.h"
#include "core/Modules.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/animation/Animation.h"
#include "engine/animation/ClipLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "hero/HeroController.h"
#include "world/BarrierInformation.h"
#include "world/ItemInformation.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace zarnivo {

// Reaches the hero's inner state the way only his own code does.
struct HeroTestAccess {
    static void JumpHero(HeroController& h) { h.JumpHero(); }
    static void Contact(HeroController& h, const Collision& c) { h.OnCollisionEnter(c); }
    static void SetMode(HeroController& h, TypeAniRun mode) { h.typeAniRun = mode; }
    static void SetClip(HeroController& h, TypeAniRun clip) { h.mesAniRunNow = clip; }
    static void SetFalling(HeroController& h, bool falling) { h.checkFalling = falling; }
    static void SetOnGround(HeroController& h, bool ground) { h.doneJumpHero = ground; }
    static glm::vec3 OldPoint(const HeroController& h) { return h.oldPointBefore; }
    static void PlayClip(HeroController& h, const std::string& clip, TypeAniRun type) {
        h.CallAniNew(clip, type, false);
    }
};

namespace hero_test {

constexpr float kStep = 0.02f; // one physics step and one frame per tick

// A component that answers a routine by name, as the later dialogs and services will.
class RoutineCounter final : public Component {
    ZARNIVO_COMPONENT(RoutineCounter)
public:
    std::map<std::string, int> calls;
    void StartShowMessage() { ++calls["StartShowMessage"]; }
    void CancelRoom() { ++calls["CancelRoom"]; }
    void ResetRoom() { ++calls["ResetRoom"]; }
    static void describe(Fields<RoutineCounter>& f) {
        f.routine("StartShowMessage", &RoutineCounter::StartShowMessage);
        f.routine("CancelRoom", &RoutineCounter::CancelRoom);
        f.routine("ResetRoom", &RoutineCounter::ResetRoom);
    }
};

class HeroTest : public ::testing::Test {
protected:
    // Clips: the run loops, every other clip plays once for 0.5 s.
    static constexpr const char* kClips[] = {
        "h.run",   "h.runMagnet", "h.runSkis", "h.runSkisMagnet", "h.jump",     "h.jumpPower", "h.jumpSkis",
        "h.fall",  "h.left",      "h.right",   "h.leftSkis",      "h.down",     "h.downSkis",  "h.sideL",
        "h.sideR", "h.dieFront",  "h.dieBack", "h.dieScene",      "h.dieCatch", "h.idle"};

    void SetUp() override { Fresh(); }

    // A new scene, hero and state; table tests take one per case.
    void Fresh() {
        world_.reset();
        scene_.reset();
        calls.clear();
        indicators.clear();
        Modules.reset();
        scene_ = std::make_unique<Scene>("HeroTest");
        world_ = std::make_unique<PhysicsWorld>(*scene_);
        DefineGameLayers();
        Modules.gameGuide = "NO";
        Modules.distanceEnemy = 2;
        for (const char* name : kClips) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = name;
            clip->length = 0.5f;
            clip->wrapMode = std::string(name).rfind("h.run", 0) == 0 ? WrapMode::Loop : WrapMode::Once;
            ClipLibrary::Add(clip);
        }

        road = Box("Road", {0, -0.5f, 0}, {40, 1, 400}, "MCG-Terrain");

        heroObject = scene_->CreateObject("Hero");
        heroObject->layer = Layers::NameToLayer("MCG-Hero");
        heroObject->transform().SetLocalPosition({0, 0.01f, 0});
        body = heroObject->AddComponent<Rigidbody>();
        body->freezePositionZ = body->freezeRotation = true;
        GameObject* box = scene_->CreateObject("Collider", heroObject);
        box->layer = heroObject->layer;
        box->transform().SetLocalPosition({0, 1, 0});
        box->transform().SetLocalScale({1, 2, 1});
        box->AddComponent<BoxCollider>();
        GameObject* ray = scene_->CreateObject("PointCheckRay", heroObject);
        ray->transform().SetLocalPosition({0, 1, 0});
        ani = heroObject->AddComponent<Animation>();
        ani->clips.assign(std::begin(kClips), std::end(kClips));
        ani->playAutomatically = false;

        // Filled before it wakes, as a copy of the scene data would be.
        auto made = std::make_unique<HeroController>();
        made->myCollider = box;
        made->pointCheckRay = ray;
        made->aniHero = ani;
        made->aniRunNormal = "h.run";
        made->aniRunMagnet = "h.runMagnet";
        made->aniRunSkis = "h.runSkis";
        made->aniRunSkisMagnet = "h.runSkisMagnet";
        made->aniJumpNormal = {"h.jump"};
        made->aniJumpMagnet = {"h.jump"};
        made->aniJumpPower = {"h.jumpPower"};
        made->aniJumpMagnetPower = {"h.jumpPower"};
        made->aniJumpSkis = {"h.jumpSkis"};
        made->aniJumpSkisPower = {"h.jumpSkis"};
        made->aniJumpSkisMagnet = {"h.jumpSkis"};
        made->aniJumpSkisMagnetPower = {"h.jumpSkis"};
        made->aniFallNormal = "h.fall";
        made->aniLeftNormal = "h.left";
        made->aniRightNormal = "h.right";
        made->aniLeftSkis = "h.leftSkis";
        made->aniDownNormal = {"h.down"};
        made->aniDownSkis = {"h.downSkis"};
        made->aniSideLeft = "h.sideL";
        made->aniSideRight = "h.sideR";
        made->aniDieFront = "h.dieFront";
        made->aniDieBack = "h.dieBack";
        made->aniDieBackScene = "h.dieScene";
        made->aniDieCatch = "h.dieCatch";
        made->aniIdleMenu = "h.idle";
        // Brisk enough that a test runs in few frames; the rules do not depend on it.
        made->speedMoveLeftRight = 5.0f;
        made->speedMoveBack = 5.0f;
        made->speedJumpNormal = 4.0f;
        made->speedJumpPower = 4.0f;
        made->speedJumpJumper = 10.0f;
        made->speedJumpRocket = 10.0f;
        made->speedJumpCable = 10.0f;
        Record(*made);
        hero = static_cast<HeroController*>(heroObject->AttachComponent(std::move(made)));
        Modules.mainCharacter = heroObject;

        Modules.statusGame = StatusGame::play;
        Run(0.2f); // settle on the road
        hero->ReStart();
        Run(0.1f);
    }

    void TearDown() override {
        world_.reset();
        scene_.reset();
        Modules.reset();
        ClipLibrary::Clear();
    }

    // Every outside call, by name, with its argument when it has one.
    void Record(HeroController& h) {
        auto note = [this](const std::string& what) { return [this, what] { ++calls[what]; }; };
        h.links.handleGameOver = note("handleGameOver");
        h.links.buttonStopRecord = note("buttonStopRecord");
        h.links.removeJumperItem = [this] {
            ++calls["removeJumperItem"];
            Modules.useJumper = false;
        };
        h.links.removeRocketItem = [this] {
            ++calls["removeRocketItem"];
            Modules.useRocket = false;
        };
        h.links.removeCableItem = [this] {
            ++calls["removeCableItem"];
            Modules.useCable = false;
        };
        h.links.removeProgress = [this](TypeItems k) {
            ++calls["removeProgress." + EnumNames<TypeItems>::Get().names[static_cast<std::size_t>(k)]];
        };
        h.links.runFunctionItem = [this](TypeItems k, float, bool) {
            ++calls["runFunctionItem." + EnumNames<TypeItems>::Get().names[static_cast<std::size_t>(k)]];
        };
        h.links.hasIndicator = [this](TypeItems k) { return indicators.count(k) > 0; };
    }

    GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& scale,
                    const std::string& layer = "Default", bool trigger = false) {
        GameObject* g = scene_->CreateObject(name);
        g->layer = Layers::NameToLayer(layer);
        g->transform().SetLocalPosition(position);
        g->transform().SetLocalScale(scale);
        g->AddComponent<BoxCollider>()->isTrigger = trigger;
        return g;
    }
    GameObject* Barrier(const std::string& name, const glm::vec3& position, const glm::vec3& scale,
                        TypeBarrier kind = TypeBarrier::normal, TypeFalling fall = TypeFalling::front) {
        GameObject* g = Box(name, position, scale, "MCG-Barrier");
        auto* info = g->AddComponent<BarrierInformation>();
        info->typeBarrier = kind;
        info->typeFalling = fall;
        return g;
    }

    void Run(float seconds) {
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i) scene_->Tick(kStep);
    }
    // Ticks until the test holds (true) or the time is up (false).
    template <class F> bool RunUntil(F&& done, float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            if (done()) return true;
            scene_->Tick(kStep);
        }
        return done();
    }
    glm::vec3 Position() const { return heroObject->transform().position(); }
    // Walks to a lane and waits there.
    void ToLane(int lane) {
        while (hero->GetLaneNew() != lane) {
            if (lane < hero->GetLaneNew())
                hero->MoveLeft();
            else
                hero->MoveRight();
            ASSERT_TRUE(RunUntil([&] { return !hero->IsMoving(); }, 3.0f));
        }
        Run(0.1f);
    }
    // A contact reported by the physics: the other side's object and its highest point.
    void Touch(GameObject& other, const glm::vec3& point) {
        Collision c;
        c.gameObject = &other;
        c.collider = other.GetComponent<BoxCollider>();
        c.contacts.push_back({point, {0, 1, 0}});
        HeroTestAccess::Contact(*hero, c);
    }
    std::string ClipNow() const {
        const AnimationState* s = ani->current();
        return s ? s->name() : "";
    }

    void Tick() { scene_->Tick(kStep); }

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsWorld> world_;
    GameObject* road = nullptr;
    GameObject* heroObject = nullptr;
    Rigidbody* body = nullptr;
    Animation* ani = nullptr;
    HeroController* hero = nullptr;
    std::map<std::string, int> calls;
    std::map<TypeItems, bool> indicators;
};

} // namespace hero_test
} // namespace zarnivo
