#pragma once

#include <algorithm>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zarnivo {

// Scene-wide look of the world that game components change and the renderer reads each
// frame: linear fog by distance from the camera, the light, and the curved world.
//
// The curved world pulls geometry sideways (x) and down or up (y) by the square of its
// distance down the track past a bias: offset = bend × max(0, z − bias)² / 1000, per axis.
// The hero stays near z = 0, so the road under them stays flat and the horizon bends.
struct RenderSettings {
    bool fog = true;
    glm::vec4 fogColor{0.72f, 0.80f, 0.90f, 1.0f};
    float fogStartDistance = 70.0f;
    float fogEndDistance = 130.0f;

    glm::vec3 lightDirection{-0.35f, -0.85f, 0.40f}; // the way the sunlight travels
    glm::vec4 lightColor{1.0f, 0.96f, 0.88f, 1.0f};
    glm::vec4 ambientColor{0.48f, 0.52f, 0.60f, 1.0f};

    float skyRotation = 0.0f; // degrees the sky is turned about the up axis

    // What the player's effects level lets the renderer spend on looks: 0 High (sun
    // shadows and smoothed edges), 1 Medium (sun shadows), 2 Low (neither).
    int effectsLevel = 0;

    bool curvedWorld = true;
    float xBend = 0.0f;
    float yBend = -1.2f;
    float xBias = 0.0f;
    float yBias = 8.0f;

    static constexpr float kBendScale = 0.001f;

    // Where the curved world moves a point at world depth z (zero when it is off).
    glm::vec3 BendOffset(float z) const {
        if (!curvedWorld) return glm::vec3(0.0f);
        const float dx = std::max(0.0f, z - xBias);
        const float dy = std::max(0.0f, z - yBias);
        return {xBend * dx * dx * kBendScale, yBend * dy * dy * kBendScale, 0.0f};
    }

    // The one set the game's scene uses.
    static RenderSettings& Current() {
        static RenderSettings settings;
        return settings;
    }
};

} // namespace zarnivo
