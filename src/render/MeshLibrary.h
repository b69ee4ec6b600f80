#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace zarnivo {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles wound counter-clockwise seen from outside, with their local bounds.
struct MeshData {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    int depthSegments = 1; // pieces along z
};

// The built-in unit shapes a MeshRenderer names, centred on the object's origin: "box",
// "wedge" (a ramp rising toward +z), "cylinder" (upright), "sphere", "quad" (facing −z,
// toward a camera behind it) and "plane" (facing up). Long faces are cut into short
// pieces along z because the curved world bends per vertex: a road tile drawn as two
// triangles would stay straight while the world around it curves. Short objects (most
// of the city) need no cuts, so the cut shapes also come in one piece.
class MeshLibrary {
public:
    static constexpr int kDepthSegments = 12;
    static constexpr int kShapeCount = 9; // six shapes, three of them also in one piece
    // Objects at most this long along z are drawn with the one-piece shapes.
    static constexpr float kShortLength = 2.0f;

    // All shapes, in a fixed order; a shape's index is its place here.
    static const std::vector<MeshData>& All();
    // Index of the named shape (the cut one where there are two), or -1.
    static int IndexOf(const std::string& name);
    // The one-piece form of a shape (the shape itself when it has no other).
    static int OnePieceOf(int index);
};

} // namespace zarnivo
