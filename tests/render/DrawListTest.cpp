#include "render/DrawList.h"

#include "engine/Scene.h"
#include "engine/animation/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "render/MeshLibrary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace zarnivo {
namespace {

// A camera at the origin looking down the track (+z), far plane at 200.
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        GameObject* eye = scene.CreateObject("Camera");
        camera = eye->AddComponent<Camera>();
        camera->farClipPlane = 200.0f;
        flat.curvedWorld = false;
    }
    GameObject* Shape(const glm::vec3& position, const std::string& mesh = "box",
                      GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject("Shape", parent);
        o->transform().SetPosition(position);
        o->AddComponent<MeshRenderer>()->mesh = mesh;
        return o;
    }
    int Visible(const RenderSettings& settings) {
        list.Collect(scene, camera->ProjectionMatrix(1.0f) * camera->ViewMatrix(), settings);
        return list.visibleCount();
    }

    Scene scene;
    Camera* camera = nullptr;
    DrawList list;
    RenderSettings flat;
};

TEST_F(DrawListTest, KeepsWhatTheCameraSeesAndCullsTheRest) {
    struct Case {
        const char* what;
        glm::vec3 position;
        float cameraYaw;
        bool visible;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 20}, 0, true},
        {"behind", {0, 0, -20}, 0, false},
        {"beyond the far plane", {0, 0, 260}, 0, false},
        {"far to the side", {60, 0, 20}, 0, false},
        {"straddling the right side of the view", {12.5f, 0, 20}, 0, true},
        {"straddling the left side of the view", {-12.5f, 0, 20}, 0, true},
        {"straddling the bottom of the view", {0, -12.5f, 20}, 0, true},
        {"just past the top of the view", {0, 13.5f, 20}, 0, false},
        {"behind a camera turned around", {0, 0, -20}, 180, true},
        {"ahead of a camera turned around", {0, 0, 20}, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = Shape(c.position);
        o->transform().SetLocalScale({2, 2, 2});
        camera->transform().SetEulerAngles({0, c.cameraYaw, 0});
        EXPECT_EQ(Visible(flat), c.visible ? 1 : 0);
        EXPECT_EQ(list.culledCount(), c.visible ? 0 : 1);
        scene.DestroyImmediate(o);
    }
}

TEST_F(DrawListTest, SkipsWhatIsSwitchedOffOrUnknownAndGroupsByShape) {
    GameObject* parent = scene.CreateObject("Parent");
    Shape({0, 0, 10}, "box", parent);
    Shape({1, 0, 10}, "box");
    Shape({2, 0, 10}, "sphere");
    Shape({3, 0, 10}, "teapot");
    Shape({4, 0, 10}, "box")->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* hiddenParent = scene.CreateObject("Hidden");
    Shape({5, 0, 10}, "box", hiddenParent);
    hiddenParent->SetActive(false);
    GameObject* mirrored = Shape({-2, 0, 10}, "box");
    mirrored->transform().SetLocalScale({-1, 1, 1});

    EXPECT_EQ(Visible(flat), 4);
    const int box = MeshLibrary::IndexOf("box"), sphere = MeshLibrary::IndexOf("sphere");
    const int boxPiece = MeshLibrary::CutFor(box, 0.0f);
    EXPECT_EQ(list.Batch(boxPiece, false).size(), 2u);
    EXPECT_EQ(list.Batch(boxPiece, true).size(), 1u);
    EXPECT_EQ(list.Batch(sphere, false).size(), 1u);
    EXPECT_FLOAT_EQ(list.Batch(sphere, false)[0].model[3].x, 2.0f);

    // Only long objects in a curved world need the shape cut along z.
    GameObject* road = Shape({0, -1, 30}, "box");
    road->transform().SetLocalScale({4, 0.2f, 40});
    RenderSettings curved;
    EXPECT_EQ(Visible(curved), 5);
    EXPECT_EQ(list.Batch(box, false).size(), 1u);
    EXPECT_FLOAT_EQ(list.Batch(box, false)[0].model[3].z, 30.0f);
    EXPECT_EQ(list.Batch(boxPiece, false).size(), 2u);
    EXPECT_EQ(Visible(flat), 5);
    EXPECT_TRUE(list.Batch(box, false).empty());
}

