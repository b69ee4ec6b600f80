/*
 * Checks how carried items get fastened to a hero's bones and whether the shipped catalogue data
 * fits that code. The first fixture builds a tiny hero and item by hand, so the rules of
 * SetModelUseItem and RemoveModelUseItem can be tested without data files. The second loads the
 * real prefabs once and checks lists, items and board looks against them. Both work through the
 * global Modules, which each TearDown resets. Removed objects linger as pending until the scene
 * ticks, so the helpers skip them and many checks run a frame first.
 */
#include "app/GameContent.h"
#include "core/Modules.h"
#include "economy/ChangeMeshHoverboard.h"
#include "hero/ItemAddHero.h"
#include "economy/ListCharacterUse.h"
#include "economy/SkisController.h"
#include "engine/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "hero/HeroController.h"
#include "text/AllLanguages.h"
#include "world/PlaySparksSkis.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// A hero with a bone two levels down, and an item template (outside any scene) whose
// records fit two rigs.
class CatalogueFastening : public ::testing::Test {
protected:
    // The half-size pelvis and the offset hand make local and world values differ. A model
    // fastened by its world pose would miss the local values the tests expect.
    void SetUp() override {
        hero = scene.CreateObject("Hero");
        GameObject* pelvis = scene.CreateObject("Pelvis", hero);
        pelvis->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        hand = scene.CreateObject("SlotHandR", pelvis);
        hand->transform().SetLocalPosition({0.4f, -0.3f, 0.1f});

        // Each axis has its own factor, so a swapped or skipped axis shows up in the scale check.
        item.transform().SetLocalScale({1.0f, 2.0f, 4.0f});
        auto* add = item.AddComponent<ItemAddHero>();
        add->setupItem = {
            {"N01", "SlotHandR", {0.0f, -0.1f, 0.2f}, {10.0f, 20.0f, 30.0f}, {2.0f, 1.0f, 0.5f}},
            {"N01", "Pelvis", {}, {}, {3.0f, 3.0f, 3.0f}}, // a later record for the same rig loses
            {"N02", "SlotBack", {}, {}, {1.0f, 1.0f, 1.0f}},
        };
        scene.Tick(0.02f);
    }
    // Modules is global: codes and lists left in it would reach the next test.
    void TearDown() override { Modules.reset(); }

    // Walks the whole tree below the hero with its own stack. The hero itself does not count, nor
    // does an object waiting to be destroyed, though the children of such an object are still
    // visited.
    int CountNamed(const std::string& name) {
        int n = 0;
        std::vector<GameObject*> stack{hero};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (g != hero && g->name == name && !g->destroyPending()) ++n;
            for (GameObject* c : g->children()) stack.push_back(c);
        }
        return n;
    }

    // The two pointers lead into this scene, while the item is a plain member that belongs to no
    // scene, as a template does.
    Scene scene{"Fastening"};
    GameObject* hero = nullptr;
    GameObject* hand = nullptr;
    GameObject item{"ItemMagnet"};
};

// Runs once with autoScale and once without, because only the scale may differ between the two:
// position, angles and bone come from the record either way.
TEST_F(CatalogueFastening, TheFirstRecordOfTheRigPlacesTheItemOnItsBone) {
    for (const bool autoScale : {true, false}) {
        GameObject* magnet = SetModelUseItem(hero, "N01", &item, "Magnet", autoScale);
        ASSERT_TRUE(magnet);
        EXPECT_EQ(magnet->name, "Magnet");
        // The second N01 record names the pelvis, so a search that kept the last match would fail
        // here and in the scale below.
        EXPECT_EQ(magnet->parent(), hand);
        EXPECT_EQ(magnet->transform().localPosition(), glm::vec3(0.0f, -0.1f, 0.2f));
        const glm::vec3 angles = magnet->transform().localEulerAngles();
        EXPECT_NEAR(angles.x, 10.0f, 1e-4f);
        EXPECT_NEAR(angles.y, 20.0f, 1e-4f);
        EXPECT_NEAR(angles.z, 30.0f, 1e-4f);
        // (2, 1, 0.5) doubles x, keeps y and halves z of the item's own (1, 2, 4).
        EXPECT_EQ(magnet->transform().localScale(),
                  autoScale ? glm::vec3(2.0f, 2.0f, 2.0f) : glm::vec3(1.0f, 2.0f, 4.0f));
        EXPECT_TRUE(magnet->GetComponent<ItemAddHero>()) << "the copy is whole";
        RemoveModelUseItem(hero, "Magnet");
        // The tick lets the removed magnet go before the second pass fastens one of the same name.
        scene.Tick(0.02f);
    }
}

