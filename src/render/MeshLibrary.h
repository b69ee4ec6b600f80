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
// triangles would stay straight while the world around it curves. A software renderer
// pays for every triangle, and most of the city is short, so the cut shapes also come in
// a few pieces and in one.
class MeshLibrary {
public:
    static constexpr int kDepthSegments = 12;
    static constexpr int kFewSegments = 4;
    static constexpr int kShapeCount = 12; // six shapes, three of them also in two coarser cuts
    // The longest piece an object is drawn in: over 2.5 units the bend of the world parts
    // a straight piece from the curve by a few millimetres at most.
    static constexpr float kPieceLength = 2.5f;

    // All shapes, in a fixed order; a shape's index is its place here.
    static const std::vector<MeshData>& All();
    // Index of the named shape (the finest cut where there are several), or -1.
    static int IndexOf(const std::string& name);
    // The coarsest cut of a shape whose pieces stay within kPieceLength over an object
    // `length` long along z (the finest when none does).
    static int CutFor(int index, float length);
};

} // namespace zarnivo
