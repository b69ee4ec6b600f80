/*
 * Writes JSON values into component fields that are known only by an address and a `FieldKind`.
 * `Read` gets the address from the field's description and `ReadPlain` picks the reader for the
 * kind, which checks the value before storing it. Lists go through `ReadList`, which runs a
 * single-value reader on each item. Record lists go through `ReadRecords`, which calls `ReadPlain`
 * again for each member. A failure at any depth writes its path and message into `error` and
 * returns false up the whole chain.
 */
#include "engine/data/FieldReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace zarnivo {

namespace {

// The path is turned into text only here, so values that read well never pay for it. The file name
// is not part of the message.
bool Fail(const JsonPath& path, const std::string& message, std::string& error) {
    error = path.str() + ": " + message;
    return false;
}

bool ReadInt(const Json& value, const JsonPath& path, int& out, std::string& error) {
    double d = 0;
    if (!FieldReader::ReadNumber(value, path, d, error)) return false;
    // 3.0 passes as 3, while 3.5 is refused rather than rounded.
    if (std::floor(d) != d) return Fail(path, "expected a whole number", error);
    // Both limits of a 32-bit int are exact as doubles, so this comparison is precise. It has to
    // come before the cast, which is undefined for a value that does not fit.
    if (d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX))
        return Fail(path, "number out of range for an integer", error);
    out = static_cast<int>(d);
    return true;
}

bool ReadString(const Json& value, const JsonPath& path, std::string& out, std::string& error) {
    if (!value.isString()) return Fail(path, FieldReader::Expected("a string", value), error);
    out = value.asString();
    return true;
}

bool ReadEnum(const Json& value, const EnumInfo& info, const JsonPath& path, int& out,
              std::string& error) {
    std::string names;
    for (const auto& n : info.names) names += (names.empty() ? "" : ", ") + n;
    if (!value.isString())
        return Fail(path, FieldReader::Expected("the name of a value", value) + " (one of " + names + ")",
                    error);
    // The number stored is the position of the name in `info.names`, so those names must follow
    // the enumerators in order, counting from 0 without gaps. With the names "A", "B", "C", the
    // value "C" gives 2. Case matters in the comparison.
    for (std::size_t i = 0; i < info.names.size(); ++i) {
        if (info.names[i] == value.asString()) {
            out = static_cast<int>(i);
            return true;
        }
    }
    return Fail(path, "unknown value \"" + value.asString() + "\" (one of " + names + ")", error);
}

// Reads every item of an array with `one`, into a fresh list the caller then stores.
template <class T, class F>
bool ReadList(const Json& value, const JsonPath& path, std::vector<T>& out, std::string& error, F&& one) {
    if (!value.isArray()) return Fail(path, FieldReader::Expected("an array", value), error);
    std::vector<T> list;
    list.reserve(value.items().size());
    for (std::size_t i = 0; i < value.items().size(); ++i) {
        // Value-initialised, so numbers start at 0 before `one` fills them.
        T item{};
        if (!one(value.items()[i], JsonPath(path, i), item, error)) return false;
        list.push_back(std::move(item));
    }
    // The old contents are replaced only once each item has been read; an empty array therefore
    // clears the list.
    out = std::move(list);
    return true;
}

// Has the parameter order that `ReadList` expects of its `one`, so it serves both single vectors
// and lists of them.
bool ReadVec3(const Json& value, const JsonPath& path, glm::vec3& out, std::string& error) {
    glm::vec4 v;
    if (!FieldReader::ReadVector(value, 3, path, v, error)) return false;
    out = glm::vec3(v);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // No digit is negative, so callers can test for a bad character with `< 0`.
    return -1;
}

} // namespace

std::string FieldReader::Expected(const char* what, const Json& value) {
    return std::string("expected ") + what + ", got " + Json::TypeName(value.type());
}

// These are the kinds `ReadPlain` refuses at the end of its switch; a new handle kind has to be
// added in both places.
bool FieldReader::IsHandle(FieldKind kind) {
    return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef ||
           kind == FieldKind::ObjectRefList || kind == FieldKind::ComponentRefList;
}

