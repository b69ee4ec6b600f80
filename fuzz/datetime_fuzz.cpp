// The --now value: any text must give a real date and time or none, never a crash.
#include "app/AppOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto when = AppOptions::ParseDateTime(std::string(reinterpret_cast<const char*>(data), size));
    if (when && (when->month < 1 || when->month > 12 || when->day < 1 || when->day > 31 || when->hour < 0 ||
                 when->hour > 23 || when->minute < 0 || when->minute > 59 || when->second < 0 || when->second > 60))
        __builtin_trap();
    return 0;
}
