/*
 * Builds a hero who can take pickups and gives the tests short ways to look at the result. SetUp
 * swaps in the memory store, lets HeroTest build the scene and the hero, then calls Equip, which
 * makes the templates and hands them to Modules and the hero. A test feeds pickups in through
 * Take, lets time pass with Run, and reads back indicators with Panel and Slots and fastened
 * objects with Models. A test that calls Fresh has to call Equip again before it uses powerUps,
 * which would otherwise belong to the earlier hero.
 */
#pragma once

// The hero of HeroFixture with his power-ups: the HUD's indicator container with a left
// and a right indicator template, the carried-item templates fastening to his ray point,
// and an in-memory store for the stock the pickups save.

#include "hero/ItemAddHero.h"
#include "engine/ui/Body2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/HeroFixture.h"
#include "hero/PanelShowUseItem.h"
#include "hero/PowerUpController.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zarnivo::hero_test {

class PowerUpTest : public HeroTest {
protected:
    void SetUp() override {
        previous_ = Platform::Current();
        Platform::Current().store = &store;
        // The store is swapped first, so the base already sets up against the one in memory.
        HeroTest::SetUp();
        Equip();
    }

    void TearDown() override {
        // The base is taken down first, while the store it ran with is still in place.
        HeroTest::TearDown();
        Platform::Current() = previous_;
    }

    // After HeroTest::Fresh: the same scene with the power-up parts added.
    void Equip() {
        // The templates hang under an inactive parent: they can be copied from without showing in
        // the scene themselves.
        templates_ = scene_->CreateObject("Templates");
        templates_->SetActive(false);
        Modules.panelShowEatItemsLeft = Indicator("PanelLeft");
        Modules.panelShowEatItemsRight = Indicator("PanelRight");
        Modules.containMesItems = scene_->CreateObject("ContainMesItems");
        Modules.itemShoeLeft = Item("ItemShoeLeft");
        Modules.itemShoeRight = Item("ItemShoeRight");
        Modules.itemMagnet = Item("ItemMagnet");
        Modules.itemRocket = Item("ItemRocket");
        Modules.itemCable = Item("ItemCable");
        hero->mySkis = Item("ItemSkis");
        hero->aniRunJumper = "h.run";
        // Zero stock puts indicators in slots 0, 1, 2; tests that want other slots set the stock
        // after Equip.
        Modules.totalHeadStart = 0;
        Modules.totalScoreBooster = 0;
        // No check is made for an existing controller, so Equip is meant to run once for each
        // hero.
        powerUps = heroObject->AddComponent<PowerUpController>();
        Run(0.02f);
    }

    GameObject* Indicator(const std::string& name) {
        GameObject* g = scene_->CreateObject(name, templates_);
        g->AddComponent<Body2D>()->gravityScale = 0.0f;
        scene_->CreateObject("Icon", g)->AddComponent<Image>();
        scene_->CreateObject("RunTime", g)->AddComponent<Image>();
        scene_->CreateObject("Number", g)->AddComponent<Text>();
        return g;
    }

    GameObject* Item(const std::string& name) {
        GameObject* g = scene_->CreateObject(name, templates_);
        SetupItemBody setup;
        // The entry carries the hero's own codeBody, so the hero must exist before Item is called.
        setup.codeBody = hero->codeBody;
        setup.nameBoneAdd = "PointCheckRay";
        g->AddComponent<ItemAddHero>()->setupItem.push_back(setup);
        return g;
    }

    // Live models of that name fastened to the hero.
    int Models(const std::string& name) const {
        int n = 0;
        std::vector<GameObject*> stack{heroObject};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (GameObject* c : g->children()) {
                // Skipping an object also leaves out what hangs below it, so parts of a removed
                // model are not found.
                if (c->destroyPending()) continue;
                n += c->name == name;
                stack.push_back(c);
            }
        }
        return n;
    }

    PanelShowUseItem* Panel(TypeItems kind) const { return PanelShowUseItem::Find(kind); }

    // The slots in use, sorted.
    std::vector<int> Slots() const {
        std::vector<int> slots;
        for (PanelShowUseItem* p : PanelShowUseItem::All()) slots.push_back(p->numberSlot);
        std::sort(slots.begin(), slots.end());
        return slots;
    }

    // The x is where the pickup lay and decides the lane for kinds that move the hero: 5 leads to
    // lane 1, the default 0 to the middle.
    void Take(TypeItems kind, float x = 0.0f) { powerUps->RunFunctionItem(kind, x); }

    MemoryKeyValueStore store;
    PowerUpController* powerUps = nullptr;

private:
    Platform previous_;
    GameObject* templates_ = nullptr;
};

} // namespace zarnivo::hero_test
