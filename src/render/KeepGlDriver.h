#pragma once

namespace zarnivo {

// In builds with the address sanitizer: loads Mesa's software driver (and its EGL library)
// once and keeps it for the whole process. EGL unloads the driver at exit before the leak check runs, and the
// driver's own unfreed allocations then show as leaks from an unknown module that no
// suppression can name; kept loaded, they stay reachable from it and our own leaks are still
// reported. Does nothing in other builds.
void KeepGlDriverLoaded();

} // namespace zarnivo
