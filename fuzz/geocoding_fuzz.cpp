// Reverse-geocoding replies: any bytes give a two-letter country code or nothing.
#include "platform/GeocodingReply.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto code = ReadGeocodingCountry(std::string_view(reinterpret_cast<const char*>(data), size));
    if (code &&
        (code->size() != 2 || (*code)[0] < 'A' || (*code)[0] > 'Z' || (*code)[1] < 'A' || (*code)[1] > 'Z'))
        __builtin_trap();
    return 0;
}
