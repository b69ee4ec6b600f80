/*
 * Turns the target rate into a frame time: 50 gives 0.02 seconds.
 */
#include "engine/Application.h"

namespace zarnivo {

double Application::TargetFrameTime() {
    return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
}

void Application::Reset() {
    targetFrameRate = -1;
    vSyncCount = 1;
}

} // namespace zarnivo
