// The --screen value: any text must give a size within limits or a refusal, never a crash.
#include "app/AppOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int width = -1, height = -1;
    if (AppOptions::ParseScreenSize(std::string(reinterpret_cast<const char*>(data), size), width, height) &&
        (width < 1 || width > 8192 || height < 1 || height > 8192))
        __builtin_trap();
    return 0;
}
