/*
 * Keeps one shared capture pointer, null until assigned through the returned reference.
 */
#include "engine/graphics/ViewCapture.h"

namespace zarnivo {

ViewCapture*& ViewCapture::Current() {
    static ViewCapture* current = nullptr;
    return current;
}

} // namespace zarnivo