// Three ways to have no place for the item: no record for the rig, a record whose bone this hero
// lacks, and a template without the component that holds the records. Each must return null.
TEST_F(CatalogueFastening, NoRecordForTheRigOrNoSuchBoneFastensNothing) {
    EXPECT_EQ(SetModelUseItem(hero, "N07", &item, "Magnet"), nullptr); // no record
    EXPECT_EQ(SetModelUseItem(hero, "N02", &item, "Magnet"), nullptr); // no SlotBack
    GameObject bare("Plain");                                                  // no records at all
    EXPECT_EQ(SetModelUseItem(hero, "N01", &bare, "Magnet"), nullptr);
    scene.Tick(0.02f);
    // A null result alone would not show a copy left hanging on the hero, so the tree is searched
    // as well.
    EXPECT_EQ(CountNamed("Magnet"), 0);
}

// Both items are copies of one template on one bone, so nothing but the name given at fastening
// tells them apart.
TEST_F(CatalogueFastening, RemovingTakesTheNamedItemOnlyAndToleratesNone) {
    RemoveModelUseItem(hero, "Skis"); // nothing there: nothing happens
    ASSERT_TRUE(SetModelUseItem(hero, "N01", &item, "Skis"));
    ASSERT_TRUE(SetModelUseItem(hero, "N01", &item, "Magnet"));
    scene.Tick(0.02f);
    RemoveModelUseItem(hero, "Skis");
    scene.Tick(0.02f);
    EXPECT_EQ(CountNamed("Skis"), 0);
    EXPECT_EQ(CountNamed("Magnet"), 1);
    EXPECT_TRUE(GetChildObject(hero, "SlotHandR")) << "the bone stays";
}

// The hero page swaps boards by removing and fastening in one go; a second swap in the
// same frame must take the new board off, not the one already on its way out.
TEST_F(CatalogueFastening, ASwapWithinOneFrameLeavesOneItem) {
    ASSERT_TRUE(SetModelUseItem(hero, "N01", &item, "Skis"));
    scene.Tick(0.02f);
    // No tick runs between the two swaps. After the first, the bone holds one board that is
    // pending and one that is live, both named Skis. If the second removal picked the pending one
    // again, the live one would stay and the count at the end would be 2.
    for (int swap = 0; swap < 2; ++swap) {
        RemoveModelUseItem(hero, "Skis");
        ASSERT_TRUE(SetModelUseItem(hero, "N01", &item, "Skis"));
    }
    scene.Tick(0.02f);
    EXPECT_EQ(CountNamed("Skis"), 1);
}

// The shipped catalogue, boards and carried items, loaded once for the suite.
class CatalogueContent : public ::testing::Test {
protected:
    // The result and the message are kept in statics, so that SetUp can stop each test with the
    // reason when the data did not load.
    static void SetUpTestSuite() { loaded_ = GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error_); }
    void SetUp() override { ASSERT_TRUE(loaded_) << error_; }
    void TearDown() override { Modules.reset(); }

    // Returns a reference, so an unknown name cannot be answered with null. It fails the test and
    // hands back an empty static object, which lets the caller run on to its own checks.
    static const GameObject& Prefab(const std::string& name) {
        const GameObject* g = GameContent::Prefabs().Find(name);
        EXPECT_TRUE(g) << "no prefab " << name;
        static const GameObject missing("Missing");
        return g ? *g : missing;
    }
    // Names of the parts under a board's "Mesh" (or under a look prefab's root).
    static std::multiset<std::string> PartNames(const GameObject* root) {
        // A multiset keeps repeated names, so a look with two equal parts differs from one with a
        // single such part. The order of the parts does not matter.
        std::multiset<std::string> names;
        if (!root) return names;
        std::vector<const GameObject*> stack(root->children().begin(), root->children().end());
        while (!stack.empty()) {
            const GameObject* g = stack.back();
            stack.pop_back();
            // A pending part is left out with everything under it, because its children are never
            // pushed.
            if (g->destroyPending()) continue;
            names.insert(g->name);
            for (const GameObject* c : g->children()) stack.push_back(c);
        }
        return names;
    }
    // After a change of look the old mesh may still be among the children, under the same name,
    // until it is destroyed. Null means that no live mesh hangs directly under the board.
    static const GameObject* LiveMesh(const GameObject* board) {
        for (const GameObject* c : board->children())
            if (c->name == ChangeMeshHoverboard::kMeshName && !c->destroyPending()) return c;
        return nullptr;
    }

    static inline bool loaded_ = false;
    static inline std::string error_;
};

