#include "render/DrawList.h"

#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "render/MeshLibrary.h"

#include <gtest/gtest.h>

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