bool FieldReader::ReadNumber(const Json& value, const JsonPath& path, double& out, std::string& error) {
    if (!value.isNumber()) return Fail(path, Expected("a number", value), error);
    out = value.asNumber();
    return true;
}

bool FieldReader::ReadFloat(const Json& value, const JsonPath& path, float& out, std::string& error) {
    double d = 0;
    if (!ReadNumber(value, path, d, error)) return false;
    // Tested before narrowing, since converting a double outside the float range is undefined.
    if (std::fabs(d) > static_cast<double>(FLT_MAX))
        return Fail(path, "number out of range for a float", error);
    out = static_cast<float>(d);
    return true;
}

// `size` can be at most 4, because the items are collected in a `glm::vec4`. Components beyond
// `size` come out as 0.
bool FieldReader::ReadVector(const Json& value, int size, const JsonPath& path, glm::vec4& out,
                             std::string& error) {
    // Every position, rotation and scale of the content comes here: the messages are made
    // only for a value that is wrong.
    const auto want = [size] { return "an array of " + std::to_string(size) + " numbers"; };
    if (!value.isArray()) return Fail(path, Expected(want().c_str(), value), error);
    const auto& items = value.items();
    if (items.size() != static_cast<std::size_t>(size))
        return Fail(path, "expected " + want() + ", got " + std::to_string(items.size()), error);
    glm::vec4 v(0.0f);
    for (int i = 0; i < size; ++i) {
        const Json& item = items[static_cast<std::size_t>(i)];
        // The same test as in `ReadFloat`, done here first so that a good item needs no indexed
        // path. An item that fails it goes to `ReadFloat`, which writes the message.
        if (item.isNumber() && !(std::fabs(item.asNumber()) > static_cast<double>(FLT_MAX)))
            v[i] = static_cast<float>(item.asNumber());
        else if (!ReadFloat(item, JsonPath(path, static_cast<std::size_t>(i)), v[i], error))
            return false;
    }
    // Assigned only after the last item, so a failure part way leaves `out` as it was.
    out = v;
    return true;
}

bool FieldReader::ReadColor(const Json& value, const JsonPath& path, glm::vec4& out, std::string& error) {
    // Numbers in an array are taken as they are, without dividing by 255, and all four must be
    // given.
    if (!value.isString()) return ReadVector(value, 4, path, out, error);
    const std::string& s = value.asString();
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    // Starting from 1 makes a colour without its alpha pair fully opaque.
    glm::vec4 c(1.0f);
    // The accepted sizes, 7 and 9, leave whole pairs after the '#', so `s[i + 1]` is always inside
    // the string. For "#ff8000", i = 1, 3, 5 fill components 0, 1, 2 with 255/255 = 1, 128/255 ≈
    // 0.502 and 0.
    for (std::size_t i = 1; shapeOk && i < s.size(); i += 2) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0)
            return Fail(path, "bad colour \"" + s + "\" (write #rrggbb or #rrggbbaa)", error);
        c[static_cast<int>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!shapeOk) return Fail(path, "bad colour \"" + s + "\" (write #rrggbb or #rrggbbaa)", error);
    out = c;
    return true;
}

