#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace zarnivo {

SharedLibrary::SharedLibrary(const std::string& soname) : soname_(soname) {
    // Its own symbols first, and none of them for the rest of the process: the game's table
    // is the only way in.
    handle_ = ::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = ::dlerror();
    std::string reason = why ? why : "not found";
    // The loader's message starts with the name already.
    if (reason.rfind(soname + ": ", 0) == 0) reason.erase(0, soname.size() + 2);
    error_ = soname + " cannot be loaded: " + reason;
}

SharedLibrary::~SharedLibrary() {
    if (handle_ && !kept_) ::dlclose(handle_);
}

void* SharedLibrary::Find(const char* name) {
    if (!handle_) return nullptr;
    void* found = ::dlsym(handle_, name);
    if (!found && error_.empty()) error_ = soname_ + " has no function " + name;
    return found;
}

} // namespace zarnivo
