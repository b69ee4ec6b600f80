/*
 * Draws a scene through a camera as instanced batches of the built-in shapes, then adds shadows,
 * see-through meshes, sky and particles. Init compiles the programs and loads each mesh of
 * MeshLibrary into the shapes_ entry of the same index, and it must succeed before anything is
 * drawn. RenderScreen picks the camera and decides whether the view passes through the smoother,
 * and Render does the drawing. Every pass shares the attribute locations, the fog and bend code in
 * kStreetView and one instance buffer per shape, which is refilled right before each draw.
 */
#include "render/SceneRenderer.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "render/MeshLibrary.h"

#include <chrono>
#include <string>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace zarnivo {

namespace {

// The city is flat-faced and low-poly, so light and fog are worked out per corner: the
// same picture as per pixel on flat faces, and a software renderer then interpolates one
// colour instead of four values and shades each pixel with a copy.
// What every vertex of the street view shares: fog by distance from the camera, and the
// bend that curves the far street away (0 when the world is flat).
const char* kStreetView = R"(
uniform vec3 uCameraPosition;
uniform vec2 uFogRange; // start, end; end <= start means no fog
uniform vec4 uBend;      // x bend, y bend, x bias, y bias
uniform float uBendScale;
float Seen(vec3 world) {
    if (uFogRange.y <= uFogRange.x) return 1.0;
    return clamp((uFogRange.y - distance(world, uCameraPosition)) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}
vec4 Curved(vec4 world) {
    float dx = max(0.0, world.z - uBend.z);
    float dy = max(0.0, world.z - uBend.w);
    world.x += uBend.x * dx * dx * uBendScale;
    world.y += uBend.y * dy * dy * uBendScale;
    return world;
}
)";

// Fog is measured before the bend, so curving the street does not change how far away a point
// seems. Emission is added before the fog mix, so glowing things fade with distance too. For a box
// stretched 4 times along x the cofactors weigh a normal's x by 1 and its y and z by 4, which
// keeps it square to the face. The sign is that of the matrix's determinant and turns the normal
// back outward on mirrored objects.
const std::string kVertexShader = std::string(kStreetView) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection; // toward the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    // Normals go through the cofactor matrix: right for scaled boxes, cheap per vertex.
    mat3 m = mat3(iModel);
    vec3 c0 = cross(m[1], m[2]);
    vec3 c1 = cross(m[2], m[0]);
    vec3 c2 = cross(m[0], m[1]);
    vec3 normal = normalize((c0 * aNormal.x + c1 * aNormal.y + c2 * aNormal.z) * sign(dot(m[0], c0)));
    float lambert = max(dot(normal, uLightDirection), 0.0);
    vec3 lit = iColor.rgb * (uAmbient + uLightColor * lambert) + iEmission.rgb;
    float seen = Seen(world.xyz);
    vColor = vec4(mix(uFogColor, lit, seen), iColor.a);
    world = Curved(world);
    gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The painted surfaces: the same light and fog per corner, and per pixel a pattern laid
// out in metres on the object (or on the street, for the road) that changes the colour and
// lights some of it. One program per surface, chosen by SURFACE. On a software renderer
// every instruction of these costs once per pixel of the city, so whatever is the same
// across a face is worked out per corner and handed on flat, and the patterns use cheap
// waves and hashes instead of sines.
const std::string kDetailVertexShader = std::string(kStreetView) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vLight;
out vec3 vAt;        // metres: on the object from its middle, or on the street for the road
out float vSeen;
flat out vec3 vFace; // the face's own direction on the object
flat out vec3 vSize; // the object's size in metres
flat out vec4 vBase;
flat out vec3 vGlow;
flat out float vSeed;
#if SURFACE == 1
flat out vec4 vWall; // a wall or not, the half width and height the windows keep to, the cornice
flat out vec3 vRoof; // a roof or not, its half width and depth
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    mat3 m = mat3(iModel);
    vec3 c0 = cross(m[1], m[2]);
    vec3 c1 = cross(m[2], m[0]);
    vec3 c2 = cross(m[0], m[1]);
    vec3 normal = normalize((c0 * aNormal.x + c1 * aNormal.y + c2 * aNormal.z) * sign(dot(m[0], c0)));
    vLight = uAmbient + uLightColor * max(dot(normal, uLightDirection), 0.0);
    vSize = vec3(length(m[0]), length(m[1]), length(m[2]));
#if SURFACE == 2 || SURFACE == 3 || SURFACE == 5
    vAt = world.xyz;
#elif SURFACE == 1
    // Walls get (across, up from the ground), roofs (x, z) from the middle.
    vec3 at = aPosition * vSize;
    bool acrossZ = abs(aNormal.x) > 0.5;
    vAt = abs(aNormal.y) > 0.5 ? vec3(at.xz, 0.0) : vec3(acrossZ ? at.z : at.x, at.y + vSize.y * 0.5, 0.0);
    vWall = vec4(step(abs(aNormal.y), 0.5), (acrossZ ? vSize.z : vSize.x) * 0.5 - 0.7, vSize.y - 1.0, vSize.y - 0.6);
    vRoof = vec3(step(0.5, aNormal.y), vSize.xz * 0.5);
#else
    vAt = aPosition * vSize;
#endif
    vFace = aNormal;
    vBase = iColor;
    vGlow = iEmission.rgb;
    vSeed = fract(dot(iModel[3].xz, vec2(0.1031, 0.0973)));
    vSeen = Seen(world.xyz);
    world = Curved(world);
    gl_Position = uViewProjection * world;
}
)";

