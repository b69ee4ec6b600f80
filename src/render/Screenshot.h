#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zarnivo {

// Pictures to files.
class Screenshot {
public:
    // RGBA pixels, top row first, to a PNG; false with a message when it cannot be written.
    static bool WritePng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba, std::string& error);
};

} // namespace zarnivo
