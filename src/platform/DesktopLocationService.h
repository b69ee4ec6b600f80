#pragma once

#include "platform/LocationService.h"

#include <optional>

namespace zarnivo {

// A desktop has no position sensor: the position is one the player wrote in the settings.
// Without one, location is off. A position outside the globe fails when started.
class DesktopLocationService final : public LocationService {
public:
    explicit DesktopLocationService(std::optional<GeoPosition> configured) : configured_(configured) {}

    bool isEnabledByUser() override { return configured_.has_value(); }
    void Start() override;
    LocationStatus status() override { return status_; }
    GeoPosition lastPosition() override {
        return status_ == LocationStatus::Running ? *configured_ : GeoPosition{};
    }
    void Stop() override { status_ = LocationStatus::Stopped; }

private:
    std::optional<GeoPosition> configured_;
    LocationStatus status_ = LocationStatus::Stopped;
};

} // namespace zarnivo