// Each SURFACE keeps one branch, and a value without a branch gives the plain lit colour. Glow is
// added after the light, so lit windows and lamps stay bright in shade, yet fog still covers them.
// On a building, a point 5.0 up gives (5.0 - 0.6) / 3.2 = 1.375: row 1, 0.375 of the way up,
// inside the window's 0.3 to 0.82. On a wall 10 high, windows stop at 9.0 and the cornice starts
// at 9.4. On the road, x = 5.95 lies 0.95 from its lane's middle, the centre of a wheel track, and
// darkens by 9 percent.
const char* kDetailFragmentShader = R"(
in vec3 vLight;
in vec3 vAt;
in float vSeen;
flat in vec3 vFace;
flat in vec3 vSize;
flat in vec4 vBase;
flat in vec3 vGlow;
flat in float vSeed;
#if SURFACE == 1
flat in vec4 vWall;
flat in vec3 vRoof;
#endif
uniform vec3 uFogColor;
out vec4 fragColor;
// 1 inside [lo, hi], 0 outside.
float inside(float x, float lo, float hi) { return step(lo, x) * step(x, hi); }
// 0 to 1, different for each cell and object.
float hash(vec2 cell) {
    vec2 p = fract(cell * vec2(0.1031, 0.1030) + vSeed);
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
// A smooth wave between -1 and 1, one period per unit, highest at whole numbers: a
// cosine's shape for a few multiplies (a quarter period later, a sine's).
float wave(float t) {
    t = abs(fract(t) - 0.5) * 4.0 - 1.0;
    return t * (1.5 - 0.5 * t * t);
}
void main() {
    vec3 albedo = vBase.rgb;
    vec3 glow = vGlow;
#if SURFACE == 1
    // A building: rows of windows (some lit), a ground floor of shop doors, a cornice.
    float across = vAt.x, up = vAt.y, side = vWall.x;
    vec2 g = vec2(across * (1.0 / 2.4), (up - 0.6) * (1.0 / 3.2));
    vec2 cell = floor(g);
    vec2 f = g - cell;
    float inWall = step(abs(across), vWall.y) * step(up, vWall.z);
    float upper = step(4.0, up) * inWall;
    float window = inside(f.x, 0.24, 0.76) * inside(f.y, 0.3, 0.82) * upper;
    float lights = step(0.72, hash(cell + vFace.xz * 17.0));
    float door = inside(f.x, 0.3, 0.7) * inside(up, 0.2, 2.6) * step(0.5, fract(cell.x * 0.37 + vSeed)) * inWall;
    float sill = inside(f.x, 0.2, 0.8) * inside(f.y, 0.25, 0.3) * upper;
    float cornice = step(vWall.w, up);
    vec3 glass = mix(vec3(0.13, 0.17, 0.23), vec3(0.30, 0.36, 0.44), f.y);
    vec3 wall = albedo * (1.0 + 0.12 * cornice - 0.25 * sill);
    albedo = mix(albedo, mix(wall, glass, window), side);
    albedo = mix(albedo, vec3(0.24, 0.17, 0.12), door * side);
    glow += side * window * lights * vec3(0.75, 0.60, 0.32);
    // The roof: a low parapet all round, darker inside.
    float rim = 1.0 - step(0.45, min(vRoof.y - abs(vAt.x), vRoof.z - abs(vAt.y)));
    albedo *= 1.0 - vRoof.x * (1.0 - rim) * 0.25;
#elif SURFACE == 2
    // Asphalt: tyres wear a darker, smoother pair of tracks along each lane, patches and
    // repairs come and go, and a worn edge line runs along each kerb.
    float lane = vAt.x - 5.0 * floor(vAt.x / 5.0 + 0.5);
    float tracks = 1.0 - smoothstep(0.15, 0.45, abs(abs(lane) - 0.95));
    float patches = wave(vAt.x * 0.06525 + wave(vAt.z * 0.02069 - 0.25) * 0.3183 - 0.25) *
                    wave(vAt.z * 0.04297 + vAt.x * 0.01114 - 0.25);
    float seam = inside(fract(vAt.z / 20.0 + 0.013 * vAt.x), 0.0, 0.006);
    float edge = inside(abs(vAt.x), 7.05, 7.3) *
                 step(-0.55, wave(vAt.z * 0.27056 + wave(vAt.z * 0.04775 - 0.25) * 0.4775 - 0.25));
    albedo *= 1.0 - 0.09 * tracks + 0.06 * patches - 0.25 * seam;
    albedo = mix(albedo, vec3(0.86, 0.85, 0.80), edge * step(0.5, vFace.y));
#elif SURFACE == 3
    // Paving slabs and kerb stones, jointed, each slab a shade of its own.
    vec2 slab = vec2(vSize.x < 1.0 ? 1.0 : 1.5, 1.0 + step(1.0, vSize.x) * 0.5);
    vec2 g = vAt.xz / slab;
    vec2 j = abs(fract(g) - 0.5);
    float joint = step(0.46, max(j.x * step(1.0, vSize.x), j.y));
    float shade = hash(floor(g)) * 0.08 - 0.04;
    albedo *= (1.0 + shade) * (1.0 - 0.28 * joint * step(0.5, vFace.y));
#elif SURFACE == 4
    // A vehicle: the front (toward the runner) has its lights, grille, number plate and
    // bumper; the back its red lamps; the sides a skirt and door seams.
    float u = vAt.x / vSize.x;
    float v = vAt.y / vSize.y + 0.5;
    float front = step(vFace.z, -0.5), back = step(0.5, vFace.z);
    float lamp = inside(abs(u), 0.30, 0.44) * inside(v, 0.14, 0.27);
    float plate = inside(abs(u), 0.0, 0.13) * inside(v, 0.05, 0.14);
    float digits = plate * inside(abs(u), 0.0, 0.1) * inside(v, 0.07, 0.12) * step(0.5, fract(u * 30.0));
    float grille = inside(abs(u), 0.0, 0.24) * inside(v, 0.17, 0.27) * step(0.5, fract(v * 30.0));
    float bumper = step(v, 0.05);
    float screen = inside(abs(u), 0.0, 0.42) * inside(v, 0.62, 0.9);
    vec3 faceColor = albedo;
    faceColor = mix(faceColor, vec3(0.12, 0.15, 0.2), screen);
    faceColor = mix(faceColor, vec3(0.15), max(grille, bumper));
    faceColor = mix(faceColor, vec3(0.95, 0.93, 0.8), plate);
    faceColor = mix(faceColor, vec3(0.1), digits);
    float sideFace = step(0.5, abs(vFace.x));
    float skirt = step(v, 0.1);
    float seam = inside(fract(vAt.z / 2.2), 0.0, 0.015 * 2.2 / max(vSize.z, 1.0) * 3.0) * step(0.15, v);
    vec3 sideColor = albedo * (1.0 - 0.45 * skirt - 0.3 * seam);
    albedo = mix(mix(albedo, sideColor, sideFace), faceColor, front);
    glow += front * lamp * vec3(1.0, 0.95, 0.78) + back * lamp * vec3(0.75, 0.05, 0.04);
    albedo = mix(albedo, vec3(0.3, 0.05, 0.04), back * lamp);
#elif SURFACE == 5
    // The tunnel: light strips across the ceiling every few metres, concrete panels on
    // the walls, dirtier toward the road.
    float ceiling = step(vFace.y, -0.5);
    float strip = inside(fract(vAt.z / 5.0), 0.0, 0.12) * step(abs(vAt.x), 6.0);
    vec2 panel = abs(fract(vec2(vAt.z / 2.5, vAt.y / 2.0)) - 0.5);
    float joint = step(0.47, max(panel.x, panel.y));
    float grime = 1.0 - smoothstep(0.0, 2.5, vAt.y);
    albedo *= 1.0 - (1.0 - ceiling) * (0.2 * joint + 0.25 * grime);
    albedo = mix(albedo, vec3(0.95, 0.92, 0.8), ceiling * strip);
    glow += ceiling * strip * vec3(0.9, 0.82, 0.6);
#endif
    vec3 lit = albedo * vLight + glow;
    fragColor = vec4(mix(uFogColor, lit, vSeen), vBase.a);
}
)";

