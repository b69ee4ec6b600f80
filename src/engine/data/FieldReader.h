#pragma once

#include "engine/Component.h"
#include "engine/TypeInfo.h"
#include "engine/data/Json.h"
#include "engine/data/JsonPath.h"

#include <glm/vec4.hpp>
#include <string>

namespace zarnivo {

// Sets the described fields of a component from scene data, checking every value
// against the field's kind. Handles (object and component references) are not read
// here: they name objects that may not exist yet, so the prefab loader resolves them once
// the whole tree is built.
class FieldReader {
public:
    static bool IsHandle(FieldKind kind);

    // Sets a field of any kind but the handles. On failure returns false, leaves the field
    // as it was and puts "json path: what is wrong" into error.
    static bool Read(Component& component, const FieldInfo& field, const Json& value, const JsonPath& path,
                     std::string& error);
    static bool Read(Component& component, const FieldInfo& field, const Json& value, const std::string& path,
                     std::string& error) {
        return Read(component, field, value, JsonPath(path), error);
    }

    // Readers of single values shared with the object placement ("position", ...).
    static bool ReadNumber(const Json& value, const JsonPath& path, double& out, std::string& error);
    static bool ReadFloat(const Json& value, const JsonPath& path, float& out, std::string& error);
    static bool ReadVector(const Json& value, int size, const JsonPath& path, glm::vec4& out, std::string& error);
    // A colour: an array of 4 numbers or "#rrggbb" / "#rrggbbaa".
    static bool ReadColor(const Json& value, const JsonPath& path, glm::vec4& out, std::string& error);

    // "got a string" for messages about a value of the wrong JSON type.
    static std::string Expected(const char* what, const Json& value);
};

} // namespace zarnivo
