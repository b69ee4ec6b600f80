#include "render/RasteriserThreads.h"

#include <algorithm>
#include <cstdlib>
#include <sched.h>
#include <string>

namespace zarnivo {

void SetRasteriserThreads() {
    if (const char* given = std::getenv("LP_NUM_THREADS"); given && *given) return;
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return;
    // Four a core; the renderer takes 16 at most.
    const int threads = std::clamp(CPU_COUNT(&cores) * 4, 1, 16);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
}

} // namespace zarnivo
