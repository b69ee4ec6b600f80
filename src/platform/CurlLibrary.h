#pragma once

#include "platform/SharedLibrary.h"

// The calls go through the table below, which the header's checking macros for
// curl_easy_setopt and curl_easy_getinfo cannot wrap.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <memory>
#include <string>

// Every libcurl function the game's HTTP client calls.
#define ZARNIVO_CURL_FUNCTIONS(X)                                                                            \
    X(curl_global_init)                                                                                      \
    X(curl_easy_init)                                                                                        \
    X(curl_easy_cleanup)                                                                                     \
    X(curl_easy_setopt)                                                                                      \
    X(curl_easy_getinfo)                                                                                     \
    X(curl_easy_strerror)                                                                                    \
    X(curl_multi_init)                                                                                       \
    X(curl_multi_cleanup)                                                                                    \
    X(curl_multi_add_handle)                                                                                 \
    X(curl_multi_remove_handle)                                                                              \
    X(curl_multi_perform)                                                                                    \
    X(curl_multi_info_read)

namespace zarnivo {

// libcurl, opened the first time the game makes an HTTP client (a headless run stays
// offline and never does, unless it is asked to go online).
struct CurlLibrary {
    static constexpr const char* kSoname = "libcurl.so.4";

    ZARNIVO_CURL_FUNCTIONS(ZARNIVO_LIBRARY_SLOT)

    // The library, loaded and set up (curl_global_init) at the first call; null when it cannot
    // be, with the reason in `why` (the same at every call).
    static const CurlLibrary* Get(std::string& why);
    // A table of the library `soname`; null, with the reason, when it or a function is missing.
    static std::unique_ptr<const CurlLibrary> Load(const std::string& soname, std::string& error);
};

} // namespace zarnivo