// Contact shadows: a soft dark oval on the street under the people, vehicles and pickups.
const std::string kBlobVertexShader = std::string(kStreetView) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProjection;
out vec2 vAt;
out float vStrength;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vAt = aPosition.xz * 2.0;
    float seen = Seen(world.xyz);
    vStrength = iColor.a * seen;
    world = Curved(world);
    gl_Position = uViewProjection * world;
}
)";

// vAt reaches 1 at the square's sides, and r is the squared distance from the middle. Halfway out
// r is 0.25 and about 96 percent of the strength remains; at the sides and in the corners it is
// zero, so the square's outline never shows.
const char* kBlobFragmentShader = R"(
in vec2 vAt;
in float vStrength;
out vec4 fragColor;
void main() {
    float r = dot(vAt, vAt);
    fragColor = vec4(0.03, 0.04, 0.08, vStrength * (1.0 - smoothstep(0.15, 1.0, r)));
}
)";

// The sun's shadows: every caster flattened along the sunlight onto the street, drawn
// once per pixel (the stencil marks what is already in shadow), fading into the fog.
const std::string kShadowVertexShader = std::string(kStreetView) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
uniform vec3 uSun;    // the way the sunlight travels, downward
uniform float uGround;
out float vSeen;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    float above = max(world.y - uGround, 0.0);
    world.xz += uSun.xz * (above / -uSun.y);
    world.y = uGround;
    vSeen = Seen(world.xyz);
    world = Curved(world);
    gl_Position = uViewProjection * world;
}
)";

