/*
 * Keeps one process-wide table of 32 layer names, built on first use, and scans it to turn names
 * into numbers and bit masks.
 */
#include "engine/Layers.h"

#include <array>

namespace zarnivo {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
} // namespace

void Layers::Define(int layer, const std::string& layerName) {
    if (layer >= 0 && layer < 32) Names()[static_cast<std::size_t>(layer)] = layerName;
}

int Layers::NameToLayer(const std::string& layerName) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (layerName.empty()) return -1;
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == layerName) return static_cast<int>(i);
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? Names()[static_cast<std::size_t>(layer)] : none;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string> layerNames) {
    std::uint32_t mask = 0;
    // An unknown name gives -1, which Bit turns into 0; layers 0 and 3 give 1 | 8 = 9.
    for (const auto& n : layerNames) mask |= Bit(NameToLayer(n));
    return mask;
}

} // namespace zarnivo
