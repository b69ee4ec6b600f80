#include "engine/data/JsonPath.h"

#include "engine/data/Json.h"

namespace zarnivo {

std::string JsonPath::str() const {
    std::string out;
    AppendTo(out);
    return out;
}

// Written as Json::Pointer writes each step ("~" and "/" in keys escaped), in one string.
void JsonPath::AppendTo(std::string& out) const {
    if (pointer_) {
        out += *pointer_;
        return;
    }
    parent_->AppendTo(out);
    out += '/';
    if (!isKey_) {
        out += std::to_string(index_);
        return;
    }
    Json::AppendPointerKey(out, key_);
}

} // namespace zarnivo
