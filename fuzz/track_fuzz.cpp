// The track file: any bytes must load or give a clear error, never a crash.
#include "app/GameComponents.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "world/TrackData.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

using namespace zarnivo;

namespace {

// A tile pool with one bare template for each code of the shipped track, so that tracks
// close to it get past the code check and into the stream's lists.
std::string PoolPrefabs() {
    std::string tiles, refs;
    for (const auto& [letter, count] :
         {std::pair{'S', 6}, {'B', 8}, {'V', 6}, {'R', 2}, {'T', 3}, {'P', 8}, {'X', 6}}) {
        for (int i = 1; i <= count; ++i) {
            const std::string code = std::string(1, letter) + "0" + std::to_string(i);
            tiles += R"({"name": "Tile)" + code +
                     R"(", "components": [{"type": "TerrainInformation", "codeTerrain": ")" + code +
                     R"("}]},)";
            refs += std::string(refs.empty() ? "" : ", ") + "\"prefab:Tile" + code + "\"";
        }
    }
    return R"({"prefabs": [)" + tiles +
           R"({"name": "PoolTerrains", "components": [{"type": "CreatePoolTerrains", "listTypeTerrain": [)" +
           refs + "]}]}]}";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("zarnivo-track-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    static ComponentRegistry registry;
    static const std::unique_ptr<PrefabLibrary> library = [] {
        RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        auto lib = std::make_unique<PrefabLibrary>(registry);
        std::ofstream(dir / "pool.json") << PoolPrefabs();
        std::string error;
        if (!lib->LoadFile((dir / "pool.json").string(), error))
            __builtin_trap(); // the fixture itself is sound
        return lib;
    }();
    {
        std::ofstream out(dir / "track.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TrackData track;
    std::string error;
    if (!track.Load(dir.string(), *library, error) && error.empty()) __builtin_trap(); // a refusal says why
    return 0;
}
