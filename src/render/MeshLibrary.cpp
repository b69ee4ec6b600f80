/*
 * Builds the unit shapes once and serves them by index. Builder gathers the vertices and indices
 * of one mesh; the shape functions feed it pieces, and Finish adds the bounds and hands the mesh
 * over. Pieces are wound to face along their normals, whatever order their corners came in. Some
 * shapes exist in several cuts along z under one name: IndexOf finds the first of a name, and
 * CutFor swaps an index for a coarser cut that still suits a given length.
 */
#include "render/MeshLibrary.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace zarnivo {

namespace {

// Good for one mesh: Finish moves mesh_ out, so nothing may be added afterwards. Each piece
// appends its own vertices, so flat faces that meet at an edge keep separate normals and the edge
// stays sharp.
class Builder {
public:
    explicit Builder(std::string name, int depthSegments = 1) {
        mesh_.name = std::move(name);
        mesh_.depthSegments = depthSegments;
    }

    // A four-cornered piece with one normal per corner; the corners may come in either
    // turning order, the triangles are wound to face along the normals.
    void Quad(const glm::vec3 (&p)[4], const glm::vec3 (&n)[4], const glm::vec2 (&uv)[4]) {
        const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (int i = 0; i < 4; ++i) mesh_.vertices.push_back({p[i], glm::normalize(n[i]), uv[i]});
        // Summing both triangles' normals gives a direction even when two corners coincide, as
        // they do at the thin end of Wedge's sides.
        const glm::vec3 facing = glm::cross(p[1] - p[0], p[2] - p[0]) + glm::cross(p[2] - p[0], p[3] - p[0]);
        const bool flip = glm::dot(facing, n[0] + n[1] + n[2] + n[3]) < 0.0f;
        const std::uint32_t order[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i) mesh_.indices.push_back(base + (flip ? order[5 - i] : order[i]));
    }

    void FlatQuad(const glm::vec3 (&p)[4], const glm::vec3& n, const glm::vec2 (&uv)[4]) {
        Quad(p, {n, n, n, n}, uv);
    }