// The curved world moves far geometry on screen; culling must judge it where it is drawn.
TEST_F(DrawListTest, CullsByWhereTheCurvedWorldDrawsThings) {
    RenderSettings curved;
    curved.yBend = 10.0f; // lifts z = 100 by 100 units
    curved.yBias = 0.0f;
    curved.xBend = 0.0f;
    Shape({0, -80, 100}); // below the view when the world is flat, in it when bent up
    EXPECT_EQ(Visible(flat), 0);
    EXPECT_EQ(Visible(curved), 1);
    curved.curvedWorld = false;
    EXPECT_EQ(Visible(curved), 0);
}

// Coins turn about their own upright axis as scaled time goes on; nothing else moves, and a
// coin's parts stay as far from its axis as they were.
TEST_F(DrawListTest, CoinsSpinAboutTheirUprightAxisWithTime) {
    GameObject* coin = scene.CreateObject("Coin1");
    coin->transform().SetPosition({0, 1, 0});
    GameObject* disc = Shape({0.4f, 1, 0}, "cylinder", coin);
    disc->name = "Disc";
    Shape({3, 1, 10});
    const auto discAt = [&] {
        Visible(flat);
        for (const MeshInstance& m : list.Batch(MeshLibrary::IndexOf("cylinder"), false)) return glm::vec3(m.model[3]);
        return glm::vec3(NAN);
    };
    camera->transform().SetPosition({0, 1, -10});
    const glm::vec3 start = discAt();
    EXPECT_NEAR(start.x, 0.4f, 1e-4f); // no time has passed yet, at z = 0
    EXPECT_NEAR(start.z, 0.0f, 1e-4f);
    // A quarter turn later the part has swung a right angle about the coin's axis.
    const float quarter = 0.25f / DrawList::kCoinTurnsPerSecond;
    for (int i = 0; i < 10; ++i) scene.Tick(quarter / 10);
    const glm::vec3 turned = discAt();
    EXPECT_NEAR(std::hypot(turned.x, turned.z), 0.4f, 1e-3f);
    EXPECT_NEAR(turned.x, 0.0f, 0.02f);
    EXPECT_NEAR(std::abs(turned.z), 0.4f, 0.02f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-4f);
    const auto& boxes = list.Batch(MeshLibrary::CutFor(MeshLibrary::IndexOf("box"), 0.0f), false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(glm::vec3(boxes[0].model[3]), glm::vec3(3, 1, 10)); // not a coin: left alone
}

// A soft shadow under each person (an animated rig), vehicle and pickup (a collider box) near
// the street: fainter the higher it is, none far up, and none under the street or walls.
TEST_F(DrawListTest, ContactShadowsLieUnderThingsNearTheStreet) {
    struct Case {
        const char* what;
        glm::vec3 position, scale;
        bool trigger;
        bool shadow;
    };
    const Case cases[] = {
        {"a pickup floating low", {0, 1, 20}, {1.4f, 1.4f, 1.4f}, true, true},
        {"a van on the street", {0, 1.4f, 20}, {4, 2.8f, 6}, false, true},
        {"a coin high in the air", {0, 12, 20}, {1.4f, 1.4f, 1.4f}, true, false},
        {"the street itself", {0, -0.5f, 20}, {20, 1, 40}, false, false},
        {"a wall along the street", {8.5f, 6, 20}, {1, 12, 40}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = scene.CreateObject("Thing");
        o->transform().SetPosition(c.position);
        o->transform().SetLocalScale(c.scale);
        o->AddComponent<BoxCollider>()->isTrigger = c.trigger;
        Visible(flat);
        ASSERT_EQ(list.Blobs().size(), c.shadow ? 1u : 0u);
        if (c.shadow) {
            const MeshInstance& blob = list.Blobs()[0];
            EXPECT_NEAR(blob.model[3].x, c.position.x, 1e-4f);
            EXPECT_NEAR(blob.model[3].z, c.position.z, 1e-4f);
            EXPECT_LT(blob.model[3].y, 0.05f); // on the street, not at the thing's height
            EXPECT_GT(blob.model[0].x, c.scale.x); // a little wider than the thing
            EXPECT_GT(blob.color.a, 0.1f);
        }
        scene.DestroyImmediate(o);
    }
    // A person gets one shadow for the rig, however many boxes it carries; a jump fades it.
    GameObject* hero = scene.CreateObject("Hero");
    hero->transform().SetPosition({0, 0, 20});
    hero->AddComponent<Animation>();
    scene.CreateObject("Collider", hero)->AddComponent<BoxCollider>();
    Visible(flat);
    ASSERT_EQ(list.Blobs().size(), 1u);
    const float standing = list.Blobs()[0].color.a;
    hero->transform().SetPosition({0, 2, 20});
    Visible(flat);
    ASSERT_EQ(list.Blobs().size(), 1u);
    EXPECT_LT(list.Blobs()[0].color.a, standing * 0.6f);
}

// The parts of the city get their painted surfaces by what they are; a building's old
// window strips give way to the windows its facade paints.
TEST_F(DrawListTest, CityPartsGetTheirPaintedSurfaces) {
    const auto named = [&](const char* name, GameObject* parent = nullptr) {
        GameObject* o = Shape({0, 0, 10}, "box", parent);
        o->name = name;
        return o;
    };
    GameObject* building = named("BlockL3");
    GameObject* strip = named("WindowsLow", building);
    GameObject* van = named("Body");
    named("Windscreen", van);
    GameObject* tunnel = scene.CreateObject("Tunnel2");
    GameObject* roof = named("Roof", tunnel);
    named("LightLeft", tunnel);
    GameObject* shelter = scene.CreateObject("Shelter");
    GameObject* shelterRoof = named("Roof", shelter);
    const struct {
        const GameObject* object;
        Surface surface;
    } cases[] = {{named("Asphalt"), Surface::road}, {named("KerbLeft"), Surface::paving},
                 {building, Surface::facade},       {van, Surface::vehicle},
                 {named("CarFront"), Surface::vehicle}, {roof, Surface::tunnel},
                 {shelterRoof, Surface::plain},     {strip, Surface::plain}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->name);
        EXPECT_EQ(DrawList::SurfaceOf(*c.object), c.surface);
    }
    Visible(flat);
    const int box = MeshLibrary::CutFor(MeshLibrary::IndexOf("box"), 0.0f);
    EXPECT_EQ(list.Batch(box, false, false, Surface::facade).size(), 1u);
    EXPECT_EQ(list.Batch(box, false, false, Surface::tunnel).size(), 1u);
    // Drawn: the building but not its strip, the van but also its windscreen.
    EXPECT_EQ(list.visibleCount(), 9);
}

TEST(RenderSettings, BendGrowsWithTheSquareOfDepthPastTheBias) {
    RenderSettings s;
    s.xBend = 2.0f;
    s.yBend = -1.0f;
    s.xBias = 10.0f;
    s.yBias = 0.0f;
    struct Case {
        float z;
        glm::vec3 offset;
    };
    for (const Case& c : {Case{-5, {0, 0, 0}}, Case{10, {0, -0.1f, 0}}, Case{30, {0.8f, -0.9f, 0}}}) {
        SCOPED_TRACE(c.z);
        const glm::vec3 got = s.BendOffset(c.z);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[a], c.offset[a], 1e-5f);
    }
    s.curvedWorld = false;
    EXPECT_EQ(s.BendOffset(30), glm::vec3(0.0f));
}

} // namespace
} // namespace zarnivo
