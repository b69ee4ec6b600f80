#pragma once

#include <string>

namespace zarnivo {

// What the window remembers from one launch to the next: whether it was fullscreen. Kept in
// the state folder ("window" under $XDG_STATE_HOME/zarnivo), one "key = value" line each.
struct WindowState {
    bool fullscreen = false;

    static std::string Path();
    // The remembered state; the defaults when there is none or it cannot be read.
    static WindowState Load(const std::string& path = Path());
    // Writes it (making the folder); false when it cannot.
    bool Save(const std::string& path = Path()) const;
};

} // namespace zarnivo
