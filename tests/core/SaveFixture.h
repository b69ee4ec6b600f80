#pragma once

#include "core/LoadDataGame.h"
#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "platform/FakeDevice.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace zarnivo {

// A fresh record and an empty in-memory store on a fake device dated 7 March 2025, put in
// place of the platform for one test and taken away after it.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Platform::Current();
        Platform::Current().store = &store;
        Platform::Current().device = &device;
        Platform::Current().settings = GameSettings{};
        SaveLoadData::Configure(GameSettings{});
        SaveLoadData::onSave = nullptr;
        Modules.reset();
    }

    void TearDown() override {
        Platform::Current() = previous_;
        SaveLoadData::Configure(previous_.settings);
        SaveLoadData::onSave = nullptr;
        Modules.reset();
    }

    // What a new launch of the game does with the same store: a new record, then the
    // main scene's first step.
    void Boot() {
        Modules.reset();
        SaveLoadData::Configure(Platform::Current().settings);
        LoadDataGame::RunFirstStep();
    }

    // Saves a value the way the game does, enciphered with the current device's key.
    void SaveChecked(const std::string& key, const std::string& text) {
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(device.id, Platform::Current().settings.cipherKey);
        SaveLoadData::SaveData(key, text, true);
    }

    // Both copies of a checked key are gone.
    bool Absent(const std::string& key) { return !store.HasKey(key) && !store.HasKey(key + "mh"); }

    MemoryKeyValueStore store;
    FakeDevice device;

private:
    Platform previous_;
};

} // namespace zarnivo
