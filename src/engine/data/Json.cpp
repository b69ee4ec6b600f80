/*
 * Turns JSON text into a tree of Json values and gives typed read access to that tree. Json::Parse
 * runs a Parser, whose Document checks the size, reads one value by recursive descent and refuses
 * text left after it. The readers share one cursor, pos_, and two stacks, items_ and members_,
 * that hold the contents of lists still being read. A fault goes through Fail, which notes place
 * and message and sets failed_; the callers then unwind, and Error turns the place into line and
 * column.
 */
#include "engine/data/Json.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_set>

namespace zarnivo {

bool Json::asBool() const {
    const bool* b = std::get_if<bool>(&value_);
    return b && *b;
}

double Json::asNumber() const {
    const double* d = std::get_if<double>(&value_);
    return d ? *d : 0.0;
}

// The empty string is static, so the reference stays valid after the call even when this value is
// not a string. Otherwise it points into this value and lasts only as long as the string held
// here.
const std::string& Json::asString() const {
    static const std::string none;
    const std::string* s = std::get_if<std::string>(&value_);
    return s ? *s : none;
}

const Json::Array& Json::items() const {
    static const Array none;
    const Array* a = std::get_if<Array>(&value_);
    return a ? *a : none;
}

const Json::Object& Json::members() const {
    static const Object none;
    const Object* o = std::get_if<Object>(&value_);
    return o ? *o : none;
}

// Scans in file order, so the cost grows with the number of members. For a value that is not an
// object members() is empty and the loop falls through to null. The pointer leads into this
// object's own list and must not outlive it or a change to it.
const Json* Json::Find(std::string_view key) const {
    for (const Member& m : members())
        if (m.first == key) return &m.second;
    return nullptr;
}

const char* Json::TypeName(Type type) {
    switch (type) {
    case Type::Null:
        return "null";
    case Type::Bool:
        return "true or false";
    case Type::Number:
        return "a number";
    case Type::String:
        return "a string";
    case Type::Array:
        return "an array";
    case Type::Object:
        return "an object";
    }
    return "a value";
}

// Escapes character by character, so the "~" written for a "/" is not escaped a second time: the
// key "a/b~c" becomes "a~1b~0c".
void Json::AppendPointerKey(std::string& out, std::string_view key) {
    for (const char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}

// The path is taken as already escaped; just the new key is escaped. An empty path with the key
// "name" gives "/name".
std::string Json::Pointer(const std::string& path, std::string_view key) {
    std::string out = path + "/";
    AppendPointerKey(out, key);
    return out;
}

std::string Json::Pointer(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

namespace {

// Recursive descent over the text; recursion is bounded by the depth limit.
class Parser {
public:
    // Both the text and the limits are kept by reference, not copied, so they must outlive the
    // parser.
    Parser(std::string_view text, const Json::Limits& limits) : text_(text), limits_(limits) {}

    bool Document(Json& out) {
        // Refused before a byte is read; pos_ is still 0, so the message points at 1:1.
        if (text_.size() > limits_.maxBytes)
            return Fail("input too large (" + std::to_string(text_.size()) + " bytes, at most " +
                        std::to_string(limits_.maxBytes) + ")");
        SkipSpace();
        out = Value(0);
        if (failed_) return false;
        SkipSpace();
        // The space after the value is skipped first, so pos_ stands on the stray text itself: "1
        // 2" fails at 1:3.
        if (pos_ < text_.size()) return Fail("unexpected text after the value");
        return true;
    }

    std::string Error() const {
        // Line and column of the failure, counting characters rather than bytes.
        std::size_t line = 1, column = 1;
        // UTF-8 continuation bytes (10xxxxxx) do not move the column, so a two-byte letter counts
        // once. For "{", a newline, two spaces and a faulty "x", failPos_ is 4 and the result is
        // 2:3.
        for (std::size_t i = 0; i < failPos_ && i < text_.size(); ++i) {
            const auto c = static_cast<unsigned char>(text_[i]);
            if (c == '\n') {
                ++line;
                column = 1;
            } else if ((c & 0xC0) != 0x80) {
                ++column;
            }
        }
        return std::to_string(line) + ":" + std::to_string(column) + ": " + message_;
    }

private:
    // Takes the current pos_ as the place of the fault, so a caller that wants to blame an earlier
    // spot moves pos_ back first. The false result lets a reader report and leave in one return
    // statement.
    bool Fail(std::string message) {
        failPos_ = pos_;
        message_ = std::move(message);
        failed_ = true;
        return false;
    }
    // Called for every byte: plain reads of the text, so that unoptimised builds (those the
    // tests boot the game in) do not pay a chain of calls per character.
    bool AtEnd() const { return pos_ >= size_; }
    // The '\0' at the end matches none of the characters the readers look for, so they need no end
    // check of their own before comparing. A real zero byte in the text looks the same; AtEnd
    // tells the two apart.
    char Peek() const { return pos_ < size_ ? data_[pos_] : '\0'; }

    void SkipSpace() {
        std::size_t at = pos_;
        while (at < size_ &&
               (data_[at] == ' ' || data_[at] == '\t' || data_[at] == '\n' || data_[at] == '\r'))
            ++at;
        pos_ = at;
    }

    bool Unexpected() {
        if (AtEnd()) return Fail("unexpected end of input");
        const auto c = static_cast<unsigned char>(Peek());
        // Bytes outside printable ASCII are shown as two hex digits, so that a control byte or
        // half a UTF-8 character does not end up in the message.
        if (c < 0x20 || c >= 0x7F) return Fail("unexpected byte 0x" + Hex(c));
        return Fail(std::string("unexpected character '") + Peek() + "'");
    }

    static std::string Hex(unsigned c) {
        static const char digits[] = "0123456789abcdef";
        return {digits[(c >> 4) & 0xF], digits[c & 0xF]};
    }

    // Each value is made where it is returned, straight into the list that takes it; after
    // a fault (failed_) what comes back is a null to throw away.
    Json Value(int depth) {
        // The first character settles the kind of value. The depth passed in is that of the
        // enclosing list, 0 at the top, so the outermost array or object has depth 1 and plain
        // values add no level.
        switch (Peek()) {
        case '{':
            return ObjectValue(depth + 1);
        case '[':
            return ArrayValue(depth + 1);
        case '"': {
            std::string s;
            if (!String(s)) return Json();
            return Json(std::move(s));
        }
        case 't':
            return Literal("true", Json(true));
        case 'f':
            return Literal("false", Json(false));
        case 'n':
            return Literal("null", Json());
        default:
            if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return Number();
            Unexpected();
            return Json();
        }
    }

    // Compares just the length of the word, so "truex" passes here with pos_ left on the "x",
    // which the caller then refuses as text that does not belong there.
    Json Literal(std::string_view word, Json value) {
        if (text_.substr(pos_, word.size()) != word) {
            Fail("expected true, false or null");
            return Json();
        }
        pos_ += word.size();
        return value;
    }

    // Checks the depth before stepping over the bracket, so the message points at the bracket that
    // goes too deep. This is also what bounds the recursion: with a maxDepth of 64 the 65th nested
    // bracket is refused.
    bool Deeper(int depth) {
        if (depth > limits_.maxDepth)
            return Fail("nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        ++pos_; // the opening bracket
        SkipSpace();
        return true;
    }

    // The items (members) read so far of every array (object) being read, innermost last:
    // each list is then made at its final size in one allocation.
    template <class T> static std::vector<T> TakeFrom(std::vector<T>& stack, std::size_t base) {
        std::vector<T> list(std::make_move_iterator(stack.begin() + static_cast<std::ptrdiff_t>(base)),
                            std::make_move_iterator(stack.end()));
        // Cuts the stack back to where this list began and leaves the entries of the enclosing
        // lists in place. In [1,[2,3]] the stack is 1,2,3 when the inner array closes with base 1;
        // 2 and 3 are taken, and the inner array is then pushed on top of 1.
        stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end());
        return list;
    }

    Json ArrayValue(int depth) {
        if (!Deeper(depth)) return Json();
        if (Peek() == ']') {
            ++pos_;
            return Json(Json::Array{});
        }
        // Entries below base belong to arrays around this one. A value that was read without a
        // fault leaves the stack at the height it found, so from base up there are just this
        // array's items.
        const std::size_t base = items_.size();
        for (;;) {
            // The value is complete before push_back runs, so nested arrays may grow and shrink
            // items_ in the meantime.
            items_.push_back(Value(depth));
            if (failed_) return Json();
            SkipSpace();
            // After a comma the loop goes straight back to Value, which has no case for ']'; that
            // is how "[1,]" is refused.
            if (Peek() == ',') {
                ++pos_;
                SkipSpace();
            } else if (Peek() == ']') {
                ++pos_;
                return Json(TakeFrom(items_, base));
            } else {
                AtEnd() ? Unexpected() : Fail("expected ',' or ']'");
                return Json();
            }
        }
    }

    Json ObjectValue(int depth) {
        if (!Deeper(depth)) return Json();
        // Big objects check duplicates through a set, small ones by a scan.
        std::unordered_set<std::string> seen;
        if (Peek() == '}') {
            ++pos_;
            return Json(Json::Object{});
        }
        const std::size_t base = members_.size();
        for (;;) {
            // Also reached after a comma, so a trailing one, as in {"a":1,}, fails here on the
            // closing brace.
            if (Peek() != '"') {
                AtEnd() ? Unexpected() : Fail("expected a string key");
                return Json();
            }
            // Remembered at the opening quote: a duplicate is noticed only after the key was read,
            // and pos_ goes back here so that the message points at the key.
            const std::size_t keyPos = pos_;
            std::string key;
            if (!String(key)) return Json();
            bool duplicate = false;
            // The count is of this object's own members, from base up. The first 16 keys are
            // compared one by one; from the 17th on the set takes over.
            if (members_.size() - base < 16) {
                for (std::size_t i = base; i < members_.size(); ++i)
                    duplicate = duplicate || members_[i].first == key;
            } else {
                // The set is empty only when the 17th key arrives, and then takes in the 16 names
                // read before it. From there on the insert below adds each new key, so set and
                // list stay in step.
                if (seen.empty())
                    for (std::size_t i = base; i < members_.size(); ++i) seen.insert(members_[i].first);
                duplicate = !seen.insert(key).second;
            }
            if (duplicate) {
                pos_ = keyPos;
                Fail("duplicate key \"" + key + "\"");
                return Json();
            }
            SkipSpace();
            if (Peek() != ':') {
                AtEnd() ? Unexpected() : Fail("expected ':'");
                return Json();
            }
            ++pos_;
            SkipSpace();
            // Kept in a local until complete: a nested object puts its own members on members_ and
            // takes them off again, so this member may join the stack only afterwards.
            Json value = Value(depth);
            if (failed_) return Json();
            members_.emplace_back(std::move(key), std::move(value));
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                SkipSpace();
            } else if (Peek() == '}') {
                ++pos_;
                return Json(TakeFrom(members_, base));
            } else {
                AtEnd() ? Unexpected() : Fail("expected ',' or '}'");
                return Json();
            }
        }
    }

    // The digits also go into `whole` while it stays exact in a double (`exact` says so).
    bool Digits(std::uint64_t& whole, bool& exact) {
        // At least one digit is required, which refuses "-", "1." and "1e".
        if (!(Peek() >= '0' && Peek() <= '9')) return Unexpected();
        // A double holds every whole number up to 2^53 exactly. As whole is at most that before a
        // step, whole * 10 + 9 fits in 64 bits with ample room.
        constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
        std::size_t at = pos_;
        while (at < size_ && data_[at] >= '0' && data_[at] <= '9') {
            whole = whole * 10 + static_cast<std::uint64_t>(data_[at] - '0');
            exact = exact && whole <= kExactLimit;
            if (!exact) whole = 0; // no longer used: kept from overflowing
            ++at;
        }
        pos_ = at;
        return true;
    }

    Json Number() {
        const std::size_t start = pos_;
        const bool negative = Peek() == '-';
        if (negative) ++pos_;
        std::uint64_t whole = 0;
        bool exact = true;
        // A leading zero must stand alone: "0", "0.5" and "0e1" go on from here, "01" is refused.
        if (Peek() == '0') {
            ++pos_;
            if (Peek() >= '0' && Peek() <= '9') {
                Fail("leading zeros are not allowed");
                return Json();
            }
        } else if (!Digits(whole, exact)) {
            return Json();
        }
        std::size_t decimals = 0;
        if (Peek() == '.') {
            ++pos_;
            const std::size_t first = pos_;
            // Goes on with the same whole number, so the point is simply dropped: "12.5" gives
            // whole 125 and decimals 1, and 125 / 10 is 12.5.
            if (!Digits(whole, exact)) return Json();
            decimals = pos_ - first;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            // The digits of the exponent are only checked for shape here; clearing exact below
            // leaves the arithmetic to from_chars, which reads the number again from its start.
            std::uint64_t ignored = 0;
            bool unused = true;
            if (!Digits(ignored, unused)) return Json();
            exact = false;
        }
        // Most numbers of the data ("0.319", "-2", "180") have few digits and no exponent:
        // the whole number of their digits and the power of ten they are divided by are both
        // exact doubles, so one division gives the correctly rounded value, the very double
        // the full conversion below gives.
        static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        // The table stops at 1e22, the last power of ten a double holds exactly; numbers with 23
        // or more decimals take the full conversion.
        if (exact && decimals < std::size(kPowersOfTen)) {
            const double magnitude = static_cast<double>(whole) / kPowersOfTen[decimals];
            // The sign is applied last, to the double, so "-0" keeps its sign and becomes -0.0.
            return Json(negative ? -magnitude : magnitude);
        }
        double value = 0.0;
        const char* first = text_.data() + start;
        // from_chars ignores the locale, so the decimal point is a point everywhere. A number such
        // as "1e999" is reported as out of range, and pos_ returns to its first character for the
        // message.
        const auto [end, ec] = std::from_chars(first, text_.data() + pos_, value);
        if (ec != std::errc() || end != text_.data() + pos_) {
            pos_ = start;
            Fail("number out of range");
            return Json();
        }
        return Json(value);
    }

    // Reads exactly four digits, the first being the highest: "00e9" gives 0xE9. On a fault pos_
    // stays on the character that is no hex digit.
    bool Hex4(std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            std::uint32_t d;
            if (c >= '0' && c <= '9')
                d = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return AtEnd() ? Unexpected() : Fail("expected four hex digits after \\u");
            out = out * 16 + d;
            ++pos_;
        }
        return true;
    }

    // The first byte carries the length and the top bits, the others six bits each: 0xE9 becomes
    // C3 A9. Escape keeps lone surrogates away from here, and a joined pair cannot exceed
    // 0x10FFFF, so four bytes are enough.
    static void AppendUtf8(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // After a backslash: one escape, \u pairs joined into one character.
    bool Escape(std::string& s) {
        const char c = Peek();
        ++pos_;
        switch (c) {
        case '"':
            s += '"';
            return true;
        case '\\':
            s += '\\';
            return true;
        case '/':
            s += '/';
            return true;
        case 'b':
            s += '\b';
            return true;
        case 'f':
            s += '\f';
            return true;
        case 'n':
            s += '\n';
            return true;
        case 'r':
            s += '\r';
            return true;
        case 't':
            s += '\t';
            return true;
        case 'u':
            break;
        default:
            // Back onto the character after the backslash. At the end of the text this also undoes
            // the step past the end, so that AtEnd and the reported place are right.
            --pos_;
            return AtEnd() ? Unexpected() : Fail("invalid escape");
        }
        const std::size_t escapeStart = pos_ - 2;
        std::uint32_t cp;
        if (!Hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            pos_ = escapeStart;
            return Fail("low surrogate without a high one");
        }
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u") {
                pos_ = escapeStart;
                return Fail("high surrogate without a low one");
            }
            pos_ += 2;
            std::uint32_t low;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) {
                pos_ = escapeStart;
                return Fail("high surrogate without a low one");
            }
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(s, cp);
        return true;
    }

    // One UTF-8 character of two to four bytes, checked: no overlong forms, no
    // surrogates, nothing past U+10FFFF.
    bool Utf8(std::string& s) {
        const auto lead = static_cast<unsigned char>(Peek());
        int extra;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        // C0 and C1 could only begin overlong forms, 80 to BF are continuation bytes, and F5 and
        // above lie past U+10FFFF; they end in the last branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            // The second byte alone decides the special cases: after E0 a value below A0 would be
            // overlong, after ED one above 9F a surrogate, after F0 one below 90 overlong, and
            // after F4 one above 8F too large.
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            return Fail("invalid UTF-8");
        }
        // pos_ does not move until the whole character has passed, so a fault in a later byte is
        // reported at the lead byte.
        for (int i = 1; i <= extra; ++i) {
            if (pos_ + static_cast<std::size_t>(i) >= text_.size()) return Fail("invalid UTF-8");
            const auto c = static_cast<unsigned char>(text_[pos_ + static_cast<std::size_t>(i)]);
            if (c < (i == 1 ? lo : 0x80) || c > (i == 1 ? hi : 0xBF)) return Fail("invalid UTF-8");
        }
        s.append(text_.substr(pos_, static_cast<std::size_t>(extra) + 1));
        pos_ += static_cast<std::size_t>(extra) + 1;
        return true;
    }

