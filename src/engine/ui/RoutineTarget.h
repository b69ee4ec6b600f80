#pragma once

#include <string>

namespace zarnivo {

class GameObject;

// Calls a routine by name on a scene object: the first of its components whose type
// describes a routine of that name runs it. Widgets and the animator keep their handlers
// as (object, routine name) pairs so scene data can wire them.
class RoutineTarget {
public:
    // False when the object is gone or none of its components has the routine.
    static bool Call(GameObject* target, const std::string& routine);
};

} // namespace zarnivo
