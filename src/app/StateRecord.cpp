/*
 * Turns the state record into one JSON object. StateRecordJson hands a visitor to the record, the
 * visitor picks a JSON form for each value from its type at compile time, and the result is
 * appended to one shared writer. Fields therefore come out in the order they are visited.
 */
#include "app/StateRecord.h"

#include "core/JsonWriter.h"
#include "core/Modules.h"

#include <string>
#include <type_traits>
#include <vector>

namespace zarnivo {

namespace {

// A JSON list of the values, each written by `write`.
template <class Values, class Write> std::string List(const Values& values, Write write) {
    std::string out = "[";
    // A size above 1 means something already follows the bracket, so the first value gets no
    // comma: 1 and 0.5 through Real give [1.0,0.5].
    for (const auto& v : values) out += (out.size() > 1 ? "," : "") + write(v);
    return out + "]";
}

// Float fields read back as real numbers, whole values included.
std::string Real(float value) {
    return JsonWriter::Real(value);
}

// Holds the writer by reference, so a copy of the visitor still adds to the same object.
struct FieldWriter {
    JsonWriter& out;
    template <class V> void operator()(const char* name, const V& value) {
        if constexpr (std::is_same_v<V, float>) {
            out.Raw(name, Real(value));
        } else if constexpr (std::is_same_v<V, glm::vec2>) {
            out.Raw(name, List(std::vector<float>{value.x, value.y}, Real));
        } else if constexpr (std::is_same_v<V, glm::vec4>) {
            out.Raw(name, List(std::vector<float>{value.x, value.y, value.z, value.w}, Real));
        } else if constexpr (std::is_same_v<V, std::vector<float>>) {
            out.Raw(name, List(value, Real));
        } else if constexpr (std::is_same_v<V, std::vector<std::string>>) {
            out.Raw(name, List(value, JsonWriter::Quote));
        } else if constexpr (std::is_same_v<V, StatusGame>) {
            // The explicit std::string selects the text overload of Field; a bare character
            // pointer would convert to bool.
            out.Field(name, std::string(ToString(value)));
        } else {
            out.Field(name, value);
        }
    }
};

} // namespace

std::string StateRecordJson(ModulesState& state) {
    JsonWriter out;
    state.VisitFields(FieldWriter{out});
    return out.Close();
}

} // namespace zarnivo
