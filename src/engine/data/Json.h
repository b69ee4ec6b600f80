#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zarnivo {

// A JSON value as read from the game's data files. Objects keep their keys in file order
// (content authors expect children and components to come out as written), numbers are
// doubles, strings are UTF-8.
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    // Guards against hostile or broken files: both limits are far above any real prefab.
    struct Limits {
        std::size_t maxBytes = 8u << 20;
        int maxDepth = 64;
    };

    Json() = default;
    explicit Json(bool value) : value_(value) {}
    explicit Json(double value) : value_(value) {}
    explicit Json(std::string value) : value_(std::move(value)) {}
    explicit Json(Array value) : value_(std::move(value)) {}
    explicit Json(Object value) : value_(std::move(value)) {}

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Each accessor gives an empty value (false, 0, "", no items) for a value of another
    // type, so a reader that checked the wrong thing gets nothing rather than a crash.
    bool asBool() const;
    double asNumber() const;
    const std::string& asString() const;
    const Array& items() const;
    const Object& members() const;
    // The member of that key, or null when absent (or when this is not an object).
    const Json* Find(std::string_view key) const;

    // "a number", "an array", ... for error messages.
    static const char* TypeName(Type type);
    // Extends a JSON pointer ("/components/2") by a key or an index, as error messages
    // name the place of a fault.
    static std::string Pointer(const std::string& path, std::string_view key);
    // Appends one key of a pointer, "~" and "/" escaped.
    static void AppendPointerKey(std::string& out, std::string_view key);
    static std::string Pointer(const std::string& path, std::size_t index);

    // Strict RFC 8259 JSON: no comments, no trailing commas, no duplicate keys, only valid
    // UTF-8, numbers that fit a double. On failure returns false, leaves out untouched and
    // puts "line:column: what is wrong" into error.
    static bool Parse(std::string_view text, Json& out, std::string& error, const Limits& limits);
    static bool Parse(std::string_view text, Json& out, std::string& error);

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

} // namespace zarnivo
