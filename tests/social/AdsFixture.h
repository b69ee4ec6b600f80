#pragma once

// A fresh record and save on the fake device, a scripted advertising service, and one
// advertising controller in a small scene, awake.

#include "core/SaveFixture.h"
#include "engine/Scene.h"
#include "platform/FakeAdsProvider.h"
#include "social/ADSController.h"

#include <vector>

namespace zarnivo::ads_test {

class AdsFixture : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Platform::Current().ads = &sdk;
        // Saved as a booted game saves: under the device's own key.
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(device.id, Platform::Current().settings.cipherKey);
        controller = scene.CreateObject("ADSController")->AddComponent<ADSController>();
    }
    void TearDown() override {
        scene.DestroyImmediate(&controller->gameObject());
        SaveFixture::TearDown();
    }
    // A completion that writes down every answer it gets.
    std::function<void(bool)> Recorder(std::vector<bool>& answers) {
        return [&answers](bool watched) { answers.push_back(watched); };
    }

    FakeAdsProvider sdk;
    Scene scene;
    ADSController* controller = nullptr;
};

} // namespace zarnivo::ads_test