// Fog thins the shadow instead of tinting it: the street below already has its fog colour, so at
// half visibility the strength simply drops from 0.36 to 0.18.
const char* kShadowFragmentShader = R"(
in float vSeen;
uniform vec4 uShadow; // colour and strength
out vec4 fragColor;
void main() {
    fragColor = vec4(uShadow.rgb, uShadow.a * vSeen);
}
)";

// Just above the road markings, under the kerbs: shadows lie on the street only.
constexpr float kShadowGround = 0.03f;
// A cool shade rather than black, as the sky lights what the sun does not.
constexpr glm::vec4 kShadowColor{0.06f, 0.08f, 0.16f, 0.36f};

// These repeat the layout locations written in the shaders and must change together with them. A
// mat4 takes four locations, 3 to 6, which is why the colour starts at 7.
constexpr GLuint kModelLocation = 3, kColorLocation = 7, kEmissionLocation = 8;

// The define has to come ahead of the source for its #if lines to see it. Both stages of a program
// need the same number, since some values passed between them, such as vWall, exist for surface 1
// alone.
std::string WithSurface(const char* source, int surface) {
    return "#define SURFACE " + std::to_string(surface) + "\n" + source;
}

} // namespace

// Frees the mesh objects, skipping zero handles, and needs the GL context still current. The other
// members are left to their own destructors.
SceneRenderer::~SceneRenderer() {
    for (GpuShape& s : shapes_) {
        if (s.vao) glDeleteVertexArrays(1, &s.vao);
        const GLuint buffers[3] = {s.vertices, s.indices, s.instances};
        for (GLuint b : buffers)
            if (b) glDeleteBuffers(1, &b);
    }
}

