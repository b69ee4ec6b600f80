#include "platform/OpenAlLibrary.h"

namespace zarnivo {

std::unique_ptr<const OpenAlLibrary> OpenAlLibrary::Load(const std::string& soname, std::string& error) {
    return LoadLibraryTable<OpenAlLibrary>(soname, error, [](SharedLibrary& library, OpenAlLibrary& table) {
        ZARNIVO_OPENAL_FUNCTIONS(ZARNIVO_LIBRARY_BIND)
    });
}

const OpenAlLibrary* OpenAlLibrary::Get(std::string& why) {
    static std::string error;
    // Never freed: the library stays loaded too, and the sound may be closed late at exit.
    static const OpenAlLibrary* const table = Load(kSoname, error).release();
    why = error;
    return table;
}

} // namespace zarnivo
