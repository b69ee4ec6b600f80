#include "render/MeshLibrary.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <numbers>

namespace zarnivo {
namespace {

struct ShapeCase {
    const char* name;
    glm::vec3 boundsMin, boundsMax;
    float volume;       // enclosed volume of a closed shape; 0 for the flat ones
    bool cutAlongDepth; // long along z, so cut into short pieces for the curved world
    float volumeTolerance;
};

const float pi = std::numbers::pi_v<float>;
const ShapeCase kShapes[] = {
    {"box", glm::vec3(-0.5f), glm::vec3(0.5f), 1.0f, true, 1e-4f},
    {"wedge", glm::vec3(-0.5f), glm::vec3(0.5f), 0.5f, true, 1e-4f},
    {"cylinder", glm::vec3(-0.5f), glm::vec3(0.5f), pi / 4, false, 0.02f},
    {"sphere", glm::vec3(-0.5f), glm::vec3(0.5f), pi / 6, false, 0.03f},
    {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0.0f, false, 1e-6f},
    {"plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 0.0f, true, 1e-6f},
};

// Winding, normals, closure and size of every built-in shape: a face wound the wrong way
// disappears under back-face culling, a hole shows the sky through a building.
TEST(MeshLibrary, ShapesAreClosedOutwardFacingAndUnitSized) {
    ASSERT_EQ(MeshLibrary::All().size(), std::size(kShapes));
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const int index = MeshLibrary::IndexOf(c.name);
        ASSERT_GE(index, 0);
        const MeshData& mesh = MeshLibrary::All()[static_cast<std::size_t>(index)];
        EXPECT_EQ(mesh.name, c.name);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(mesh.boundsMin[a], c.boundsMin[a], 1e-5f);
            EXPECT_NEAR(mesh.boundsMax[a], c.boundsMax[a], 1e-5f);
        }
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        float volume = 0, longestDepthEdge = 0;
        glm::vec3 areaSum(0.0f);
        int wrongWay = 0;
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const MeshVertex* v[3];
            for (int k = 0; k < 3; ++k) {
                ASSERT_LT(mesh.indices[t + k], mesh.vertices.size());
                v[k] = &mesh.vertices[mesh.indices[t + k]];
            }
            const glm::vec3 cross =
                glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
            volume += glm::dot(v[0]->position, glm::cross(v[1]->position, v[2]->position)) / 6.0f;
            areaSum += cross * 0.5f;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(glm::length(v[k]->normal), 1.0f, 1e-4f);
                longestDepthEdge =
                    std::max(longestDepthEdge, std::abs(v[k]->position.z - v[(k + 1) % 3]->position.z));
            }
            if (glm::length(cross) < 1e-6f) continue; // the tips of fans
            for (int k = 0; k < 3; ++k)
                if (glm::dot(cross, v[k]->normal) <= 0) ++wrongWay;
        }
        EXPECT_EQ(wrongWay, 0);
        EXPECT_NEAR(volume, c.volume, c.volumeTolerance);
        if (c.volume > 0) {
            EXPECT_LT(glm::length(areaSum), 1e-3f); // no holes
        }
        if (c.cutAlongDepth) {
            EXPECT_LE(longestDepthEdge, 1.0f / MeshLibrary::kDepthSegments + 1e-5f);
        }
    }
    EXPECT_EQ(MeshLibrary::IndexOf("teapot"), -1);
}

} // namespace
} // namespace zarnivo