    // A flat rectangle from `origin` spanned by `u` and `v`, cut into `nu` × `nv` pieces that
    // share their corners (the software renderer pays per vertex).
    void Grid(const glm::vec3& origin, const glm::vec3& u, const glm::vec3& v, int nu, int nv,
              const glm::vec3& n) {
        // Makes (nu + 1) * (nv + 1) vertices: a 1 by 4 grid needs 10, where four separate quads
        // would need 16. Both counts must be at least 1, as they are divided by below.
        const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        const glm::vec3 normal = glm::normalize(n);
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i) {
                const float a = float(i) / float(nu), b = float(j) / float(nv);
                mesh_.vertices.push_back({origin + u * a + v * b, normal, {a, b}});
            }
        const bool flip = glm::dot(glm::cross(u, v), n) < 0.0f;
        const auto at = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (nu + 1) + i); };
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                const std::uint32_t quad[6] = {at(i, j), at(i + 1, j),     at(i + 1, j + 1),
                                               at(i, j), at(i + 1, j + 1), at(i, j + 1)};
                for (int k = 0; k < 6; ++k) mesh_.indices.push_back(quad[flip ? 5 - k : k]);
            }
    }

    // A flat disc's rim joined to its centre, one triangle per rim edge.
    void Fan(const glm::vec3& centre, const std::vector<glm::vec3>& rim, const glm::vec3& n,
             const glm::vec2& uvCentre, float uvRadius) {
        // The rim must not be empty and must run in order round the disc; the last edge wraps to
        // the first point. Texture coordinates come from x and z, so the disc has to lie level,
        // facing up or down.
        const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        const glm::vec3 normal = glm::normalize(n);
        const float r = glm::length(rim.front() - centre);
        mesh_.vertices.push_back({centre, normal, uvCentre});
        for (const glm::vec3& p : rim) {
            const glm::vec3 d = (p - centre) / r;
            mesh_.vertices.push_back({p, normal, uvCentre + glm::vec2(d.x, d.z) * uvRadius});
        }
        const auto count = static_cast<std::uint32_t>(rim.size());
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t a = base + 1 + i, b = base + 1 + (i + 1) % count;
            const bool flip = glm::dot(glm::cross(rim[i] - centre, rim[(i + 1) % count] - centre), n) < 0.0f;
            mesh_.indices.insert(mesh_.indices.end(), {base, flip ? b : a, flip ? a : b});
        }
    }

    // A surface given as a grid of corners whose normals are their own directions from the
    // middle (a sphere), corners shared; triangles that shrink to a point are left out.
    void SmoothGrid(const std::vector<glm::vec3>& points, int nu, int nv, float radius) {
        const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i) {
                const glm::vec3& p = points[static_cast<std::size_t>(j * (nu + 1) + i)];
                mesh_.vertices.push_back(
                    {p * radius, glm::normalize(p), {float(i) / float(nu), float(j) / float(nv)}});
            }
        // Indexes here count within points, which holds nv + 1 rows of nu + 1; base is added when
        // a triangle is stored.
        const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(j * (nu + 1) + i); };
        const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            const glm::vec3 &pa = points[a], &pb = points[b], &pc = points[c];
            const glm::vec3 facing = glm::cross(pb - pa, pc - pa);
            // At each pole of Sphere a whole row is one point, so one triangle of each cell there
            // has no area: 16 go at either end, leaving 256 - 32 = 224.
            if (glm::length(facing) < 1e-6f) return;
            const bool flip = glm::dot(facing, pa + pb + pc) < 0.0f;
            mesh_.indices.insert(mesh_.indices.end(),
                                 {base + a, base + (flip ? c : b), base + (flip ? b : c)});
        };
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
                add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
            }
    }

    MeshData Finish() {
        // Starting from infinities lets the first vertex set both bounds; a mesh without vertices
        // would keep lo above hi.
        glm::vec3 lo(INFINITY), hi(-INFINITY);
        for (const auto& v : mesh_.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        mesh_.boundsMin = lo;
        mesh_.boundsMax = hi;
        return std::move(mesh_);
    }

private:
    MeshData mesh_;
};

const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};

// The four long sides are cut into S pieces along z, the two ends stay whole. With S = 1 that is 6
// faces of 4 vertices, 24 in all.
MeshData Box(int S) {
    Builder b("box", S);
    const glm::vec3 c(-0.5f);
    b.Grid(c + X, Y, Z, 1, S, X);
    b.Grid(c, Y, Z, 1, S, -X);
    b.Grid(c + Y, X, Z, 1, S, Y);
    b.Grid(c, X, Z, 1, S, -Y);
    b.Grid(c + Z, X, Y, 1, 1, Z);
    b.Grid(c, X, Y, 1, 1, -Z);
    return b.Finish();
}

MeshData Wedge(int S) {
    Builder b("wedge", S);
    const glm::vec3 c(-0.5f);
    b.Grid(c, X, Z, 1, S, -Y);                                      // floor
    b.Grid(c + Z, X, Y, 1, 1, Z);                                   // tall back end
    b.Grid(c, X, Y + Z, 1, S, glm::normalize(glm::vec3(0, 1, -1))); // the ramp
    for (int i = 0; i < S; ++i) {
        // The ramp follows y = z, so z0 and z1 also serve as the heights of a slice's top edge.
        // The first slice starts with no height and is really a triangle.
        const float z0 = -0.5f + float(i) / float(S), z1 = -0.5f + float(i + 1) / float(S);
        for (float x : {-0.5f, 0.5f})
            b.FlatQuad({{x, -0.5f, z0}, {x, -0.5f, z1}, {x, z1, z1}, {x, z0, z0}}, {x * 2, 0, 0},
                       {{z0 + 0.5f, 0}, {z1 + 0.5f, 0}, {z1 + 0.5f, z1 + 0.5f}, {z0 + 0.5f, z0 + 0.5f}});
    }
    return b.Finish();
}

