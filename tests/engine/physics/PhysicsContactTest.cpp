#include "engine/physics/PhysicsFixture.h"

namespace zarnivo::physics_test {
namespace {

using PhysicsContactTest = PhysicsFixture;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The hero's shape: body on the root, box on a child. Whether the body or the box is
// switched on first, the box moves with the body.
TEST_F(PhysicsContactTest, FallingBodyComesToRestOnTheGroundAndStaysInContact) {
    for (bool bodyFirst : {true, false}) {
        SCOPED_TRACE(bodyFirst ? "body first" : "box first");
        Scene s;
        PhysicsWorld w(s);
        GameObject* ground = s.CreateObject("ground");
        ground->transform().SetLocalScale({20, 1, 20});
        ground->AddComponent<BoxCollider>();
        auto* groundLog = ground->AddComponent<ContactLog>();
        GameObject* hero = s.CreateObject("hero");
        hero->transform().SetLocalPosition({0, 3, 0});
        GameObject* box = s.CreateObject("heroBox", hero);
        if (bodyFirst) hero->AddComponent<Rigidbody>();
        box->AddComponent<BoxCollider>();
        Rigidbody* body = bodyFirst ? hero->GetComponent<Rigidbody>() : hero->AddComponent<Rigidbody>();
        auto* heroLog = hero->AddComponent<ContactLog>();
        auto* boxLog = box->AddComponent<ContactLog>();

        for (int i = 0; i < 150; ++i) s.Tick(kStep); // three seconds: long after landing

        EXPECT_NEAR(hero->transform().position().y, 1.0f, 1e-3f); // box bottom on the ground's top
        EXPECT_EQ(body->velocity().y, 0.0f);
        ASSERT_EQ(heroLog->entries.size(), 1u) << "one begin and no end flicker while resting";
        EXPECT_EQ(boxLog->entries.size(), 1u) << "the box's own object hears it too";
        const ContactLog::Entry& landing = heroLog->entries[0];
        EXPECT_EQ(landing.what, "enter");
        EXPECT_EQ(landing.other, "ground");
        EXPECT_LT(landing.collision.relativeVelocity.y, -1.0f) << "it came down fast";
        // The four corners of the hero's bottom face, ascending by y, then x, then z.
        const std::vector<glm::vec3> corners = {
            {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
        ASSERT_EQ(landing.collision.contacts.size(), corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            ExpectNear(landing.collision.contacts[i].point, corners[i], "corner " + std::to_string(i));
            EXPECT_EQ(landing.collision.contacts[i].normal, glm::vec3(0, 1, 0));
        }
        ASSERT_EQ(groundLog->entries.size(), 1u);
        EXPECT_EQ(groundLog->entries[0].other, "heroBox");
        EXPECT_EQ(groundLog->entries[0].collision.rigidbody.get(), body);
        EXPECT_EQ(groundLog->entries[0].collision.contacts[0].normal, glm::vec3(0, -1, 0));
    }
}

// A box running along -z into a body standing on the ground. The body gives way along z,
// or, held along z, is pushed aside (not into the ground), or is kinematic and stays where
// its script put it; each time the contact is on its front face, the last point the highest.
TEST_F(PhysicsContactTest, BoxRunningIntoABodyTouchesItsFrontFace) {
    enum class Expect { ShovedBack, PushedAside, Stays };
    const struct {
        const char* name;
        bool kinematic, freezeZ;
        Expect expect;
        std::size_t points; // pushed aside, the boxes meet along one edge of the front face
    } cases[] = {
        {"dynamic", false, false, Expect::ShovedBack, 4},
        {"held along z", false, true, Expect::PushedAside, 2},
        {"kinematic", true, false, Expect::Stays, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        PhysicsWorld w(s);
        GameObject* ground = s.CreateObject("ground");
        ground->transform().SetLocalScale({20, 1, 200});
        ground->AddComponent<BoxCollider>();
        GameObject* hero = s.CreateObject("hero");
        hero->transform().SetLocalPosition({0, 1, 0});
        s.CreateObject("heroBox", hero)->AddComponent<BoxCollider>();
        Rigidbody* body = hero->AddComponent<Rigidbody>();
        body->isKinematic = c.kinematic;
        body->freezePositionZ = c.freezeZ;
        auto* log = hero->AddComponent<ContactLog>();
        GameObject* car = s.CreateObject("car");
        car->transform().SetLocalPosition({0, 1.5f, 5.1f});
        car->transform().SetLocalScale({1, 2, 1}); // taller than the hero: 0.5 .. 2.5
        car->AddComponent<BoxCollider>();

        s.Tick(kStep);
        log->entries.clear(); // standing on the ground from the start
        const ContactLog::Entry* hit = nullptr;
        for (int i = 0; i < 40 && !hit; ++i) {
            car->transform().Translate({0, 0, -0.25f});
            s.Tick(kStep);
            hit = log->Last("enter");
        }
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->other, "car");
        const glm::vec3 at = hero->transform().position();
        ASSERT_EQ(hit->collision.contacts.size(), c.points);
        for (const ContactPoint& p : hit->collision.contacts) {
            EXPECT_NEAR(p.point.z, at.z + 0.5f, 1e-4f) << "on the front face where the box is now";
            EXPECT_EQ(p.normal, glm::vec3(0, 0, -1));
        }
        const glm::vec3 highest = hit->collision.contacts.back().point;
        EXPECT_NEAR(highest.y, at.y + 0.5f, 1e-4f) << "the last point is at the top of the hero's box";
        EXPECT_NEAR(highest.x, 0.5f, 1e-4f);
        EXPECT_NEAR(hit->collision.contacts.front().point.y, at.y - 0.5f, 1e-4f);
        switch (c.expect) {
        case Expect::ShovedBack:
            EXPECT_LT(at.z, 0.0f);
            EXPECT_NEAR(at.y, 1.0f, 1e-4f);
            break;
        case Expect::PushedAside:
            EXPECT_EQ(at.z, 0.0f);
            EXPECT_NEAR(at.x, 1.0f, 1e-4f) << "beside the car";
            EXPECT_NEAR(at.y, 1.0f, 1e-4f) << "still on the ground";
            break;
        case Expect::Stays:
            EXPECT_EQ(at, glm::vec3(0, 1, 0));
            break;
        }
    }
}

// A bar just below the top of a body that rests a hair deep in the ground, held along z:
// the ground is left upward or not at all, never through its whole depth, and the bar's
// hit is still told.
TEST_F(PhysicsContactTest, ABarAtHeadHeightNeverPushesABodyThroughTheGround) {
    Ground();
    Rigidbody* body = Body("hero", {0, 1.0f, 0});
    body->freezePositionZ = true;
    auto* log = body->gameObject().AddComponent<ContactLog>();
    // 0.2 into the top of the hero's box (0.5 .. 1.5); it arrives 0.3 deep along z, so its
    // shallow way out is up and the ground's way up leads into it.
    GameObject* bar = Box("bar", {0, 1.9f, 2.45f}, {4, 1.2f, 0.5f});
    Step();
    const ContactLog::Entry* hit = nullptr;
    for (int i = 0; i < 20 && !hit; ++i) {
        bar->transform().Translate({0, 0, -0.4f});
        Step();
        for (const auto& e : log->entries)
            if (e.what == "enter" && e.other == "bar") hit = &e;
    }
    ASSERT_NE(hit, nullptr) << "the bar's hit is told";
    EXPECT_GT(body->transform().position().y, 0.9f) << "not pushed under the ground";
}

// Rounding leaves a resting body a hair above or below the ground; within the skin that
// still counts as touching, a visible gap does not.
TEST_F(PhysicsContactTest, BoxesCloserThanTheSkinTouch) {
    const struct {
        float gap;
        bool touching;
    } cases[] = {{-0.01f, true}, {0.0f, true}, {0.004f, true}, {0.01f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        Scene s;
        PhysicsWorld w(s);
        s.CreateObject("ground")->AddComponent<BoxCollider>(); // top at 0.5
        GameObject* hero = s.CreateObject("hero");
        hero->transform().SetLocalPosition({0, 1.0f + c.gap, 0});
        hero->AddComponent<BoxCollider>();
        hero->AddComponent<Rigidbody>()->isKinematic = true;
        auto* log = hero->AddComponent<ContactLog>();
        s.Tick(kStep);
        EXPECT_EQ(log->Count("enter", "ground"), c.touching ? 1 : 0);
    }
}

TEST_F(PhysicsContactTest, LeavingAPlatformEndsTheContactAndTheBodyFalls) {
    Ground();
    GameObject* platform = Box("platform", {0, 2, 0}, {4, 1, 4}); // top at 2.5
    Rigidbody* body = Body("hero", {0, 3.0f, 0});
    auto* log = body->gameObject().AddComponent<ContactLog>();
    Step(10);
    ASSERT_EQ(log->Count("enter", "platform"), 1);
    // The platform runs away under the hero, as the track does.
    for (int i = 0; i < 30; ++i) {
        platform->transform().Translate({0, 0, -0.25f});
        Step();
    }
    Step(40);
    EXPECT_EQ(log->Count("exit", "platform"), 1);
    const ContactLog::Entry* exit = log->Last("exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->collision.contacts.empty());
    EXPECT_EQ(exit->collision.collider.get(), platform->GetComponent<BoxCollider>());
    EXPECT_EQ(log->Count("enter", "ground"), 1) << "it fell down to the ground";
    EXPECT_NEAR(body->transform().position().y, 1.0f, 1e-3f);
}

// However a box stops taking part, the body in contact with it hears the end at the next
// step, and queries stop finding it at once.
TEST_F(PhysicsContactTest, SwitchingOffTheOtherBoxEndsTheContact) {
    const struct {
        const char* name;
        void (*switchOff)(Scene&, GameObject&);
        bool gone; // the handles in the end report read as none
    } cases[] = {
        {"disable the box", [](Scene&, GameObject& g) { g.GetComponent<BoxCollider>()->SetEnabled(false); },
         false},
        {"switch the object off", [](Scene&, GameObject& g) { g.SetActive(false); }, false},
        {"destroy the object", [](Scene& s, GameObject& g) { s.Destroy(&g); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        PhysicsWorld w(s);
        GameObject* ground = s.CreateObject("ground");
        ground->transform().SetLocalScale({20, 1, 20});
        ground->AddComponent<BoxCollider>();
        GameObject* hero = s.CreateObject("hero");
        hero->transform().SetLocalPosition({0, 1, 0});
        s.CreateObject("heroBox", hero)->AddComponent<BoxCollider>();
        hero->AddComponent<Rigidbody>()->isKinematic = true;
        auto* log = hero->AddComponent<ContactLog>();
        s.Tick(kStep);
        ASSERT_EQ(log->Count("enter", "ground"), 1);

        c.switchOff(s, *ground);
        s.Tick(kStep); // a destroy takes effect at the end of this frame
        s.Tick(kStep);
        const ContactLog::Entry* exit = log->Last("exit");
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(log->entries.size(), 2u);
        EXPECT_EQ(exit->other, c.gone ? "" : "ground");
        EXPECT_EQ(static_cast<bool>(exit->collision.collider), !c.gone);
        RaycastHit hit;
        EXPECT_FALSE(
            w.Raycast({0, 0.4f, 0}, {0, -1, 0}, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers, hit));
        std::vector<Ref<BoxCollider>> left;
        w.OverlapSphere({0, 0, 0}, 1.0f, left);
        EXPECT_EQ(left.size(), 1u) << "only the hero's own box is left";
    }
}

TEST_F(PhysicsContactTest, TriggerIsEnteredOncePerEntryAndNeverPushes) {
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        Scene s;
        PhysicsWorld w(s);
        GameObject* ground = s.CreateObject("ground");
        ground->transform().SetLocalScale({20, 1, 200});
        ground->AddComponent<BoxCollider>();
        GameObject* hero = s.CreateObject("hero");
        hero->transform().SetLocalPosition({0, 1, 0});
        s.CreateObject("heroBox", hero)->AddComponent<BoxCollider>();
        Rigidbody* body = hero->AddComponent<Rigidbody>();
        body->isKinematic = kinematic;
        body->freezePositionZ = true;
        auto* heroLog = hero->AddComponent<ContactLog>();
        GameObject* coin = s.CreateObject("coin");
        coin->transform().SetLocalPosition({0, 1, 4});
        coin->AddComponent<BoxCollider>()->isTrigger = true;
        auto* coinLog = coin->AddComponent<ContactLog>();

        auto pass = [&](float dz) {
            for (int i = 0; i < 32; ++i) { // across the hero and out the other side
                coin->transform().Translate({0, 0, dz});
                s.Tick(kStep);
            }
        };
        pass(-0.25f);
        EXPECT_EQ(heroLog->Count("trigger", "coin"), 1);
        EXPECT_EQ(coinLog->Count("trigger", "heroBox"), 1);
        pass(0.25f); // and back through again
        EXPECT_EQ(heroLog->Count("trigger", "coin"), 2);
        EXPECT_EQ(heroLog->Count("enter", "coin") + heroLog->Count("exit", "coin"), 0);
        ExpectNear(hero->transform().position(), {0, 1, 0}, "a trigger does not push");
    }
}

} // namespace
} // namespace zarnivo::physics_test
