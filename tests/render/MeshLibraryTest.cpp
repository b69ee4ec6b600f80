/*
 * Checks the geometry of the built-in shapes and the choice of how finely each is cut along z. The
 * first test walks MeshLibrary::All() beside the table kShapes, pairing them by index; the second
 * expects those same indices from IndexOf and CutFor. A change in the order of the shapes
 * therefore has to be made in both tables.
 */
#include "render/MeshLibrary.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <numbers>

namespace zarnivo {
namespace {

struct ShapeCase {
    const char* name;
    int depthSegments;
    glm::vec3 boundsMin, boundsMax;
    float volume; // enclosed volume of a closed shape; 0 for the flat ones
    float volumeTolerance;
};

const float pi = std::numbers::pi_v<float>;
constexpr int cut = MeshLibrary::kDepthSegments, some = MeshLibrary::kFewSegments;
// Box is at 0, 6 and 9, wedge at 1, 7 and 10, and plane at 5, 8 and 11, for the fine, single and
// few-piece cuts in that order. The round shapes have radius 0.5, giving pi / 4 and pi / 6; their
// flat facets enclose a little less, hence the wider tolerances.
const ShapeCase kShapes[] = {
    {"box", cut, glm::vec3(-0.5f), glm::vec3(0.5f), 1.0f, 1e-4f},
    {"wedge", cut, glm::vec3(-0.5f), glm::vec3(0.5f), 0.5f, 1e-4f},
    {"cylinder", 1, glm::vec3(-0.5f), glm::vec3(0.5f), pi / 4, 0.03f},
    {"sphere", 1, glm::vec3(-0.5f), glm::vec3(0.5f), pi / 6, 0.05f},
    {"quad", 1, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0.0f, 1e-6f},
    {"plane", cut, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 0.0f, 1e-6f},
    {"box", 1, glm::vec3(-0.5f), glm::vec3(0.5f), 1.0f, 1e-4f},
    {"wedge", 1, glm::vec3(-0.5f), glm::vec3(0.5f), 0.5f, 1e-4f},
    {"plane", 1, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 0.0f, 1e-6f},
    {"box", some, glm::vec3(-0.5f), glm::vec3(0.5f), 1.0f, 1e-4f},
    {"wedge", some, glm::vec3(-0.5f), glm::vec3(0.5f), 0.5f, 1e-4f},
    {"plane", some, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 0.0f, 1e-6f},
};

// Winding, normals, closure and size of every built-in shape: a face wound the wrong way
// disappears under back-face culling, a hole shows the sky through a building.
TEST(MeshLibrary, ShapesAreClosedOutwardFacingAndUnitSized) {
    ASSERT_EQ(MeshLibrary::All().size(), static_cast<std::size_t>(MeshLibrary::kShapeCount));
    for (std::size_t index = 0; index < std::size(kShapes); ++index) {
        const ShapeCase& c = kShapes[index];
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.depthSegments));
        const MeshData& mesh = MeshLibrary::All()[index];
        EXPECT_EQ(mesh.name, c.name);
        EXPECT_EQ(mesh.depthSegments, c.depthSegments);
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
            // Adds the signed volume of the tetrahedron between the origin and the triangle. Over
            // a closed surface wound outwards these sum to the enclosed volume, while a face wound
            // inwards takes its share away.
            volume += glm::dot(v[0]->position, glm::cross(v[1]->position, v[2]->position)) / 6.0f;
            // The area vectors of a closed surface cancel out. A box missing one unit face would
            // leave a sum of length 1.
            areaSum += cross * 0.5f;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(glm::length(v[k]->normal), 1.0f, 1e-4f);
                longestDepthEdge =
                    std::max(longestDepthEdge, std::abs(v[k]->position.z - v[(k + 1) % 3]->position.z));
            }
            // A triangle without area has no direction to compare with its normals.
            if (glm::length(cross) < 1e-6f) continue; // the tips of fans
            for (int k = 0; k < 3; ++k)
                if (glm::dot(cross, v[k]->normal) <= 0) ++wrongWay;
        }
        EXPECT_EQ(wrongWay, 0);
        EXPECT_NEAR(volume, c.volume, c.volumeTolerance);
        // Flat shapes are open, so their area vectors do not cancel.
        if (c.volume > 0) {
            EXPECT_LT(glm::length(areaSum), 1e-3f); // no holes
        }
        // The quad has no extent along z and so nothing to cut.
        if (c.boundsMax.z > c.boundsMin.z) {
            EXPECT_LE(longestDepthEdge, 1.0f / float(c.depthSegments) + 1e-5f);
        }
    }
}

// An object gets the fewest pieces that keep each within 2.5 units along z.
TEST(MeshLibrary, NamesFindTheFinestCutAndLengthsTheCoarsestThatWillDo) {
    struct Case {
        const char* name;
        float length;
        int index, cut;
    };
    // Up to 2.5 one piece will do, and 10.0 still fits four pieces of 2.5; at 10.5 the finest cut
    // takes over and serves every greater length here. The sphere comes in one cut only, so its
    // length makes no difference.
    for (const Case& c :
         {Case{"box", 0.0f, 0, 6}, Case{"box", 2.5f, 0, 6}, Case{"box", 2.6f, 0, 9}, Case{"box", 10.0f, 0, 9},
          Case{"box", 10.5f, 0, 0}, Case{"box", 400.0f, 0, 0}, Case{"wedge", 6.0f, 1, 10},
          Case{"plane", 1.0f, 5, 8}, Case{"sphere", 50.0f, 3, 3}, Case{"teapot", 0.0f, -1, -1}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.length));
        EXPECT_EQ(MeshLibrary::IndexOf(c.name), c.index);
        // An unknown name gives -1, which is no index to pass to CutFor.
        if (c.index >= 0) {
            EXPECT_EQ(MeshLibrary::CutFor(c.index, c.length), c.cut);
        }
    }
}

} // namespace
} // namespace zarnivo
