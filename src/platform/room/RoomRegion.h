#pragma once

#include <string>

namespace zarnivo {

// One zarnivo-roomd the game may race through; the settings list one per region.
struct RoomRegion {
    std::string name;
    std::string host;
    int port = 8732;
    bool operator==(const RoomRegion&) const = default;
};

} // namespace zarnivo