TEST_F(CatalogueContent, ListCharacterUsePublishesBothCataloguesInDisplayOrder) {
    Scene scene("Boot");
    ASSERT_TRUE(GameContent::Instantiate("ListCharacterUse", scene));
    // Creating the object is not enough: the lists are filled when the component starts, which
    // takes the tick below.
    EXPECT_TRUE(Modules.listHeroUse.empty()) << "published when it starts";
    scene.Tick(0.02f);

    ASSERT_EQ(Modules.listHeroUse.size(), 7u);
    ASSERT_EQ(Modules.listSkisUse.size(), 10u);
    const std::set<std::string> bodies = {"N01", "N02"};
    for (std::size_t i = 0; i < Modules.listHeroUse.size(); ++i) {
        ASSERT_TRUE(Modules.listHeroUse[i]);
        const auto* hero = Modules.listHeroUse[i]->GetComponent<HeroController>();
        ASSERT_TRUE(hero) << i;
        // Codes count from one and have three digits: index 0 gives "001", index 8 gives "009" and
        // index 9 gives "010". An entry out of order would break the match between code and
        // position.
        const std::string code = (i < 9 ? "00" : "0") + std::to_string(i + 1);
        EXPECT_EQ(hero->idHero, code);
        EXPECT_EQ(hero->noteHero, static_cast<int>(i)) << "its own description";
        EXPECT_TRUE(bodies.count(hero->codeBody)) << hero->codeBody;
        EXPECT_EQ(ListCharacterUse::IndexHero(code), static_cast<int>(i));
        // The note is an index into the text table, so it must stay below the table's size.
        EXPECT_LT(static_cast<std::size_t>(hero->noteHero), AllLanguages::heroInfoHero.size());
    }
    for (std::size_t i = 0; i < Modules.listSkisUse.size(); ++i) {
        ASSERT_TRUE(Modules.listSkisUse[i]);
        const auto* skis = Modules.listSkisUse[i]->GetComponent<SkisController>();
        ASSERT_TRUE(skis) << i;
        const std::string code = (i < 9 ? "00" : "0") + std::to_string(i + 1);
        EXPECT_EQ(skis->idSkis, code);
        EXPECT_EQ(skis->noteSkis, static_cast<int>(i));
        EXPECT_EQ(ListCharacterUse::IndexSkis(code), static_cast<int>(i));
        EXPECT_LT(static_cast<std::size_t>(skis->noteSkis), AllLanguages::heroInfoHoverboard.size());
    }
    // A code that is not in the list gives -1, and so does an empty one. Callers must check for it
    // before using the result as an index.
    EXPECT_EQ(ListCharacterUse::IndexHero("099"), -1);
    EXPECT_EQ(ListCharacterUse::IndexSkis(""), -1);
}

// Every carried model the game fastens reaches a bone of every runner it is shipped with.
TEST_F(CatalogueContent, EveryShippedItemFastensOnEveryShippedHero) {
    std::vector<std::string> items = {"ItemShoeLeft", "ItemShoeRight", "ItemMagnet",
                                      "ItemRocket",   "ItemCable",     "SkisUse"};
    // Adds Skis001 to Skis010, which makes 16 items. With seven heroes that is 112 pairs, and a
    // failure names the pair.
    for (int i = 1; i <= 10; ++i) items.push_back((i < 10 ? "Skis00" : "Skis0") + std::to_string(i));
    Scene scene("Run");
    for (const char* name :
         {"HeroRed", "HeroBlue", "HeroGold", "HeroTamborinos", "HeroRunubis", "HeroMireth", "HeroKiki"}) {
        GameObject* hero = scene.Instantiate(Prefab(name));
        const std::string codeBody = hero->GetComponent<HeroController>()->codeBody;
        for (const std::string& item : items) {
            GameObject* model = SetModelUseItem(hero, codeBody, &Prefab(item), "Carried");
            ASSERT_TRUE(model) << item << " on " << name << " (" << codeBody << ")";
            EXPECT_NE(model->parent(), hero) << "hangs from a bone";
            EXPECT_TRUE(model->GetComponentInChildren<MeshRenderer>(true)) << item << " has a shape";
            // The prefix also matches SkisUse, so the generic board must carry its sparks too.
            if (item.starts_with("Skis")) {
                // Wall-ride sparks: the left ones really sit on the rider's left (-x).
                const auto* sparks = model->GetComponent<PlaySparksSkis>();
                ASSERT_TRUE(sparks && sparks->parLeft && sparks->parRight) << item;
                EXPECT_TRUE(sparks->parLeft->GetComponent<ParticleSystem>()) << item;
                // Compares position() rather than localPosition(), so the bone's own turn and
                // scale count. The left emitter must lie more than half a unit further towards -x,
                // which also rules out two emitters on one spot.
                EXPECT_LT(sparks->parLeft->transform().position().x,
                          sparks->parRight->transform().position().x - 0.5f)
                    << item << " on " << name;
            }
            // The next model takes the same name, so this one is removed first. No frame runs in
            // this test: removed models wait under the hero until DestroyImmediate takes them all.
            RemoveModelUseItem(hero, "Carried");
        }
        scene.DestroyImmediate(hero);
    }
}

