#pragma once

namespace zarnivo {

// Everything one player action saves lands on disk together: while a batch is open, saves
// only write to the store, and the outermost batch flushes them all in one commit when it
// closes. A purchase, a game over or a reward then leaves either all of its values or none
// of them, however the game is stopped. Batches nest: an inner one flushes nothing.
class SaveBatch {
public:
    SaveBatch() { ++depth_; }
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // Whether a save now waits for a batch to close instead of flushing at once.
    static bool Open() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

} // namespace zarnivo
