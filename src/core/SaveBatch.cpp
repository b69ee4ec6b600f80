/*
 * Closes a batch: only the outermost one flushes, and only when something changed.
 */
#include "core/SaveBatch.h"

#include "platform/Platform.h"

namespace zarnivo {

SaveBatch::~SaveBatch() {
    if (--depth_ > 0) return;
    if (KeyValueStore* store = Platform::Current().store; store && store->HasUnflushedChanges())
        store->Flush();
}

} // namespace zarnivo