// Looks up the uniforms in the order of kUniformNames. Use and DrawShadows address them by number,
// so reordering the names means renumbering there. GL reports -1 for a uniform a program does not
// use and ignores values set at -1, which lets one table serve all programs.
void SceneRenderer::Program::Find() {
    for (std::size_t i = 0; i < kUniformNames.size(); ++i) uniforms[i] = shader.Uniform(kUniformNames[i]);
}

// Needs a current GL context. The chain stops at the first part that fails, so error keeps that
// part's message, and the mesh buffers are not begun until everything has compiled.
bool SceneRenderer::Init(std::string& error) {
    if (!programs_[0].shader.Build(kVertexShader, kFragmentShader, error) ||
        !shadow_.shader.Build(kShadowVertexShader, kShadowFragmentShader, error) ||
        !blob_.shader.Build(kBlobVertexShader, kBlobFragmentShader, error) || !particles_.Init(error) ||
        !sky_.Init(error) || !smoother_.Init(error))
        return false;
    // Program 0 is the plain one built above. The others sit at their surface's number, which is
    // how Render finds them.
    for (int surface = 1; surface < DrawList::kSurfaces; ++surface)
        if (!programs_[static_cast<std::size_t>(surface)].shader.Build(
                WithSurface(kDetailVertexShader.c_str(), surface), WithSurface(kDetailFragmentShader, surface), error))
            return false;
    // Uniform locations exist only once a program is linked, so this waits for all the builds.
    for (Program& p : programs_) p.Find();
    shadow_.Find();
    blob_.Find();

    const auto& meshes = MeshLibrary::All();
    // The index is shared: DrawList's batches and MeshLibrary::CutFor speak of the same shape
    // numbers, so shapes_ must follow the library's order and have room for all of it.
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const MeshData& mesh = meshes[i];
        GpuShape& s = shapes_[i];
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        // Positions and normals are all these shaders read, so the uv in MeshVertex is skipped by
        // the stride and location 2 stays unused.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &s.indices);
        // The vertex array records the index buffer bound while it is current, so this must happen
        // between binding s.vao and unbinding it. The draws then need nothing but the vertex
        // array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        s.indexCount = static_cast<GLsizei>(mesh.indices.size());

        // Holds no data yet. The pointers below refer to the buffer by name, so they stay valid
        // each time Upload gives it new storage.
        glGenBuffers(1, &s.instances);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        // The matrix goes in as four columns of 16 bytes: column 2 is read at location 5, 32 bytes
        // into the model. A divisor of 1 moves each on once per object instead of once per vertex.
        for (GLuint col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(kModelLocation + col);
            glVertexAttribPointer(
                kModelLocation + col, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                reinterpret_cast<const void*>(offsetof(MeshInstance, model) + col * sizeof(glm::vec4)));
            glVertexAttribDivisor(kModelLocation + col, 1);
        }
        glEnableVertexAttribArray(kColorLocation);
        glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offsetof(MeshInstance, color)));
        glVertexAttribDivisor(kColorLocation, 1);
        glEnableVertexAttribArray(kEmissionLocation);
        glVertexAttribPointer(kEmissionLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offsetof(MeshInstance, emission)));
        glVertexAttribDivisor(kEmissionLocation, 1);
    }
    glBindVertexArray(0);
    return true;
}

