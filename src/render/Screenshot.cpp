/*
 * Writes RGBA pixels to a PNG file through stb, once the buffer's length matches the size given.
 */
#include "render/Screenshot.h"

#include <stb/stb_image_write.h>

namespace zarnivo {

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba, std::string& error) {
    // The width is widened first, so the product is not worked out in int; 2 × 2 needs exactly 16
    // bytes.
    if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "screenshot has no pixels";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace zarnivo
