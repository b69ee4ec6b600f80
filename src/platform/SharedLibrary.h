#pragma once

#include <memory>
#include <string>

namespace zarnivo {

// A system library the game opens itself, by its soname, the first time it really needs it
// (a window, a sound device, an HTTP client), so that the launches that need none of them —
// headless runs, tests, `--version` — neither load it and everything it brings at start nor
// unload it at exit. A library whose functions were all found stays loaded for the rest of
// the process: its threads and exit handlers may run until the end.
class SharedLibrary {
public:
    // Opens `soname` wherever the dynamic loader finds it.
    explicit SharedLibrary(const std::string& soname);
    // Closed again unless Keep() was called.
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets `slot` to the library's function `name`; the first one missing is named in error().
    template <class Function> void Bind(Function*& slot, const char* name) {
        slot = reinterpret_cast<Function*>(Find(name));
    }
    // Empty while the library is open and every function asked for was there.
    const std::string& error() const { return error_; }
    // Leaves the library loaded for good.
    void Keep() { kept_ = true; }

private:
    void* Find(const char* name);

    std::string soname_;
    std::string error_;
    void* handle_ = nullptr;
    bool kept_ = false;
};

// The table of a library's functions, filled by `bindAll(library, table)` (one Bind per
// slot); null, with the reason in `error`, when the library or any of them is missing. A
// table that loaded keeps its library loaded.
template <class Table, class BindAll>
std::unique_ptr<const Table> LoadLibraryTable(const std::string& soname, std::string& error,
                                              BindAll bindAll) {
    SharedLibrary library(soname);
    auto table = std::make_unique<Table>();
    if (library.error().empty()) bindAll(library, *table);
    error = library.error();
    if (!error.empty()) return nullptr;
    library.Keep();
    return table;
}

} // namespace zarnivo

// One slot of a library table, typed after the library's own declaration of `name`, and the
// line that fills it (in a `bindAll`, whose arguments are named `library` and `table`).
#define ZARNIVO_LIBRARY_SLOT(name) decltype(&::name) name = nullptr;
#define ZARNIVO_LIBRARY_BIND(name) library.Bind(table.name, #name);
