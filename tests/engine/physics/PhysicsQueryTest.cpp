/*
 * Checks the questions that can be put to a physics world: the nearest box along a ray, the boxes
 * within a sphere, a box's world bounds and the number of boxes taking part. The tests place boxes
 * with the fixture's helpers and ask at once, without stepping the scene, so the answers must
 * follow from the current transforms and switches alone. GoogleTest builds a new fixture for each
 * test, so boxes from one never show up in another.
 */
#include "engine/Layers.h"
#include "engine/physics/PhysicsFixture.h"

#include <cmath>

namespace zarnivo::physics_test {
namespace {

using PhysicsQueryTest = PhysicsFixture;

// Box takes these as plain layer numbers, while queries take a mask; Layers::Bit turns one into
// the other.
constexpr int kTerrain = 8;
constexpr int kBarrier = 9;

// The boxes are unit cubes scaled about their centres, so the ground slab reaches from y -0.5 to
// 0.5 and its top is where downward rays end.
TEST_F(PhysicsQueryTest, RaycastFindsTheNearestBoxOnTheMaskedLayers) {
    Box("ground", {0, 0, 0}, {20, 1, 200}, kTerrain); // top 0.5
    Box("roof", {0, 5.5f, 0}, {4, 1, 4}, kBarrier);   // 5 .. 6
    Box("sign", {0, 8.5f, 0}, {4, 1, 4}, kBarrier);   // 8 .. 9, above the roof
    Box("coin", {0, 2.5f, 0}, {1, 1, 1}, 0, true);    // trigger, 2 .. 3
    Box("wall", {0, 1.5f, 20}, {20, 2, 1}, kBarrier); // across the track, 19.5 .. 20.5
    const std::uint32_t all = PhysicsWorld::kAllLayers, terrain = Layers::Bit(kTerrain);
    const float inf = PhysicsWorld::kInfinity;
    // Distances are in world units from the origin to the struck face: up from 1.5 to the roof's
    // underside at 5 is 3.5. The limit is inclusive, as the ray with direction length 4 still hits
    // at exactly 1.0. A box that holds the origin is passed through, yet starting right on a face
    // counts as a hit at 0. The slanted ray covers 9.5 along z, times sqrt(1 + 0.1 * 0.1) for its
    // rise, and meets the wall at y 2.45, just under its top at 2.5.
    const struct {
        const char* name;
        glm::vec3 origin, direction;
        float maxDistance;
        std::uint32_t mask;
        bool triggers;
        const char* expected; // nullptr: no hit
        float distance;
        glm::vec3 normal;
    } cases[] = {
        {"down to the ground", {0, 1.5f, 0}, {0, -1, 0}, inf, all, false, "ground", 1.0f, {0, 1, 0}},
        {"up skips the trigger", {0, 1.5f, 0}, {0, 1, 0}, inf, all, false, "roof", 3.5f, {0, -1, 0}},
        {"up with triggers", {0, 1.5f, 0}, {0, 1, 0}, inf, all, true, "coin", 0.5f, {0, -1, 0}},
        {"up on terrain only", {0, 1.5f, 0}, {0, 1, 0}, inf, terrain, false, nullptr, 0, {}},
        {"too short", {0, 1.5f, 0}, {0, -1, 0}, 0.9f, all, false, nullptr, 0, {}},
        {"direction length is ignored",
         {0, 1.5f, 0},
         {0, -4, 0},
         1.0f,
         all,
         false,
         "ground",
         1.0f,
         {0, 1, 0}},
        {"from inside the roof it passes through",
         {0, 5.4f, 0},
         {0, -1, 0},
         inf,
         all,
         false,
         "ground",
         4.9f,
         {0, 1, 0}},
        {"from inside the roof upward", {0, 5.4f, 0}, {0, 1, 0}, inf, all, false, "sign", 2.6f, {0, -1, 0}},
        {"from a face into the box", {0, 0.5f, 0}, {0, -1, 0}, inf, all, false, "ground", 0.0f, {0, 1, 0}},
        {"along the track", {0, 1.5f, -10}, {0, 0, 1}, inf, all, false, "wall", 29.5f, {0, 0, -1}},
        {"slanted",
         {0, 1.5f, 10},
         {0, 0.1f, 1},
         inf,
         all,
         false,
         "wall",
         9.5f * std::sqrt(1.01f),
         {0, 0, -1}},
        {"no direction", {0, 1.5f, 0}, {0, 0, 0}, inf, all, false, nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = world.Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        // A miss has no collider to look at, and the case without a direction must not reach the
        // normalize below, which would divide by zero.
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The normal belongs to the struck face, not to the ray, so even the slanted case expects
        // a pure axis and can compare exactly.
        EXPECT_EQ(hit.normal, c.normal);
        const glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0.0f, 1e-4f);
    }
}

// The answer is ordered by rising z: behind at -2, gate at -1, side at 0, ahead at 2. That is
// neither the order of creation nor of distance, where gate at 0.5 and ahead at 1.5 would come
// first.
TEST_F(PhysicsQueryTest, OverlapSphereCollectsTheLayerInTrackOrder) {
    Box("ground", {0, 0, 0}, {20, 1, 200}, kTerrain);
    Box("far", {0, 1, 3.6f}, {1, 1, 1}, kBarrier);      // nearest face 3.1 away
    Box("ahead", {0, 1, 2}, {1, 1, 1}, kBarrier);       // 1.5 .. 2.5
    Box("side", {-3, 1, 0}, {1, 1, 1}, kBarrier);       // face at x -2.5
    Box("behind", {2, 1, -2}, {1, 1, 1}, kBarrier);     // corner (1.5, -1.5) in the plane
    Box("gate", {0, 1, -1}, {1, 1, 1}, kBarrier, true); // a trigger on the layer
    const auto names = [](const std::vector<Ref<BoxCollider>>& found) {
        std::vector<std::string> out;
        for (const auto& c : found) out.push_back(c->gameObject().name);
        return out;
    };
    // One list for every query, as the game keeps them: each answer replaces the last.
    std::vector<Ref<BoxCollider>> found;
    const auto near = [&](float radius, std::uint32_t mask, bool triggers = true) {
        world.OverlapSphere({0, 1, 0}, radius, found, mask, triggers);
        return names(found);
    };
    const std::uint32_t barrier = Layers::Bit(kBarrier);
    // The far box starts 3.1 away and stays out at radius 3. The corner of behind is sqrt(1.5 *
    // 1.5 + 1.5 * 1.5), about 2.12, away and so is within reach.
    EXPECT_EQ(near(3.0f, barrier), (std::vector<std::string>{"behind", "gate", "side", "ahead"}));
    EXPECT_EQ(near(3.0f, barrier, false), (std::vector<std::string>{"behind", "side", "ahead"}));
    // A radius of 3.2 would reach the far box too, so its absence here is the mask's doing.
    EXPECT_EQ(near(3.2f, Layers::Bit(kTerrain)), (std::vector<std::string>{"ground"}));
    // A negative radius finds nothing and still empties the list, which held the ground until now.
    // Were it merely squared, it would act as radius 1 and reach the gate 0.5 away.
    EXPECT_TRUE(near(-1.0f, PhysicsWorld::kAllLayers).empty());
}

TEST_F(PhysicsQueryTest, QueriesSeeBoxesWhereTheirTransformsPutThemNow) {
    GameObject* tile = scene.CreateObject("tile");
    GameObject* floor = Box("floor", {0, 0, 0}, {4, 1, 4});
    floor->SetParent(tile);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
    // The tile moves between queries with no physics step in between.
    tile->transform().SetLocalPosition({0, 2, 30});
    // The floor went along with its parent and now covers z 28 to 32, so nothing is left under the
    // old spot.
    EXPECT_FALSE(
        world.Raycast({0, 5, 0}, {0, -1, 0}, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers, hit));
    ASSERT_TRUE(
        world.Raycast({0, 5, 30}, {0, -1, 0}, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-5f);
    // The size is in local units and grows about the centre: height 3 at scale 1 adds 1.5 to the
    // tile's y of 2, which puts the top at 3.5.
    floor->GetComponent<BoxCollider>()->SetSize({1, 3, 1});
    ASSERT_TRUE(
        world.Raycast({0, 5, 30}, {0, -1, 0}, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-5f);
}

// The parent's turn carries the child's offset of 2 along z to world x, so the child sits at (12,
// 1, 5) and the raised centre at y 1.5. The turn also swaps the extents: the scale of 4 along z
// spans x 10 to 14, and the 2 along x spans z 4 to 6.
TEST_F(PhysicsQueryTest, ColliderBoundsOfATurnedScaledChild) {
    GameObject* parent = scene.CreateObject("tile");
    parent->transform().SetLocalPosition({10, 0, 5});
    parent->transform().SetLocalEulerAngles({0, 90, 0}); // local +z now points along world +x
    GameObject* child = scene.CreateObject("bench", parent);
    child->transform().SetLocalPosition({0, 1, 2});
    child->transform().SetLocalScale({2, 1, 4});
    auto* box = child->AddComponent<BoxCollider>();
    box->SetCenter({0, 0.5f, 0});
    const Bounds b = box->bounds();
    const glm::vec3 lo = b.min(), hi = b.max();
    const glm::vec3 expectLo{10, 1, 4}, expectHi{14, 2, 6};
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], expectLo[a], 1e-5f) << "axis " << a;
        EXPECT_NEAR(hi[a], expectHi[a], 1e-5f) << "axis " << a;
    }
    EXPECT_TRUE(b.Contains({14, 2, 6}));                         // faces count as inside
    EXPECT_FALSE(b.Contains({14.01f, 1.5f, 5}));                 // just past the far x face
    EXPECT_TRUE(b.Intersects(Bounds({15, 1.5f, 5}, {2, 1, 1}))); // touching
    // Shifted by 0.1, the other box starts at x 14.1 and leaves a gap to the face at 14.
    EXPECT_FALSE(b.Intersects(Bounds({15.1f, 1.5f, 5}, {2, 1, 1})));
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsQueryTest, OnlySwitchedOnBoxesTakePart) {
    GameObject* pool = scene.CreateObject("pool");
    std::vector<GameObject*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(Box("item" + std::to_string(i), {0, 0, 3.0f * static_cast<float>(i)}));
        items.back()->SetParent(pool);
    }
    EXPECT_EQ(world.colliderCount(), 5u);
    // Switching off the parent takes its children out at once, with no tick needed.
    pool->SetActive(false);
    EXPECT_EQ(world.colliderCount(), 0u);
    std::vector<Ref<BoxCollider>> found;
    world.OverlapSphere({0, 0, 6}, 100.0f, found);
    EXPECT_TRUE(found.empty());
    pool->SetActive(true);
    items[2]->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(world.colliderCount(), 4u);
    RaycastHit hit;
    // The items stand 3 apart and are 1 wide, so a ray at z 6 can meet none but the one just
    // disabled; a miss means that one is out.
    EXPECT_FALSE(
        world.Raycast({0, 5, 6}, {0, -1, 0}, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers, hit));
    // A world made later takes in what is already switched on.
    Scene other;
    other.CreateObject("a")->AddComponent<BoxCollider>();
    other.CreateObject("b")->AddComponent<BoxCollider>()->SetEnabled(false);
    PhysicsWorld late(other);
    EXPECT_EQ(late.colliderCount(), 1u);
    // Each scene leads to its own world, even with two of them alive at the same time.
    EXPECT_EQ(PhysicsWorld::Of(other), &late);
    EXPECT_EQ(PhysicsWorld::Of(scene), &world);
}

} // namespace
} // namespace zarnivo::physics_test
