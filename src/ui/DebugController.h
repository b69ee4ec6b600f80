#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace zarnivo {

// The developer's overlay: a log label that keeps its last 30 lines (trimmed every 3 s)
// and, with `checkFPS`, a line with the frame rate every second.
class DebugController final : public Component {
    ZARNIVO_COMPONENT(DebugController)
public:
    static constexpr int kMaxLines = 30;

    Ref<Text> textDebug;
    bool checkFPS = false;

    static void describe(Fields<DebugController>& f) {
        f.field("textDebug", &DebugController::textDebug);
        f.field("checkFPS", &DebugController::checkFPS);
        f.routine("ShowFPS", &DebugController::ShowFPS);
        f.routine("TrimText", &DebugController::TrimText);
    }

    // Appends "\nFPS:" and the smoothed frame rate.
    void ShowFPS();
    // Keeps only the last 30 lines of a longer text.
    void TrimText();
    // Frames per second by the smoothed frame time.
    float framesPerSecond() const { return smoothedDelta_ > 0.0f ? 1.0f / smoothedDelta_ : 0.0f; }

protected:
    void Start() override;
    void Update() override;

private:
    float smoothedDelta_ = 0.0f;
};

} // namespace zarnivo
