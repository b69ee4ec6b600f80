// Writes the game's application icon (render/ui/AppIcon) as PNGs in the icon theme's folder
// layout: OUT/<n>x<n>/apps/<name>.png.
//
//   paint_icon OUT NAME

#include "render/ui/AppIcon.h"

#include <cstdio>
#include <filesystem>
#include <stb_image_write.h>
#include <string>
#include <system_error>
#include <vector>

namespace {
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256, 512};
} // namespace

// Returns 2 for a wrong number of arguments and 1 at the first size that fails; icons already
// written stay in place.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: paint_icon OUTPUT_FOLDER ICON_NAME\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int size : kSizes) {
        const std::filesystem::path folder =
            out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        // With an error code the call does not throw. The result is looked at only when writing,
        // so one message covers both the folder and the file.
        std::filesystem::create_directories(folder, ec);
        const std::string file = (folder / (std::string(argv[2]) + ".png")).string();
        const std::vector<unsigned char> rgba = zarnivo::AppIcon::Paint(size);
        // Checked before the PNG writer, which would read size * size * 4 bytes from an empty
        // buffer.
        if (rgba.empty()) {
            std::fprintf(stderr, "paint_icon: the interface has no coin picture to put on the icon\n");
            return 1;
        }
        if (ec || !stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4)) {
            std::fprintf(stderr, "paint_icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