    // Expects pos_ on the opening quote and leaves it after the closing one. Text is appended to s
    // piece by piece, so after a fault s holds the part read so far and callers drop it.
    bool String(std::string& s) {
        ++pos_; // the opening quote
        for (;;) {
            if (AtEnd()) return Fail("unterminated string");
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                ++pos_;
                if (!Escape(s)) return false;
            } else if (c < 0x20) {
                return Fail("control character in a string (write it as an escape)");
            } else if (c < 0x80) {
                // A run of plain characters at once: most of a data file is names and keys.
                std::size_t end = pos_ + 1;
                while (end < size_) {
                    const auto d = static_cast<unsigned char>(data_[end]);
                    if (d == '"' || d == '\\' || d < 0x20 || d >= 0x80) break;
                    ++end;
                }
                s.append(text_.substr(pos_, end - pos_));
                pos_ = end;
            } else if (!Utf8(s)) {
                return false;
            }
        }
    }

    // text_ must stay declared before data_ and size_: members are initialised in the order of
    // declaration, and those two are taken from it.
    std::string_view text_;
    const char* const data_ = text_.data();
    const std::size_t size_ = text_.size();
    const Json::Limits& limits_;
    std::vector<Json> items_;
    std::vector<Json::Member> members_;
    std::size_t pos_ = 0;
    std::size_t failPos_ = 0;
    bool failed_ = false;
    std::string message_;
};

} // namespace

bool Json::Parse(std::string_view text, Json& out, std::string& error, const Limits& limits) {
    Parser parser(text, limits);
    // Parsed into a local and moved to out only on success, which is what keeps out untouched
    // after a fault.
    Json value;
    if (!parser.Document(value)) {
        error = parser.Error();
        return false;
    }
    out = std::move(value);
    return true;
}

bool Json::Parse(std::string_view text, Json& out, std::string& error) {
    // The temporary limits live until the call has returned, which is long enough for the parser's
    // reference to them.
    return Parse(text, out, error, Limits{});
}

} // namespace zarnivo
