#pragma once

namespace zarnivo {

// Which power-ups are working right now.
struct PowerUpState {
    bool useSkis = false;
    bool usePower = false;
    bool useMagnet = false;
    bool useRocket = false;
    bool useJumper = false;
    bool useXPoint = false;
    bool useCable = false;
    bool useBonus = false;
    bool allowUseHoverbike = true;
};

} // namespace zarnivo
