#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
    const struct {
        glm::vec3 euler;
        glm::vec3 forward; // where +z ends up
        glm::vec3 right;   // where +x ends up
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},
        // Z first, then X, then Y: the roll happens before the yaw.
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        const glm::quat q = Transform::QuatFromEuler(c.euler);
        ExpectNear(q * glm::vec3(0, 0, 1), c.forward, "forward");
        ExpectNear(q * glm::vec3(1, 0, 0), c.right, "right");
        const glm::quat back = Transform::QuatFromEuler(Transform::EulerFromQuat(q));
        ExpectNear(back * glm::vec3(0, 0, 1), c.forward, "round trip");
        ExpectNear(back * glm::vec3(1, 0, 0), c.right, "round trip");
    }
    ExpectNear(Transform::EulerFromQuat(Transform::QuatFromEuler({10, -30, 350})), {10, 330, 350}, "0..360");
}

TEST(TransformTest, WorldValuesFollowTheParentChain) {
    Scene scene;
    GameObject* tile = scene.CreateObject("tile");
    GameObject* car = scene.CreateObject("car", tile);
    tile->transform().SetLocalPosition({0, 0, 40});
    tile->transform().SetLocalEulerAngles({0, 90, 0});
    tile->transform().SetLocalScale({2, 2, 2});
    car->transform().SetLocalPosition({0, 1, 5});
    ExpectNear(car->transform().position(), {10, 2, 40}, "child world position");
    ExpectNear(car->transform().lossyScale(), {2, 2, 2}, "scale");
    // Moving the parent moves the cached child too.
    tile->transform().SetLocalPosition({0, 0, 30});
    ExpectNear(car->transform().position(), {10, 2, 30}, "after the parent moved");
    car->transform().SetPosition({0, 0, 0});
    ExpectNear(car->transform().localPosition(), {15, 0, 0},
               "world set through the parent"); // yaw 90, scale 2
    ExpectNear(tile->transform().InverseTransformPoint(car->transform().position()),
               car->transform().localPosition(), "inverse");

    // Re-parenting keeps the world position unless asked otherwise.
    car->transform().SetLocalPosition({0, 1, 5});
    const glm::vec3 world = car->transform().position();
    car->SetParent(nullptr);
    ExpectNear(car->transform().position(), world, "kept");
    car->SetParent(tile, false);
    ExpectNear(car->transform().localPosition(), world, "local values kept instead");
}

TEST(TransformTest, SettingTheSameValuesChangesNothingButOtherValuesStillApply) {
    Scene scene;
    GameObject* tile = scene.CreateObject("tile");
    GameObject* leg = scene.CreateObject("leg", tile);
    Transform& t = leg->transform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 90, 0});
    const std::uint64_t version = t.worldVersion();
    // A rig's resting limb is set to the same pose every frame: its world stays as it was.
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 90, 0});
    t.SetLocalScale({1, 1, 1});
    EXPECT_EQ(t.worldVersion(), version);
    // The same angles after a turn given as a rotation still turn it back.
    t.SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
    t.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0}, "turned back by the same angles");
    EXPECT_NE(t.worldVersion(), version);

    // Placing in world space uses the parent as it is now, not as it was last time.
    t.SetPosition({0, 0, 10});
    tile->transform().SetLocalPosition({0, 0, 4});
    t.SetPosition({0, 0, 10});
    ExpectNear(t.localPosition(), {0, 0, 6}, "through the moved parent");
    ExpectNear(t.position(), {0, 0, 10}, "where it was put");
}

} // namespace
} // namespace zarnivo
