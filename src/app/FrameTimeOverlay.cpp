/*
 * Matches the overlay to its switch once a frame: built when missing, destroyed when switched off,
 * otherwise left alone.
 */
#include "app/FrameTimeOverlay.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"
#include "ui/DebugController.h"

namespace zarnivo {

void FrameTimeOverlay::Frame(Scene& scene) {
    GameObject* root = root_.get();
    // An overlay from another scene counts as missing: it is not destroyed through this scene, and
    // a new one is made here if shown.
    if (root && root->scene() != &scene) root = nullptr;
    if (!shown_) {
        if (root) scene.Destroy(root);
        root_ = nullptr;
        return;
    }
    if (root) return;
    root = scene.CreateObject("FrameTimeOverlay");
    root->AddComponent<Canvas>()->sortOrder = 10000;
    GameObject* label = scene.CreateObject("Text", root);
    auto* rect = label->AddComponent<RectTransform>();
    // Anchors and pivot share the top left corner, so the offset below sets the label 8 units in
    // and 8 down.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
    rect->sizeDelta = {260.0f, 300.0f};
    rect->anchoredPosition = {8.0f, -8.0f};
    auto* text = label->AddComponent<Text>();
    text->font = AllLanguages::listFontLangA[0];
    text->fontSize = 20;
    text->color = {1.0f, 0.9f, 0.3f, 1.0f};
    text->text = "F3";
    auto* debug = root->AddComponent<DebugController>();
    debug->textDebug = text;
    debug->checkFPS = true;
    root_ = root;
}

} // namespace zarnivo
