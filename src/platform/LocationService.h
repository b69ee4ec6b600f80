#pragma once

namespace zarnivo {

enum class LocationStatus { Stopped, Initializing, Running, Failed };

struct GeoPosition {
    double latitude = 0;
    double longitude = 0;
};

// Where the device is, when the player allows it to be known.
class LocationService {
public:
    virtual ~LocationService() = default;

    // Whether the player has allowed the game to know where the device is.
    virtual bool isEnabledByUser() = 0;
    virtual void Start() = 0;
    virtual LocationStatus status() = 0;
    // The last position found; meaningful while Running.
    virtual GeoPosition lastPosition() = 0;
    virtual void Stop() = 0;
};

} // namespace zarnivo
