#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zarnivo {

// One track scene: the codes of its tiles, in the order they come down the track. A code
// names a tile template by its `codeTerrain` and may occur several times.
struct ListCodeTerrain {
    std::vector<std::string> listTerrain;

    ListCodeTerrain() = default;
    explicit ListCodeTerrain(std::vector<std::string> list) : listTerrain(std::move(list)) {}
};

} // namespace zarnivo
