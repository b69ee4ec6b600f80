#include "ui/DebugController.h"

#include "engine/FrameClock.h"

#include <cmath>

namespace zarnivo {

void DebugController::Start() {
    if (checkFPS) InvokeRepeating("ShowFPS", 1.0f, 1.0f);
    InvokeRepeating("TrimText", 3.0f, 3.0f);
}

void DebugController::Update() {
    // Real frame time, smoothed so the figure does not flicker from frame to frame.
    const float delta = time().unscaledDeltaTime;
    smoothedDelta_ = smoothedDelta_ <= 0.0f ? delta : smoothedDelta_ + (delta - smoothedDelta_) * 0.1f;
}

void DebugController::ShowFPS() {
    if (Text* text = textDebug.get()) text->text += "\nFPS:" + std::to_string(std::lround(framesPerSecond()));
}

void DebugController::TrimText() {
    Text* label = textDebug.get();
    if (!label) return;
    const std::string& text = label->text;
    // Walk back over 30 line breaks: what follows the 30th is the last 30 lines.
    int breaks = 0;
    for (std::size_t i = text.size(); i-- > 0;)
        if (text[i] == '\n' && ++breaks == kMaxLines) {
            label->text = text.substr(i + 1);
            return;
        }
}

} // namespace zarnivo
