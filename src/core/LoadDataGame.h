#pragma once

namespace zarnivo {

// The main scene's first step: counts the boot and reads saved progress into the record
// before any other part of the scene looks at it.
class LoadDataGame {
public:
    static constexpr int kMaxBootCount = 1000;

    // Boot counter "SaveTotalUseGame" (+1, at most 1000; the first boot ever also stamps
    // both reward cooldowns with the current time), then LoadDataSave.
    static void RunFirstStep();
};

} // namespace zarnivo
