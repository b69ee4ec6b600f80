/*
 * Checks and normalises the text fields of a post, one function per kind of field. Names and
 * avatar addresses are repaired: bad bytes and unwanted characters are dropped, and "Null" stands
 * in when nothing usable remains. Counts, country codes and device identifiers are not repaired
 * but refused as a whole. The functions keep no state and can be called in any order.
 */
#include "FieldRules.h"

namespace zarnivo::scored {

namespace {

// Length of the UTF-8 sequence starting at s[i] and its code point, or 0 when invalid.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    // Without the unsigned cast, bytes from 0x80 up could be negative and miss the comparisons.
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid and must not be read past it.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses surrogates, values beyond Unicode and overlong forms: C0 AF decodes to 0x2F, below
    // the two-byte minimum 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool Dropped(char32_t cp) {
    return cp == ';' || cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
}

// Copies whole characters until either limit is reached, then trims spaces. Leading spaces are
// trimmed last, so they still count towards maxChars.
std::string Clean(std::string_view text, std::size_t maxChars, std::size_t maxBytes) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size() && chars < maxChars;) {
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) {
            // Skips one byte only, so a valid character right after a broken one is kept.
            ++i;
            continue;
        }
        if (!Dropped(cp)) {
            if (out.size() + len > maxBytes) break;
            out.append(text.substr(i, len));
            ++chars;
        }
        i += len;
    }
    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = out.find_last_not_of(' ');
    return out.substr(first, last - first + 1);
}

// `prefix` must be lower case, as only `s` is folded.
bool StartsWith(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace

// Eighteen digits cannot overflow 64 bits, so the sum needs no check. Leading zeros pass: "007" is
// 7.
std::optional<std::uint64_t> FieldRules::ParseCount(std::string_view text, std::uint64_t limit) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value >= limit) return std::nullopt;
    return value;
}

std::string FieldRules::CleanName(std::string_view text) {
    // Four bytes is the longest UTF-8 character, so the character limit is always the one that
    // applies.
    std::string name = Clean(text, kNameChars, kNameChars * 4);
    return name.empty() ? std::string("Null") : name;
}

std::string FieldRules::CleanAvatar(std::string_view text) {
    std::string address = Clean(text, kAvatarBytes, kAvatarBytes);
    if (address.find(' ') != std::string::npos) return "Null";
    if (!StartsWith(address, "http://") && !StartsWith(address, "https://")) return "Null";
    return address;
}

// "Null" must match exactly; "null" has four letters and is refused, while "de" becomes "DE".
std::optional<std::string> FieldRules::Country(std::string_view text) {
    if (text == "Null") return std::string(text);
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    std::string code;
    for (char c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return std::nullopt;
        code.push_back(c);
    }
    return code;
}

bool FieldRules::ValidDevice(std::string_view text) {
    if (text.empty() || text.size() > kDeviceBytes || text == "Null") return false;
    for (const char c : text)
        if (c < 0x21 || c > 0x7E || c == ';') return false;
    return true;
}

} // namespace zarnivo::scored