MeshData Cylinder() {
    Builder b("cylinder");
    constexpr int sides = 16;
    const float r = 0.5f;
    std::vector<glm::vec3> rim;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * float(i) / sides;
        const float a1 = 2 * std::numbers::pi_v<float> * float(i + 1) / sides;
        const glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const float u0 = float(i) / sides, u1 = float(i + 1) / sides;
        // Normals point straight out at each corner, so neighbouring sides shade as one round
        // surface although each has its own vertices.
        b.Quad({d0 * r - Y * 0.5f, d1 * r - Y * 0.5f, d1 * r + Y * 0.5f, d0 * r + Y * 0.5f}, {d0, d1, d1, d0},
               {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}});
        rim.push_back(d0 * r);
    }
    for (float y : {-0.5f, 0.5f}) {
        std::vector<glm::vec3> cap;
        for (const glm::vec3& p : rim) cap.push_back(p + Y * y);
        b.Fan(Y * y, cap, Y * (y * 2), {0.5f, 0.5f}, r);
    }
    return b.Finish();
}

MeshData Sphere() {
    Builder b("sphere");
    constexpr int rings = 8, segments = 16;
    std::vector<glm::vec3> points;
    for (int ring = 0; ring <= rings; ++ring)
        for (int seg = 0; seg <= segments; ++seg) {
            // Both loops include their end: segment 16 repeats the place of segment 0 so that u
            // can reach 1 there instead of jumping back to 0. Ring 0 is the lowest point, as
            // -cos(0) = -1.
            const float theta = std::numbers::pi_v<float> * float(ring) / rings;
            const float phi = 2 * std::numbers::pi_v<float> * float(seg) / segments;
            points.emplace_back(std::sin(theta) * std::cos(phi), -std::cos(theta),
                                std::sin(theta) * std::sin(phi));
        }
    b.SmoothGrid(points, segments, rings, 0.5f);
    return b.Finish();
}

MeshData QuadMesh() {
    Builder b("quad");
    b.Grid({-0.5f, -0.5f, 0}, X, Y, 1, 1, -Z);
    return b.Finish();
}

MeshData Plane(int S) {
    Builder b("plane", S);
    b.Grid({-0.5f, 0, -0.5f}, X, Z, 1, S, Y);
    return b.Finish();
}

} // namespace

const std::vector<MeshData>& MeshLibrary::All() {
    constexpr int cut = kDepthSegments, some = kFewSegments;
    // Positions here are the indexes the other methods return. IndexOf stops at the first of a
    // name, so the kDepthSegments cuts must stay ahead of the others.
    static const std::vector<MeshData> meshes = {Box(cut),   Wedge(cut), Cylinder(),  Sphere(),
                                                 QuadMesh(), Plane(cut), Box(1),      Wedge(1),
                                                 Plane(1),   Box(some),  Wedge(some), Plane(some)};
    return meshes;
}

int MeshLibrary::IndexOf(const std::string& name) {
    const auto& all = All();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return static_cast<int>(i);
    return -1;
}

// Looks for the fewest segments whose pieces are no longer than kPieceLength. It starts from index
// itself, so it never goes finer and returns index unchanged when no coarser cut fits. A length of
// 2.5 * kPieceLength refuses 1 segment and takes a coarser cut only if that has 3 or more. The
// index is used unchecked, so IndexOf's -1 must not be passed in.
int MeshLibrary::CutFor(int index, float length) {
    const auto& all = All();
    const MeshData& shape = all[static_cast<std::size_t>(index)];
    int best = index;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const MeshData& other = all[i];
        if (other.name != shape.name ||
            other.depthSegments >= all[static_cast<std::size_t>(best)].depthSegments)
            continue;
        if (length <= kPieceLength * static_cast<float>(other.depthSegments)) best = static_cast<int>(i);
    }
    return best;
}

} // namespace zarnivo
