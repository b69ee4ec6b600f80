#pragma once

#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo::physics_test {

constexpr float kStep = 0.02f; // one scene tick of this length is one physics step

// Everything physics tells a component, in the order it was told.
class ContactLog final : public Component {
    ZARNIVO_COMPONENT(ContactLog)
public:
    struct Entry {
        std::string what;  // "enter", "exit" or "trigger"
        std::string other; // name of the other side's object, "" when it is gone
        Collision collision;
    };
    std::vector<Entry> entries;

    int Count(const std::string& what, const std::string& other) const {
        int n = 0;
        for (const auto& e : entries) n += e.what == what && e.other == other;
        return n;
    }
    const Entry* Last(const std::string& what) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->what == what) return &*it;
        return nullptr;
    }

protected:
    void OnCollisionEnter(const Collision& c) override { entries.push_back({"enter", NameOf(c), c}); }
    void OnCollisionExit(const Collision& c) override { entries.push_back({"exit", NameOf(c), c}); }
    void OnTriggerEnter(BoxCollider& other) override {
        entries.push_back({"trigger", other.gameObject().name, {}});
    }

private:
    static std::string NameOf(const Collision& c) { return c.gameObject ? c.gameObject->name : ""; }
};

// A scene with its world, a ground slab whose top is at y = 0.5, and helpers that build
// boxes the way our scene data does (unit boxes on scaled objects).
class PhysicsFixture : public ::testing::Test {
protected:
    GameObject* Box(const std::string& name, const glm::vec3& position,
                    const glm::vec3& scale = glm::vec3(1.0f), int layer = 0, bool trigger = false) {
        GameObject* g = scene.CreateObject(name);
        g->layer = layer;
        g->transform().SetLocalPosition(position);
        g->transform().SetLocalScale(scale);
        g->AddComponent<BoxCollider>()->isTrigger = trigger;
        return g;
    }
    // A body on a root object with its unit box on a child, as the hero is built.
    Rigidbody* Body(const std::string& name, const glm::vec3& position, bool bodyFirst = true) {
        GameObject* root = scene.CreateObject(name);
        root->transform().SetLocalPosition(position);
        GameObject* child = scene.CreateObject(name + "Box", root);
        Rigidbody* body = bodyFirst ? root->AddComponent<Rigidbody>() : nullptr;
        child->AddComponent<BoxCollider>();
        return body ? body : root->AddComponent<Rigidbody>();
    }
    GameObject* Ground() { return Box("ground", {0, 0, 0}, {20, 1, 200}); }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) scene.Tick(kStep);
    }

    Scene scene;
    PhysicsWorld world{scene};
};

} // namespace zarnivo::physics_test
