/*
 * Reaches components by name, without knowing their classes: CallOn runs a routine on them, and
 * the text lookups go through each component's described fields. A returned pointer leads into the
 * component's own string, so writing through it changes the component.
 */
#include "core/SceneCalls.h"

#include "engine/GameObject.h"

namespace zarnivo {
namespace {

// Components are owned through the object, so a field of one is writable from either.
std::string* FindTextField(const GameObject& object, const std::string& name) {
    for (const auto& c : object.components()) {
        const FieldInfo* field = c->type().FindField(name);
        // A field of that name but another kind is passed over, which keeps the cast valid.
        if (field && field->kind == FieldKind::String) return static_cast<std::string*>(field->address(*c));
    }
    return nullptr;
}

} // namespace

void CallOn(GameObject* object, const std::string& routine) {
    if (!object) return;
    for (std::size_t i = 0; i < object->components().size(); ++i)
        object->components()[i]->CallRoutine(routine);
}

std::string* TextFieldOf(GameObject& object, const std::string& name) {
    return FindTextField(object, name);
}

const std::string* TextFieldOf(const GameObject& object, const std::string& name) {
    return FindTextField(object, name);
}

std::string* ItemCodeOf(GameObject& button) {
    return TextFieldOf(button, "codeItem");
}

const std::string* ItemCodeOf(const GameObject& button) {
    return TextFieldOf(button, "codeItem");
}

} // namespace zarnivo
