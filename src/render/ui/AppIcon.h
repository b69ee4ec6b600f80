#pragma once

#include <vector>

namespace zarnivo {

// The game's application icon: the runner on the three-lane city road with the interface's
// coin floating ahead, painted with the interface's own painter and colours. The build
// writes it at the icon theme's sizes; the window shows it too.
struct AppIcon {
    // size × size pixels, RGBA with straight (not premultiplied) alpha, rows from the top;
    // empty when the interface has no coin picture.
    static std::vector<unsigned char> Paint(int size);
};

} // namespace zarnivo