// Replaces the shape's whole instance buffer. Opaque, see-through, caster and blob lists all pass
// through this one buffer, so each upload must be followed by its own draw before the next.
// Callers skip empty batches beforehand.
void SceneRenderer::Upload(GpuShape& shape, const std::vector<MeshInstance>& batch) {
    const auto bytes = static_cast<GLsizeiptr>(batch.size() * sizeof(MeshInstance));
    glBindBuffer(GL_ARRAY_BUFFER, shape.instances);
    // Fresh storage each time: a shape is drawn more than once a frame, and rewriting what a
    // queued draw still reads would make the driver wait for it.
    glBufferData(GL_ARRAY_BUFFER, bytes, batch.data(), GL_STREAM_DRAW);
}

// Makes the program current and fills the uniforms the passes share. GL keeps uniform values per
// program, so each one needs its own copy every view. It stays current on return, which is what
// lets DrawShadows set its extra uniforms straight afterwards.
void SceneRenderer::Use(const Program& p, const glm::mat4& viewProjection, const glm::vec3& eye,
                        const RenderSettings& settings) {
    glUseProgram(p.shader.id());
    const GLint* u = p.uniforms.data();
    glUniformMatrix4fv(u[0], 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(u[1], eye.x, eye.y, eye.z);
    // The bend starts at the bias and grows with the square of the distance: with a bias of 10, a
    // vertex at z 30 moves by 20 * 20 = 400 times bend and scale, while one at z 5 stays put.
    glUniform4f(u[2], settings.xBend, settings.yBend, settings.xBias, settings.yBias);
    glUniform1f(u[3], settings.curvedWorld ? RenderSettings::kBendScale : 0.0f);
    // The setting is the way the light travels, and the shaders want the way back to it. Light
    // going straight down (0, -1, 0) becomes (0, 1, 0), so ground facing up gets the full light.
    const glm::vec3 toLight = -glm::normalize(settings.lightDirection);
    glUniform3f(u[4], toLight.x, toLight.y, toLight.z);
    glUniform3f(u[5], settings.lightColor.r, settings.lightColor.g, settings.lightColor.b);
    glUniform3f(u[6], settings.ambientColor.r, settings.ambientColor.g, settings.ambientColor.b);
    glUniform3f(u[7], settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    // A range from 50 to 150 leaves half the colour at distance 100. With fog off, the equal ends
    // 0 and 0 make Seen return 1 everywhere, so no second set of programs is needed.
    if (settings.fog)
        glUniform2f(u[8], settings.fogStartDistance, settings.fogEndDistance);
    else
        glUniform2f(u[8], 0.0f, 0.0f);
}

// Relies on Render having cleared the stencil to zero and drawn the opaque meshes, whose depth
// hides the shadows that fall behind them. Blending, depth writes and the stencil test are put
// back at the end; the front-face setting is not, and each later batch sets its own.
void SceneRenderer::DrawShadows(const glm::mat4& viewProjection, const glm::vec3& eye,
                                const RenderSettings& settings) {
    const glm::vec3 sun = glm::normalize(settings.lightDirection);
    // Even at this limit a caster 1 unit high throws a shadow about 10 units long. Written as a
    // negated test, it also returns for a zero light direction, whose normalised value is not a
    // number. Past this point the shader can divide by the sun's height.
    if (!(sun.y < -0.1f)) return; // a low sun would throw shadows to the horizon
    Use(shadow_, viewProjection, eye, settings);
    const GLint* u = shadow_.uniforms.data();
    // Here the direction is not negated, unlike the one Use sends. With a sun of (0.6, -0.8, 0), a
    // point 2 above the street slides 0.6 * 2 / 0.8 = 1.5 along x.
    glUniform3f(u[9], sun.x, sun.y, sun.z);
    glUniform1f(u[10], kShadowGround);
    glUniform4f(u[11], kShadowColor.r, kShadowColor.g, kShadowColor.b, kShadowColor.a);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    // A pixel is shaded while its count is 0, and shading it raises the count, so overlapping
    // casters darken it once. Without this, two layers of 0.36 would add up to about 0.59. A
    // fragment that fails the depth test leaves the count alone.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    // Flattened along the sunlight, the faces a caster turns to the sun cover its shadow
    // exactly once and keep their turn on screen, while the faces turned away land on the
    // same ground turned over: culling them halves the pixels the shadows cost.
    for (int shape = 0; shape < DrawList::kShapes; ++shape)
        for (bool mirrored : {false, true}) {
            // Mirrored casters come in a list of their own because mirroring reverses the winding,
            // and glFrontFace holds for a whole draw call.
            const auto& casters = drawList_.Casters(shape, mirrored);
            if (casters.empty()) continue;
            GpuShape& s = shapes_[static_cast<std::size_t>(shape)];
            glBindVertexArray(s.vao);
            Upload(s, casters);
            glFrontFace(mirrored ? GL_CCW : GL_CW);
            glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(casters.size()));
        }
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The instance matrix lays the unit plane on the street and the colour's alpha sets the strength.
// The stencil is neither tested nor changed here, so a sun shadow drawn afterwards still darkens
// the ground under a blob.
void SceneRenderer::DrawBlobs(const glm::mat4& viewProjection, const glm::vec3& eye,
                              const RenderSettings& settings) {
    const auto& blobs = drawList_.Blobs();
    if (blobs.empty()) return;
    Use(blob_, viewProjection, eye, settings);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE); // a flat square, seen from above whichever way it was built
    // A length of 0 fits any cut, so this yields the coarsest plane, which is enough for something
    // as small as a blob.
    GpuShape& s = shapes_[static_cast<std::size_t>(MeshLibrary::CutFor(MeshLibrary::IndexOf("plane"), 0.0f))];
    glBindVertexArray(s.vao);
    Upload(s, blobs);
    glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(blobs.size()));
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Returns the enabled camera with the lowest depth that draws to no texture, or null when there is
// none. On equal depth the first one visited wins, and since the stack is taken from its end,
// later siblings are visited before earlier ones. The pointer belongs to the scene.
const Camera* SceneRenderer::FindMainCamera(const Scene& scene) {
    const Camera* best = nullptr;
    std::vector<const GameObject*> stack(scene.roots().begin(), scene.roots().end());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        // Skipping before the children are pushed leaves out the whole branch under an inactive
        // object.
        if (!o->activeInHierarchy()) continue;
        if (const auto* c = o->GetComponent<Camera>();
            c && c->enabled() && c->targetTexture.empty() && (!best || c->depth < best->depth))
            best = c;
        stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
    return best;
}

// Draws the main camera's view, or a black screen when the scene has none. Smoothing is used at
// effects level 0 alone, and the scaled view needs smoothing as well, so at other levels the
// picture is drawn directly at full size.
void SceneRenderer::RenderScreen(const Scene& scene, int width, int height, const RenderSettings& settings) {
    if (const Camera* camera = FindMainCamera(scene)) {
        const auto now = std::chrono::steady_clock::now();
        // Zero on the very first frame. Frames without a camera do not touch lastScreen_, so the
        // time they took counts toward the next one that has a camera and may push it over the
        // stall limit below.
        const double sinceLast =
            lastScreen_ ? std::chrono::duration<double>(now - *lastScreen_).count() : 0.0;
        lastScreen_ = now;
        const bool smooth = smoothEdges && settings.effectsLevel == 0;
        // Only a view that goes through an offscreen picture anyway (to be smoothed) is
        // drawn smaller: on a software renderer the scaled copy to the screen alone costs
        // about what a full-size view without smoothing does.
        const bool scaling = dynamicResolution && smooth;
        // When Begin returns true, Render must use the smoother's own size, which can be smaller
        // than the window, and End must follow. When it returns false, the view is drawn straight
        // at the window's size and nothing is reported to viewScale_.
        if (smoother_.Begin(width, height, smooth, scaling ? viewScale_.share() : 1.0f)) {
            Render(scene, *camera, smoother_.viewWidth(), smoother_.viewHeight(), settings);
            const double cost = smoother_.End();
            // A stall (a dragged window, a loading pause) says nothing of the drawing's cost.
            if (scaling && sinceLast < 0.25) viewScale_.Frame(cost, sinceLast);
        } else {
            Render(scene, *camera, width, height, settings);
        }
        return;
    }
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Draws into whichever framebuffer is bound, since it binds none itself. The order matters: opaque
// meshes lay down the depth that shadows, see-through meshes and particles are tested against.
void SceneRenderer::Render(const Scene& scene, const Camera& camera, int width, int height,
                           const RenderSettings& settings) {
    // A window squeezed to height 0 would otherwise divide by zero; 1280 by 720 gives about 1.78.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 projection = camera.ProjectionMatrix(aspect);
    const glm::mat4 viewProjection = projection * view;
    // Sorts the scene's objects once for this view. Both passes and the two kinds of shadow below
    // read from this one list, so it must not be collected again before they finish.
    drawList_.Collect(scene, viewProjection, settings);

    glViewport(0, 0, width, height);
    const glm::vec4& bg = camera.backgroundColor;
    const bool withSky = sky && !camera.orthographic && !camera.plainBackground;
    const glm::vec4 clear = withSky ? SkyRenderer::Horizon(bg, settings) : bg;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear respects the stencil mask, so a mask narrowed elsewhere would leave old counts
    // behind and DrawShadows would leave holes there. The depth clear depends likewise on depth
    // writes being on, which is why each pass that turns them off turns them on again.
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The picture keeps the clear's opaque alpha, so screenshots are never see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    const glm::vec3 eye = camera.transform().position();

    // Opaque meshes first and without blending, then the contact and sun shadows on the
    // street, then the see-through ones over them.
    for (bool seeThrough : {false, true}) {
        if (seeThrough) {
            // Orthographic views get neither kind of shadow. Blobs are drawn at every effects
            // level, the sun's shadows at levels 0 and 1.
            if (!camera.orthographic) {
                DrawBlobs(viewProjection, eye, settings);
                if (settings.effectsLevel <= 1) DrawShadows(viewProjection, eye, settings);
            }
            glEnable(GL_BLEND);
        }
        // Surfaces form the outer loop so that a program is set up at most once per surface in
        // each pass, and not at all for a surface without objects: used stays false until the
        // first batch that is not empty.
        for (int surface = 0; surface < DrawList::kSurfaces; ++surface) {
            bool used = false;
            for (int shape = 0; shape < DrawList::kShapes; ++shape)
                for (bool mirrored : {false, true}) {
                    const auto& batch = drawList_.Batch(shape, mirrored, seeThrough, static_cast<Surface>(surface));
                    if (batch.empty()) continue;
                    if (!used) {
                        // The low effects level spends nothing on painted detail.
                        const int program = settings.effectsLevel >= 2 ? 0 : surface;
                        // From effects level 2 on, every surface maps to program 0. The batches
                        // still arrive split by surface, so that program may be set up several
                        // times in one pass, always with the same values.
                        Use(programs_[static_cast<std::size_t>(program)], viewProjection, eye, settings);
                        used = true;
                    }
                    GpuShape& s = shapes_[static_cast<std::size_t>(shape)];
                    glBindVertexArray(s.vao);
                    Upload(s, batch);
                    // The world is left-handed (x right, y up, z ahead) and the view flips z into
                    // GL's right-handed space, so outward faces reach the screen turned clockwise.
                    glFrontFace(mirrored ? GL_CCW : GL_CW);
                    // One call draws the whole batch: 40 objects of a shape with 36 indices cost
                    // one draw of 1440 indices. The null pointer means offset 0 in the index
                    // buffer held by the vertex array.
                    glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr,
                                            static_cast<GLsizei>(batch.size()));
                }
        }
    }
    // Back to GL's own default winding, so that the sky and whatever draws next do not inherit the
    // clockwise setting.
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    if (withSky) sky_.Render(view, projection, bg, settings);
    // Particles come last because they write no depth: a more distant thing drawn after them would
    // pass the depth test and paint over them.
    particles_.Render(scene, view, projection, settings);
}

} // namespace zarnivo
