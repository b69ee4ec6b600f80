// The save file: any bytes must open as a save of ours or be refused with a reason and left
// byte for byte as they were; an opened save reads and writes back without a crash.
#include "platform/SqliteKeyValueStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace zarnivo;

namespace {
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("zarnivo-save-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    const std::filesystem::path path = dir / "prefs.db";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string error;
    auto store = SqliteKeyValueStore::Open(path.string(), error);
    if (!store) {
        if (error.empty() || ReadBytes(path) != bytes) __builtin_trap();
        return 0;
    }
    for (const std::string& key : store->Keys()) {
        const std::string text = store->GetString(key, "");
        store->SetString(key, text + "1");
        store->GetInt(key, 0);
    }
    store->SetInt("SaveTotalUseGame", 1);
    store->DeleteKey("SaveCoin");
    store->Flush();
    if (store->HasUnflushedChanges()) __builtin_trap(); // a save of ours takes writes
    return 0;
}
