#include "engine/physics/PhysicsFixture.h"

namespace zarnivo::physics_test {
namespace {

using PhysicsSqueezeTest = PhysicsFixture;

// A body held along z, standing on the ground (its box 0.5 .. 1.5 high), meets a box coming
// along -z. Shoved aside, it never leaves through the far side of anything: not through the
// wall beside the lane, not up over a bar that hit its head. The hit is always told.
TEST_F(PhysicsSqueezeTest, AShovedBodyNeverGoesOutThroughTheFarSide) {
    const struct {
        const char* name;
        float bodyX;
        glm::vec3 at, size; // of the oncoming box, before it starts moving
        bool wall;          // a wall from x = 8 to 9 beside the body's lane
    } cases[] = {
        // Shoved toward the wall by a bus as wide as a lane: 0.1 short of room beside it.
        {"bus beside the wall", 5.0f, {5, 2.5f, 8}, {4.2f, 3.8f, 12}, true},
        // A bar as high above the body's feet as half its width plus the body's: the way up
        // over it is exactly as short as the way aside.
        {"bar at head height", 0.0f, {0, 2.1f, 3}, {4.4f, 2.2f, 0.5f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        PhysicsWorld w(s);
        GameObject* ground = s.CreateObject("ground");
        ground->transform().SetLocalScale({20, 1, 200});
        ground->AddComponent<BoxCollider>();
        if (c.wall) {
            GameObject* wall = s.CreateObject("wall");
            wall->transform().SetLocalPosition({8.5f, 6, 0});
            wall->transform().SetLocalScale({1, 12, 200});
            wall->AddComponent<BoxCollider>();
        }
        GameObject* hero = s.CreateObject("hero");
        hero->transform().SetLocalPosition({c.bodyX, 1, 0});
        s.CreateObject("heroBox", hero)->AddComponent<BoxCollider>();
        Rigidbody* body = hero->AddComponent<Rigidbody>();
        body->freezePositionZ = true;
        auto* log = hero->AddComponent<ContactLog>();
        GameObject* oncoming = s.CreateObject("oncoming");
        oncoming->transform().SetLocalPosition(c.at);
        oncoming->transform().SetLocalScale(c.size);
        oncoming->AddComponent<BoxCollider>();
        s.Tick(kStep);

        for (int i = 0; i < 40; ++i) {
            oncoming->transform().Translate({0, 0, -0.4f});
            s.Tick(kStep);
            const glm::vec3 p = hero->transform().position();
            ASSERT_LT(p.x, 8.0f) << "step " << i << ": out through the wall";
            ASSERT_LT(p.y, 1.6f) << "step " << i << ": lifted over the box";
            ASSERT_GT(p.y, 0.9f) << "step " << i << ": down through the ground";
        }
        ASSERT_EQ(log->Count("enter", "oncoming"), 1);
        for (const auto& e : log->entries)
            if (e.what == "enter" && e.other == "oncoming") {
                ASSERT_FALSE(e.collision.contacts.empty());
                EXPECT_EQ(e.collision.contacts.back().normal, glm::vec3(0, 0, -1)) << "hit on the front";
            }
    }
}

} // namespace
} // namespace zarnivo::physics_test