namespace {

// Declared ahead because `ReadPlain` and `ReadRecords` call each other.
bool ReadRecords(const RecordInfo& record, void* at, const Json& value, const JsonPath& path,
                 std::string& error);

// Every plain kind, written into the value at `at`.
bool ReadPlain(void* at, FieldKind kind, const EnumInfo* enumInfo, const RecordInfo* record,
               const Json& value, const JsonPath& path, std::string& error) {
    // The casts below are unchecked: `at` must point to an object of exactly the type that `kind`
    // stands for, or other memory is overwritten.
    switch (kind) {
    case FieldKind::Bool:
        if (!value.isBool()) return Fail(path, FieldReader::Expected("true or false", value), error);
        *static_cast<bool*>(at) = value.asBool();
        return true;
    case FieldKind::Int:
        return ReadInt(value, path, *static_cast<int*>(at), error);
    case FieldKind::Float:
        return FieldReader::ReadFloat(value, path, *static_cast<float*>(at), error);
    case FieldKind::String:
        return ReadString(value, path, *static_cast<std::string*>(at), error);
    case FieldKind::Vec2: {
        glm::vec4 v;
        if (!FieldReader::ReadVector(value, 2, path, v, error)) return false;
        *static_cast<glm::vec2*>(at) = glm::vec2(v);
        return true;
    }
    case FieldKind::Vec3:
        return ReadVec3(value, path, *static_cast<glm::vec3*>(at), error);
    case FieldKind::Vec4:
        // Each Vec4 field accepts a colour string as well as four numbers.
        return FieldReader::ReadColor(value, path, *static_cast<glm::vec4*>(at), error);
    case FieldKind::Enum: {
        int v = 0;
        if (!enumInfo) return Fail(path, "the field's value names are not described", error);
        if (!ReadEnum(value, *enumInfo, path, v, error)) return false;
        // The enum's real type is unknown here, so its bytes are copied. An enum narrower than int
        // would have the memory after it overwritten.
        std::memcpy(at, &v, sizeof v); // the field is an enum stored as int
        return true;
    }
    case FieldKind::IntList:
        // A reader can be passed here if it takes value, path, output and error in that order.
        return ReadList(value, path, *static_cast<std::vector<int>*>(at), error, ReadInt);
    case FieldKind::FloatList:
        return ReadList(value, path, *static_cast<std::vector<float>*>(at), error, FieldReader::ReadFloat);
    case FieldKind::StringList:
        return ReadList(value, path, *static_cast<std::vector<std::string>*>(at), error, ReadString);
    case FieldKind::Vec3List:
        return ReadList(value, path, *static_cast<std::vector<glm::vec3>*>(at), error, ReadVec3);
    case FieldKind::RecordList:
        if (!record) return Fail(path, "the field's records are not described", error);
        return ReadRecords(*record, at, value, path, error);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::ObjectRefList:
    case FieldKind::ComponentRefList:
        break;
    }
    // Handles end up here, so passing one is reported as an error instead of being skipped
    // silently. Callers can sort them out beforehand with `IsHandle`.
    return Fail(path, "references are resolved with the prefab", error);
}

// An array of objects, one per record; a key names one of the record's fields and a field
// left out keeps the record's default. The list changes only when every record reads.
bool ReadRecords(const RecordInfo& record, void* at, const Json& value, const JsonPath& path,
                 std::string& error) {
    if (!value.isArray()) return Fail(path, FieldReader::Expected("an array", value), error);
    const auto& items = value.items();
    // `rebuild` is given the number of records and this callback, which fills the record at `one`
    // from item `i` and returns false on the first thing wrong.
    return record.rebuild(at, items.size(), [&](void* one, std::size_t i) {
        const JsonPath itemPath(path, i);
        if (!items[i].isObject()) return Fail(itemPath, FieldReader::Expected("an object", items[i]), error);
        for (const auto& [key, member] : items[i].members()) {
            const RecordFieldInfo* field = record.FindField(key);
            const JsonPath memberPath(itemPath, key);
            if (!field) return Fail(memberPath, "the record has no field \"" + key + "\"", error);
            // No record description is passed down, so a record list inside a record is refused
            // with "the field's records are not described".
            if (!ReadPlain(field->address(one), field->kind, field->enumInfo, nullptr, member, memberPath,
                           error))
                return false;
        }
        return true;
    });
}

} // namespace

bool FieldReader::Read(Component& component, const FieldInfo& field, const Json& value,
                       const JsonPath& path, std::string& error) {
    // `field` has to describe a field of this component's own type, because the address it yields
    // is written to without another type check.
    return ReadPlain(field.address(component), field.kind, field.enumInfo, field.record.get(), value, path,
                     error);
}

} // namespace zarnivo
