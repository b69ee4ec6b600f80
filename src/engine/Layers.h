#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zarnivo {

// The 32 named layers. Layer 0 is "Default"; the game names the others from its data.
// Masks are bit sets over layer numbers.
class Layers {
public:
    static void Define(int layer, const std::string& layerName);
    // -1 for a name no layer has.
    static int NameToLayer(const std::string& layerName);
    static const std::string& LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string> layerNames);
    static std::uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
};

} // namespace zarnivo