// The generic board model wears the look of the board in use, and takes a new one each
// time it is switched on after the choice changed.
TEST_F(CatalogueContent, BoardModelsTakeTheLookOfTheBoardInUse) {
    Scene scene("Menu");
    // Chosen before the board first starts, so the first look it takes is already 004.
    Modules.codeSkisUse = "004";
    GameObject* board = GameContent::Instantiate("SkisUse", scene);
    ASSERT_TRUE(board);
    scene.Tick(0.02f); // AddChangeMesh starts and adds the switcher
    scene.Tick(0.02f);
    EXPECT_EQ(PartNames(LiveMesh(board)), PartNames(&Prefab("SkisMesh004")));

    // The code is changed while the board is off, since switching it on is what makes it read the
    // choice.
    board->SetActive(false);
    Modules.codeSkisUse = "007";
    board->SetActive(true);
    scene.Tick(0.02f);
    EXPECT_EQ(PartNames(LiveMesh(board)), PartNames(&Prefab("SkisMesh007")));

    board->SetActive(false);
    Modules.codeSkisUse = "999"; // no record: the board keeps what it wears
    board->SetActive(true);
    scene.Tick(0.02f);
    EXPECT_EQ(PartNames(LiveMesh(board)), PartNames(&Prefab("SkisMesh007")));

    // The board has been switched off and on twice by now. A switcher added at each activation,
    // not just at the first start, would give more than one here.
    int switchers = 0;
    for (const GameObject* c : board->children())
        switchers += c->GetComponent<ChangeMeshHoverboard>() ? 1 : 0;
    EXPECT_EQ(switchers, 1) << "added once, when the board first starts";
}

// A record's finish tints every part of the look it brings.
TEST_F(CatalogueContent, TheFinishTintsEveryPartOfTheLook) {
    Scene scene("Shop");
    GameObject* board = scene.CreateObject("Board");
    GameObject* switcher = scene.CreateObject("Switcher", board);
    // Kept off while the list is filled, so that the switcher wakes to complete records and a
    // chosen code.
    switcher->SetActive(false);
    auto* change = switcher->AddComponent<ChangeMeshHoverboard>();
    change->listHoverboard = {{"002", "SkisMesh002", {1.0f, 0.5f, 0.0f, 1.0f}},
                              {"003", "SkisMesh003", {0.5f, 0.5f, 0.5f, 1.0f}}};
    // Picks the second record, so a switcher that just took the first would show the wrong look
    // and tint.
    Modules.codeSkisUse = "003";
    switcher->SetActive(true);
    scene.Tick(0.02f);

    const GameObject* mesh = LiveMesh(board);
    ASSERT_TRUE(mesh);
    const GameObject& look = Prefab("SkisMesh003");
    // Equal counts come first, because the loop pairs the parts by index.
    ASSERT_EQ(mesh->childCount(), look.childCount());
    for (int i = 0; i < look.childCount(); ++i) {
        const auto* shown = mesh->GetChild(i)->GetComponent<MeshRenderer>();
        const auto* modelled = look.GetChild(i)->GetComponent<MeshRenderer>();
        ASSERT_TRUE(shown && modelled) << look.GetChild(i)->name;
        // The tint multiplies the modelled colour and does not replace it: a part modelled at 0.8
        // is shown at 0.4, and its alpha stays. Halving is exact in floating point, so plain
        // equality holds.
        EXPECT_EQ(shown->color, modelled->color * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f))
            << look.GetChild(i)->name;
    }
}

} // namespace
} // namespace zarnivo
