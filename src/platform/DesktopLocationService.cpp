/*
 * Accepts or refuses the configured position when location starts: a missing, non-finite or
 * out-of-range one gives Failed, while exactly 90 or 180 degrees passes.
 */
#include "platform/DesktopLocationService.h"

#include <cmath>

namespace zarnivo {

void DesktopLocationService::Start() {
    const bool onGlobe = configured_ && std::isfinite(configured_->latitude) &&
                         std::isfinite(configured_->longitude) && std::abs(configured_->latitude) <= 90.0 &&
                         std::abs(configured_->longitude) <= 180.0;
    status_ = onGlobe ? LocationStatus::Running : LocationStatus::Failed;
}

} // namespace zarnivo
