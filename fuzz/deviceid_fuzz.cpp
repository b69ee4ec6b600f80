// The identifier file beside the save and the machine id: whatever they hold, the device
// gives an identifier of 32 hex digits and never the machine id itself.
#include "platform/DesktopDevice.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                             ("zarnivo-deviceid-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The first byte says which files exist; the rest is split between them.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const unsigned choice = bytes.empty() ? 0u : static_cast<unsigned char>(bytes[0]);
    const std::string rest = bytes.empty() ? "" : bytes.substr(1);
    const std::string idText = rest.substr(0, rest.size() / 2), machineText = rest.substr(rest.size() / 2);
    if (choice & 2)
        std::filesystem::create_directory(dir / DesktopDevice::kIdFileName);
    else if (choice & 1)
        std::ofstream(dir / DesktopDevice::kIdFileName, std::ios::binary) << idText;
    if (choice & 4) std::ofstream(dir / "machine-id", std::ios::binary) << machineText;

    DesktopDevice device((dir / "prefs.db").string(), {}, {{(dir / "machine-id").string()}, "fuzz"});
    const std::string id = device.deviceUniqueIdentifier();
    if (id.size() != 32 || id.find_first_not_of("0123456789abcdef") != std::string::npos) __builtin_trap();
    if (!(choice & 3) && machineText.compare(0, 32, id) == 0) __builtin_trap();
    if (device.deviceUniqueIdentifier() != id) __builtin_trap();
    return 0;
}
