/*
 * Turns URL-encoded text into a list of name and value pairs and back. Decode cuts the text into
 * raw pieces first and unescapes afterwards, so an escaped "&" or "=" stays part of its name or
 * value. Form keeps names unique and in order of first appearance, and Encode writes pairs in the
 * order given.
 */
#include "FormDecoder.h"

namespace zarnivo::scored {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Replaces the contents of `out`, which lets Decode reuse its buffers. On false, `out` holds only
// the part before the broken escape.
bool Unescape(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: "%4" is refused, "%41" gives "A".
            if (i + 2 >= in.size()) return false;
            const int hi = HexValue(in[i + 1]);
            const int lo = HexValue(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return true;
}

bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// Appends to `out` without clearing it, unlike Unescape. A space becomes %20, not "+".
void Escape(std::string_view in, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : in) {
        // Unsigned, so that c >> 4 stays within 0 to 15 as an index.
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
}

} // namespace

// The view points into the form, so it must not outlive the form or a later Set of that field.
std::optional<std::string_view> Form::Get(std::string_view name) const {
    for (const auto& [n, v] : fields_)
        if (n == name) return std::string_view(v);
    return std::nullopt;
}

// An existing field keeps its position and only its value changes.
void Form::Set(std::string name, std::string value) {
    for (auto& [n, v] : fields_) {
        if (n == name) {
            v = std::move(value);
            return;
        }
    }
    fields_.emplace_back(std::move(name), std::move(value));
}

std::optional<Form> FormDecoder::Decode(std::string_view text) {
    Form form;
    std::size_t pieces = 0;
    std::string name;
    std::string value;
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view piece = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (piece.empty()) continue;
        // Counts non-empty pieces before names are merged or skipped, so 33 copies of "a=1" are
        // refused though they would make one field.
        if (++pieces > kMaxFields) return std::nullopt;
        const std::size_t eq = piece.find('=');
        const std::string_view rawName = piece.substr(0, eq);
        // A piece without "=" is a name with an empty value.
        const std::string_view rawValue =
            eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
        if (!Unescape(rawName, name) || !Unescape(rawValue, value)) return std::nullopt;
        if (name.empty()) continue;
        form.Set(name, value);
    }
    return form;
}

std::string FormDecoder::Encode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [n, v] : fields) {
        if (!out.empty()) out.push_back('&');
        Escape(n, out);
        out.push_back('=');
        Escape(v, out);
    }
    return out;
}

} // namespace zarnivo::scored
