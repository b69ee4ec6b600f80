#include "world/BarrierInformation.h"

namespace zarnivo {

void BarrierInformation::Awake() {
    // A lone collider stands for itself; set at wake so a crash in the first frame finds it.
    if (!parentBarrier) parentBarrier = &gameObject();
}

} // namespace zarnivo
