// The form decoder reads whatever a client sends: any bytes must give a form or a refusal,
// never a crash, and a decoded form must survive being encoded and decoded again.
#include "FormDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace zarnivo::scored;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto form = FormDecoder::Decode(text);
    if (!form) return 0;
    if (form->Fields().size() > FormDecoder::kMaxFields) __builtin_trap();
    for (const auto& [name, value] : form->Fields())
        if (name.empty()) __builtin_trap();
    const auto again = FormDecoder::Decode(FormDecoder::Encode(form->Fields()));
    if (!again || again->Fields() != form->Fields()) __builtin_trap();
    return 0;
}
