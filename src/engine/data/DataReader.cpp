/*
 * Checks JSON values for the readers derived from this class and turns each failed check into one
 * message. A check that fails ends in `Fail`, which fills the shared error string and returns
 * false, so a reader can pass the result straight up. Both the file name and the error string are
 * held by reference and must outlive the reader.
 */
#include "engine/data/DataReader.h"

#include <cfloat>
#include <cmath>

namespace zarnivo {

bool DataReader::Fail(const std::string& path, const std::string& message) {
    // An empty path stands for the document itself and is shown as "/", as in "a.json: /: missing
    // ...".
    error_ = file_ + ": " + (path.empty() ? "/" : path) + ": " + message;
    return false;
}

bool DataReader::OnlyKeys(const Json& node, const JsonPath& path, std::initializer_list<const char*> allowed) {
    for (const Json::Member& m : node.members()) {
        bool known = false;
        for (const char* a : allowed) known = known || m.first == a;
        if (known) continue;
        std::string list;
        for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + "\"" + a + "\"";
        return Fail(JsonPath(path, m.first), "unknown key \"" + m.first + "\" (expected " + list + ")");
    }
    return true;
}

bool DataReader::Float(const Json& value, const JsonPath& path, float& out) {
    if (!value.isNumber()) return Fail(path, Expected("a number", value));
    const double d = value.asNumber();
    // The range is tested on the double, because converting a value beyond the float range is
    // undefined; 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return Fail(path, "number out of range");
    out = static_cast<float>(d);
    return true;
}

bool DataReader::Vec3(const Json& value, const JsonPath& path, glm::vec3& out) {
    if (!value.isArray() || value.items().size() != 3) return Fail(path, Expected("three numbers", value));
    // Every key of every clip comes here: nothing of the path is written unless it is wrong.
    for (std::size_t i = 0; i < 3; ++i) {
        const Json& item = value.items()[i];
        float& to = out[static_cast<glm::length_t>(i)];
        // This repeats the test in `Float`, so a good item needs no path; a bad one goes to
        // `Float` for its message. Items are stored as they pass, so a failure on the third leaves
        // the first two already written to `out`.
        if (item.isNumber() && std::isfinite(item.asNumber()) && !(std::fabs(item.asNumber()) > FLT_MAX))
            to = static_cast<float>(item.asNumber());
        else if (!Float(item, JsonPath(path, i), to))
            return false;
    }
    return true;
}

std::string DataReader::Expected(const char* what, const Json& got) {
    return std::string("expected ") + what + ", got " + Json::TypeName(got.type());
}

std::string DataReader::Number(float v) {
    std::string s = std::to_string(v);
    // `std::to_string` writes six decimals, so 0.5 arrives as "0.500000" and becomes "0.5". For 10
    // the erase stops at the point, leaving "10.", and the next line drops the point.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

} // namespace zarnivo
