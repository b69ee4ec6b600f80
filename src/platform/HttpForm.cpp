/*
 * Encodes form fields into a post body, escaping names and values separately so that "&" and "="
 * inside them cannot split a field.
 */
#include "platform/HttpForm.h"

namespace zarnivo {

std::string FormEscape(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so that byte >> 4 stays within 0 to 15: 0xC3 gives "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' ||
                           byte == '_';
        if (plain) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    return out;
}

std::string EncodeForm(const HttpForm& form) {
    std::string body;
    for (const HttpField& field : form) {
        // Even a nameless first field leaves "=" in the body, so later ones still get their
        // separator.
        if (!body.empty()) body += '&';
        body += FormEscape(field.name);
        body += '=';
        body += FormEscape(field.value);
    }
    return body;
}

} // namespace zarnivo
