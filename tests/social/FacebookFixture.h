#pragma once

#include "core/SaveFixture.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/FakeSocialNetwork.h"
#include "social/FacebookController.h"

#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

// A scene with the social-network controller on a scripted network, over a fresh record
// and store; every save the game writes is remembered by its key.
class FacebookFixture : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        SaveLoadData::onSave = [this](const std::string& key) { saved.push_back(key); };
        SocialNetwork::Current() = &network;
        scene = std::make_unique<Scene>("Main");
        GameObject* object = scene->CreateObject("FacebookController");
        controller = object->AddComponent<FacebookController>();
        controller->panelListFriend = MakeListTemplate();
        // The controller starts and readies the network.
        Frames(3);
    }

    void TearDown() override {
        scene.reset();
        SocialNetwork::Current() = nullptr;
        SaveFixture::TearDown();
    }

    // A friends list as the leaderboards page has it: "Content" holding the row "Item"
    // with its picture and three texts. Kept switched off, as a template.
    GameObject* MakeListTemplate() {
        GameObject* list = scene->CreateObject("ListFriend");
        GameObject* content = scene->CreateObject("Content", list);
        GameObject* item = scene->CreateObject("Item", content);
        item->AddComponent<Image>();
        scene->CreateObject("Avatar", item)->AddComponent<Image>();
        for (const char* name : {"Name", "Score", "Index"}) scene->CreateObject(name, item)->AddComponent<Text>();
        list->SetActive(false);
        return list;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene->Tick(1.0f / 60.0f);
    }

    void LogIn(const std::string& user = "1001") {
        network.loggedIn = true;
        network.userId = user;
    }

    bool Saved(const std::string& key) const {
        return std::find(saved.begin(), saved.end(), key) != saved.end();
    }

    // The rows of the built friends list, in order: {name, score, index}.
    std::vector<std::vector<std::string>> Rows() const {
        std::vector<std::vector<std::string>> rows;
        GameObject* list = controller->panelGetInfo.get();
        GameObject* content = list ? GetChildObject(list, "Content") : nullptr;
        if (!content) return rows;
        for (GameObject* row : content->children()) {
            std::vector<std::string> texts;
            for (const char* name : {"Name", "Score", "Index"})
                texts.push_back(GetChildObject(row, name)->GetComponent<Text>()->text);
            rows.push_back(texts);
        }
        return rows;
    }

    FakeSocialNetwork network;
    std::unique_ptr<Scene> scene;
    FacebookController* controller = nullptr;
    std::vector<std::string> saved;
};

} // namespace zarnivo
