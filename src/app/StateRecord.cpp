#include "app/StateRecord.h"

#include "core/Modules.h"
#include "core/Trace.h"

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace zarnivo {

namespace {
// Floats print as their shortest decimal form (0.78, not 0.7799999713897705).
double Shortest(float f) {
    return std::stod(Trace::Number(f));
}

struct JsonWriter {
    nlohmann::ordered_json& out;
    template <class V> void operator()(const char* name, const V& value) {
        if constexpr (std::is_same_v<V, float>) {
            out[name] = Shortest(value);
        } else if constexpr (std::is_same_v<V, glm::vec2>) {
            out[name] = {Shortest(value.x), Shortest(value.y)};
        } else if constexpr (std::is_same_v<V, glm::vec4>) {
            out[name] = {Shortest(value.x), Shortest(value.y), Shortest(value.z), Shortest(value.w)};
        } else if constexpr (std::is_same_v<V, std::vector<float>>) {
            auto& list = out[name] = nlohmann::ordered_json::array();
            for (float f : value) list.push_back(Shortest(f));
        } else if constexpr (std::is_same_v<V, StatusGame>) {
            out[name] = ToString(value);
        } else {
            out[name] = value;
        }
    }
};
} // namespace

std::string StateRecordJson(ModulesState& state) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    state.VisitFields(JsonWriter{out});
    // Saved texts may hold bytes that are not UTF-8; show them replaced rather than fail.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace zarnivo
