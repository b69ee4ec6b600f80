#pragma once

#include "engine/ui/Picture.h"

#include <glm/vec3.hpp>

namespace zarnivo {

class GameObject;

// A small picture of a model for the hero page's lists: the model is drawn alone, from
// the front, framed by its meshes, through an offscreen camera, and what is not the model
// comes out see-through. Needs the renderer's read-back (ViewCapture): a headless run has
// none and gets no picture.
class ModelPortrait {
public:
    // The clear colour of the shot; pixels left in it become see-through.
    static constexpr unsigned char kKey[3] = {255, 0, 255};

    // Takes the picture of `model` (an object of a scene) with `studio` as the camera,
    // `size` pixels square. The model is moved out of the way of everything else for the
    // shot and put back. Null when nothing can be rendered or the model has no mesh.
    static PictureRef Take(GameObject& model, GameObject& studio, int size);

    // The box around the model's meshes in world space (unit shapes scaled by their
    // objects); false when it has none.
    static bool MeshBounds(const GameObject& model, glm::vec3& lo, glm::vec3& hi);
};

} // namespace zarnivo
