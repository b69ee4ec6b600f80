#include "platform/CurlLibrary.h"

namespace zarnivo {

std::unique_ptr<const CurlLibrary> CurlLibrary::Load(const std::string& soname, std::string& error) {
    return LoadLibraryTable<CurlLibrary>(soname, error, [](SharedLibrary& library, CurlLibrary& table) {
        ZARNIVO_CURL_FUNCTIONS(ZARNIVO_LIBRARY_BIND)
    });
}

const CurlLibrary* CurlLibrary::Get(std::string& why) {
    static std::string error;
    // Never freed: the library stays loaded too, and a client may be closed late at exit.
    static const CurlLibrary* const table = [] {
        const CurlLibrary* loaded = Load(kSoname, error).release();
        if (loaded && loaded->curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = std::string(kSoname) + " cannot be set up";
            delete loaded;
            loaded = nullptr;
        }
        return loaded;
    }();
    why = error;
    return table;
}

} // namespace zarnivo
