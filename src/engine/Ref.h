#pragma once

#include "engine/Object.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace zarnivo {

// A generation-checked handle. Once the object it names is destroyed, the handle reads as
// none everywhere (get() is null, it tests false and equals nullptr), as the game's
// "if it still exists" checks expect. Never hold raw pointers across frames; hold these.
// The untyped part of every handle, so cloning can re-point handles of any type.
class RefBase {
public:
    Object* object() const { return ObjectRegistry::Find(slot_, generation_); }
    void Rebind(const Object* target) {
        slot_ = target ? target->slot() : UINT32_MAX;
        generation_ = target ? target->generation() : 0;
    }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

protected:
    std::uint32_t slot_ = UINT32_MAX;
    std::uint32_t generation_ = 0;
};

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) { Rebind(object); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* o = object();
        // A handle re-pointed by hand (cloning, loading) at an object of another type.
        assert(!o || dynamic_cast<T*>(o));
        return static_cast<T*>(o);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Two handles are equal when they name the same live object, or both name none.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

} // namespace zarnivo
