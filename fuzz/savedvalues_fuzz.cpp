// Saved progress read back at boot: any values under any keys, enciphered correctly or not.
#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "platform/FakeDevice.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace zarnivo;

// Input: lines "key=value"; a key starting with '!' is stored without its enciphered copy,
// one starting with '#' as a plain integer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryKeyValueStore store;
    FakeDevice device;
    Platform& platform = Platform::Current();
    platform.store = &store;
    platform.device = &device;
    SaveLoadData::Configure(platform.settings);
    SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(device.id, platform.settings.cipherKey);

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key[0] == '!')
            store.SetString(key.substr(1), value);
        else if (key[0] == '#')
            store.SetInt(key.substr(1), ModulesState::IntParseFast(value));
        else
            SaveLoadData::SaveData(key, value, true);
    }
    Modules.reset();
    Modules.LoadDataSave();
    platform.store = nullptr;
    platform.device = nullptr;
    return 0;
}
