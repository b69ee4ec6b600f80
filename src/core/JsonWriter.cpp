/*
 * Builds a JSON object piece by piece in one string. The Field overloads turn their value into
 * JSON text and pass it to Raw, which adds the comma, the quoted name and the value. Quote keeps
 * well-formed UTF-8 and escapes or replaces what JSON text cannot hold, while Number and Real
 * differ only in how they lay out a float's shortest digits.
 */
#include "core/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace zarnivo {
namespace {

// Length of the well-formed UTF-8 sequence at `i`, 0 when the bytes there are not one.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start an overlong form of an ASCII
    // character.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Four lead bytes narrow the range of the second byte: E0 and F0 would otherwise allow
        // overlong forms, ED surrogates (U+D800 to U+DFFF), and F4 values above U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; this check also keeps the loop below
    // in bounds.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char c = byte(i + k);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

} // namespace

JsonWriter& JsonWriter::Raw(const char* name, const std::string& json) {
    // The text starts as a lone brace, so a size above 1 means a field is already there.
    if (text_.size() > 1) text_ += ',';
    text_ += Quote(name);
    text_ += ':';
    text_ += json;
    return *this;
}

JsonWriter& JsonWriter::Field(const char* name, bool value) {
    return Raw(name, value ? "true" : "false");
}

JsonWriter& JsonWriter::Field(const char* name, int value) {
    return Raw(name, std::to_string(value));
}

JsonWriter& JsonWriter::Field(const char* name, double value) {
    return Raw(name, Number(value));
}

JsonWriter& JsonWriter::Field(const char* name, const std::string& value) {
    return Raw(name, Quote(value));
}

std::string JsonWriter::Quote(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else if (const std::size_t length = Utf8Length(text, i); length == 0) {
                // Only this one byte is skipped below, so a malformed run gives one U+FFFD for
                // each byte that starts no valid sequence.
                out += "\xEF\xBF\xBD";
            } else {
                out.append(text, i, length);
                i += length;
                continue;
            }
        }
        ++i;
    }
    return out + "\"";
}

std::string JsonWriter::Number(double value) {
    if (!std::isfinite(value)) return "null";
    // Game values are floats: print the float's shortest form, not the double's digits.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    return std::string(buf, r.ptr);
}

std::string JsonWriter::Real(float value) {
    if (!std::isfinite(value)) return "null";
    char buf[32];
    // The scientific form gives the shortest digits and the exponent separately: 12.5 comes as
    // 1.25e+01, so digits is 125 and point is 2, which later gives 12.5.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, r.ptr);
    const std::size_t e = sci.find('e');
    std::string sign, digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (sci[i] == '-') sign = "-";
        else if (sci[i] != '.') digits += sci[i];
    }
    // The value is 0.digits times ten to the power `point`.
    const int point = std::stoi(sci.substr(e + 1)) + 1;
    const int count = static_cast<int>(digits.size());
    // 100 has digits 1 and point 3, so two zeros are added for 100.0; zero has point 1 and gives
    // 0.0.
    if (count <= point && point <= 15) return sign + digits + std::string(point - count, '0') + ".0";
    if (0 < point && point <= 15) return sign + digits.substr(0, point) + "." + digits.substr(point);
    // 0.0001 has point -3 and is written out in full; 0.00001 has point -4 and falls through to
    // 1e-05.
    if (-4 < point && point <= 0) return sign + "0." + std::string(-point, '0') + digits;
    const int exponent = point - 1;
    const std::string size = std::to_string(exponent < 0 ? -exponent : exponent);
    const std::string tail = std::string("e") + (exponent < 0 ? "-" : "+") + (size.size() < 2 ? "0" : "") + size;
    // A single digit takes no decimal point, as in 1e+20; more digits give 1.5e+20.
    return sign + digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : std::string()) + tail;
}

} // namespace zarnivo
