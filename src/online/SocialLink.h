#pragma once

#include "engine/Ref.h"

#include <string>

namespace zarnivo {

class Component;
class GameObject;

// The leaderboards' and the opponent list's hold on the social-network controller, which
// lives on the global `facebookController` object and is reached by the names of its
// flags and routines. Without that object the player simply is not logged in.
class SocialLink {
public:
    // Finds the controller on first use and keeps the object in `holder`.
    explicit SocialLink(Ref<GameObject>& holder);

    bool exists() const { return controller_ != nullptr; }
    // Logged in: a controller is there and it has given the player an id.
    bool LoggedIn() const;
    // The controller's true/false field of that name; false without one.
    bool Flag(const std::string& name) const;
    void SetFlag(const std::string& name, bool value) const;
    // The object its reference field of that name points to, if any.
    GameObject* Object(const std::string& name) const;
    void Call(const std::string& routine) const;

private:
    Component* controller_ = nullptr;
};

} // namespace zarnivo
