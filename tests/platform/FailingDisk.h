#pragma once

#include <sqlite3.h>

namespace zarnivo {

// Stands in for a disk that fills up or a save file that turned read-only: while one of
// these lives, every SQLite file opened in the process goes through it. The files behave
// normally until told otherwise.
class FailingDisk {
public:
    enum class Mode { Working, Full, ReadOnlyFiles };

    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // Full: every write of file data fails as on a disk with no space left.
    // ReadOnlyFiles: database files opened from now on open read-only, as a file the
    // player may not write does.
    void Set(Mode mode) { mode_ = mode; }
    static Mode mode() { return mode_; }

private:
    static inline Mode mode_ = Mode::Working;
    sqlite3_vfs vfs_{};
};

} // namespace zarnivo
