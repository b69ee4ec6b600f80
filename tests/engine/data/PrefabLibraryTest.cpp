/*
 * Loads the fixture folder into a library and checks the templates that come out: field values,
 * references, nested copies with overrides, and what happens when a template is instantiated into
 * a scene. SetUp runs before each test and leaves pointers to the three templates. Names can
 * coincide between a template and its copies, so the tests compare object addresses to tell which
 * one a reference reaches.
 */
#include "engine/data/PrefabLibrary.h"

#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Probe.h"
#include "engine/graphics/MeshRenderer.h"

#include <gtest/gtest.h>
#include <string>

namespace zarnivo {
namespace {

const std::string kFixtures = std::string(ZARNIVO_SOURCE_DIR) + "/tests/fixtures/prefabs";

// The fixture: tiles/road.json copies and refers to prefabs of world/pickups.json, which
// sorts after it, and the two pickups refer to each other.
class PrefabLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The layers are defined before the load, since a prefab naming an unknown layer is
        // refused.
        Layers::Define(29, "TestTerrain");
        Layers::Define(30, "TestPickup");
        RegisterEngineComponents(registry);
        registry.Register<Probe>();
        // Both lists are static and outlive a test. Emptying them before the load means that a
        // template waking up during it would still be recorded.
        Probe::Woken().clear();
        Probe::Enabled().clear();
        std::string error;
        ASSERT_TRUE(library.LoadFolder(kFixtures, error)) << error;
        road = library.Find("RoadStraight");
        coin = library.Find("Coin");
        sparkle = library.Find("Sparkle");
        ASSERT_TRUE(road && coin && sparkle);
    }

    // Walks the path one name at a time. For "Body/Car" the first slash is at 4, giving "Body" and
    // a new start of 5; no slash follows, so the end becomes 8, giving "Car", and start 9 ends the
    // loop. A step that finds no child makes the result null.
    static const GameObject* Child(const GameObject* g, const std::string& path) {
        for (std::size_t start = 0; g && start <= path.size();) {
            const std::size_t slash = std::min(path.find('/', start), path.size());
            g = g->Find(path.substr(start, slash - start));
            start = slash + 1;
        }
        return g;
    }

    ComponentRegistry registry;
    PrefabLibrary library{registry};
    const GameObject* road = nullptr;
    const GameObject* coin = nullptr;
    const GameObject* sparkle = nullptr;
};

