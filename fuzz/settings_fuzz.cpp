// The settings file: any bytes must give settings or a clear error, never a crash.
#include "platform/GameSettings.h"
#include "platform/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/zarnivo-settings-fuzz-" + std::to_string(getpid()) + ".toml";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    GameSettings settings;
    std::string error;
    const bool ok = SettingsFile::Load(path, settings, error);
    if (!ok && error.empty()) __builtin_trap(); // a refusal always says why
    std::remove(path.c_str());
    return 0;
}
