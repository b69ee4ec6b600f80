#pragma once

#include "platform/LocationService.h"

namespace zarnivo {

// A location service for tests: after Start() it reports Initializing for
// `initializingChecks` status checks, then `outcome`.
class FakeLocationService final : public LocationService {
public:
    bool enabled = false;
    int initializingChecks = 0;
    LocationStatus outcome = LocationStatus::Running;
    GeoPosition position;
    int startCount = 0;
    int stopCount = 0;

    bool isEnabledByUser() override { return enabled; }
    void Start() override;
    LocationStatus status() override;
    GeoPosition lastPosition() override { return position; }
    void Stop() override;

private:
    bool started_ = false;
    int checks_ = 0;
};

} // namespace zarnivo
