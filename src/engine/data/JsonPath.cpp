#include "engine/data/JsonPath.h"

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
    for (const char c : key_) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}

} // namespace zarnivo