TEST_F(PrefabLibraryTest, FieldsOfEveryKindAreRead) {
    EXPECT_EQ(library.size(), 3u);
    EXPECT_EQ(road->layer, Layers::NameToLayer("TestTerrain"));
    EXPECT_NEAR(road->transform().localEulerAngles().y, 90.0f, 1e-4f);
    const auto* p = road->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "road");
    EXPECT_EQ(p->size, glm::vec2(1, 2));
    EXPECT_EQ(p->offset, glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(p->tint, glm::vec4(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(p->kind, ProbeKind::magnet);
    EXPECT_EQ(p->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->floats, (std::vector<float>{0.5f}));
    EXPECT_EQ(p->strings, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->points, (std::vector<glm::vec3>{{1, 2, 3}}));
    EXPECT_EQ(road->GetComponent<MeshRenderer>()->color, glm::vec4(0.4f, 0.4f, 0.45f, 1));

    // Fields the data leaves out keep the constructor's values.
    const auto* c = coin->GetComponent<Probe>();
    // The label and speed are the constructor's own, so a changed default in Probe has to be
    // changed here too.
    EXPECT_EQ(c->label, "default");
    EXPECT_FLOAT_EQ(c->speed, 1.5f);
    EXPECT_EQ(c->kind, ProbeKind::coin);
    const auto* spark = sparkle->GetComponent<MeshRenderer>();
    EXPECT_EQ(spark->mesh, "quad");
    EXPECT_FALSE(spark->castShadow);
    EXPECT_EQ(spark->emission, glm::vec4(0.0f));
}

TEST_F(PrefabLibraryTest, ReferencesNamePathsInsideThePrefabAndOtherPrefabsRoots) {
    const auto* p = road->GetComponent<Probe>();
    const GameObject* car = Child(road, "Body/Car");
    ASSERT_TRUE(car);
    EXPECT_EQ(p->target.get(), car);
    EXPECT_EQ(p->renderer.get(), car->GetComponent<MeshRenderer>());
    ASSERT_EQ(p->templates.size(), 2u);
    EXPECT_EQ(p->templates[0].get(), coin);
    // An empty entry keeps its place in the list, so the size stays 2.
    EXPECT_FALSE(p->templates[1]);
    ASSERT_EQ(p->renderers.size(), 3u);
    // The list names components in three ways: by an object in this prefab, by another prefab,
    // whose root supplies it, and by an object inside a nested copy, which must exist before the
    // reference can be resolved.
    EXPECT_EQ(p->renderers[0].get(), car->GetComponent<MeshRenderer>());
    EXPECT_EQ(p->renderers[1].get(), coin->GetComponent<MeshRenderer>());
    EXPECT_EQ(p->renderers[2].get(),
              Child(road, "Coin1/Spin")->GetComponent<MeshRenderer>()); // inside a copy
    // The pickups refer to each other; both land on the finished templates.
    EXPECT_EQ(coin->GetComponent<Probe>()->templates.at(0).get(), sparkle);
    EXPECT_EQ(sparkle->GetComponent<Probe>()->renderer.get(), coin->GetComponent<MeshRenderer>());
}

TEST_F(PrefabLibraryTest, NestedCopiesAreDeepWithTheirOverrides) {
    const GameObject* coin1 = road->Find("Coin1");
    ASSERT_TRUE(coin1);
    ASSERT_NE(coin1, coin);
    EXPECT_EQ(coin1->transform().localPosition(), glm::vec3(0, 1, 3));
    EXPECT_EQ(coin1->layer, Layers::NameToLayer("TestPickup"));
    const auto* p = coin1->GetComponent<Probe>();
    // The template's count is still 7 further down, so the override was written to the copy's own
    // Probe.
    EXPECT_EQ(p->count, 5);
    EXPECT_EQ(p->kind, ProbeKind::coin);
    EXPECT_EQ(p->target.get(), road->Find("Body")); // a path given in "set" is read in the road
    // Untouched references inside the copy point into the copy; those to other prefabs stay.
    const GameObject* spin = coin1->Find("Spin");
    ASSERT_TRUE(spin);
    EXPECT_NE(spin, coin->Find("Spin"));
    EXPECT_EQ(p->renderer.get(), spin->GetComponent<MeshRenderer>());
    EXPECT_EQ(p->templates.at(0).get(), sparkle);
    EXPECT_EQ(coin1->GetComponent<MeshRenderer>()->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(coin->GetComponent<MeshRenderer>()->color,
              glm::vec4(1, 204.0f / 255.0f, 0, 1)); // the template keeps its own
    EXPECT_EQ(coin->GetComponent<Probe>()->count, 7);

    // A copy without a name keeps the template's.
    const GameObject* second = road->GetChild(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name, "Coin");
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->layer, Layers::NameToLayer("TestTerrain"));
    EXPECT_EQ(second->transform().localPosition(), glm::vec3(0, 1, 0));
}

TEST_F(PrefabLibraryTest, TemplatesStayAsleepAndCopiesGoThroughTheLifecycle) {
    EXPECT_TRUE(Probe::Woken().empty());
    EXPECT_EQ(road->scene(), nullptr);

    Scene scene;
    GameObject* holder = scene.CreateObject("holder");
    GameObject* copy = library.Instantiate("RoadStraight", scene, holder);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), holder);
    // An unknown name yields null, and the parent can be left out.
    EXPECT_EQ(library.Instantiate("NoSuchPrefab", scene), nullptr);

    // The road's probe and Coin1's woke; the switched-off coin copy did not.
    const auto* roadProbe = copy->GetComponent<Probe>();
    const auto* coinProbe = copy->Find("Coin1")->GetComponent<Probe>();
    // Comparing whole vectors fixes count and order: the parent's probe first, then the child's,
    // and no entry from a template.
    EXPECT_EQ(Probe::Woken(), (std::vector<const Probe*>{roadProbe, coinProbe}));
    EXPECT_EQ(Probe::Enabled(), (std::vector<const Probe*>{roadProbe, coinProbe}));

    const GameObject* car = Child(copy, "Body/Car");
    EXPECT_EQ(roadProbe->target.get(), car);
    EXPECT_EQ(roadProbe->renderer.get(), car->GetComponent<MeshRenderer>());
    EXPECT_EQ(roadProbe->renderers.at(0).get(), car->GetComponent<MeshRenderer>());
    EXPECT_EQ(roadProbe->templates.at(0).get(), coin); // templates stay templates
    // Body lies outside Coin1 but inside the road being copied, so this reference is redirected as
    // well: what counts is the whole copied tree, not the part under the component's object.
    EXPECT_EQ(coinProbe->target.get(), copy->Find("Body"));
    // Instantiating must leave the template's own reference alone, or later copies would start
    // from a pointer into this scene.
    EXPECT_EQ(road->GetComponent<Probe>()->target.get(), Child(road, "Body/Car"));
}

} // namespace
} // namespace zarnivo
