/*
 * Holds the one process-wide service table, built at the first call.
 */
#include "platform/Platform.h"

namespace zarnivo {

Platform& Platform::Current() {
    static Platform current;
    return current;
}

} // namespace zarnivo
