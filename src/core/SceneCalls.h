#pragma once

#include <string>

namespace zarnivo {

class GameObject;

// Calls a routine by name on every component of the object; a missing object or routine
// does nothing, so screens not built yet (menus, tests) are simply skipped. Components
// are walked by index, since a routine may add components to its object.
void CallOn(GameObject* object, const std::string& routine);

// The text field `name` of the first component of the object that describes one, null
// when none does: catalogue entries carry their code this way ("idHero", "idSkis").
std::string* TextFieldOf(GameObject& object, const std::string& name);
const std::string* TextFieldOf(const GameObject& object, const std::string& name);

// The item code a consumable button carries in its "codeItem" field, null when none.
std::string* ItemCodeOf(GameObject& button);
const std::string* ItemCodeOf(const GameObject& button);

} // namespace zarnivo
