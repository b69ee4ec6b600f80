#pragma once

#include "engine/Ref.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace zarnivo {

class Component;
class GameObject;

// What a described field holds. Loading scene data, cloning and the trace all read a
// component through these descriptions, so a component lists its fields exactly once.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Enum,
    ObjectRef,
    ComponentRef,
    IntList,
    FloatList,
    StringList,
    Vec3List,
    ObjectRefList,
    ComponentRefList,
    RecordList // a list of small records, each described by its own plain fields
};

struct EnumInfo {
    std::vector<std::string> names; // by value, from 0
};

struct TypeInfo;
struct RecordInfo;

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::function<void*(Component&)> address;
    const EnumInfo* enumInfo = nullptr;       // Enum
    std::function<const TypeInfo*()> refType; // ComponentRef, ComponentRefList: the target type
    // The four handle kinds: visits every handle the field holds.
    std::function<void(Component&, const std::function<void(RefBase&)>&)> eachRef;
    // The two handle-list kinds: sets the list's length (new entries name none).
    std::function<void(Component&, std::size_t)> resizeRefs;
    std::shared_ptr<const RecordInfo> record; // RecordList: what one record holds
};

// One field of a record; `address` takes the record itself. Records hold plain values only
// (no handles, no nested records), so they read like a component's plain fields.
struct RecordFieldInfo {
    std::string name;
    FieldKind kind;
    std::function<void*(void*)> address;
    const EnumInfo* enumInfo = nullptr;
};

struct RecordInfo {
    std::vector<RecordFieldInfo> fields;
    // Replaces the list (a std::vector of the record type) with `count` fresh records, each
    // passed to `fill` first; when a fill fails the list is left as it was.
    std::function<bool(void* list, std::size_t count, const std::function<bool(void*, std::size_t)>& fill)>
        rebuild;

    const RecordFieldInfo* FindField(const std::string& fieldName) const {
        for (const auto& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
};

struct RoutineInfo {
    std::string name;
    std::function<void(Component&)> call;
};

// The per-frame callbacks, in the order a frame runs them.
enum FrameCallKind { kFixedUpdateCall, kUpdateCall, kLateUpdateCall, kFrameCallKinds };
constexpr unsigned kCallsFixedUpdate = 1u << kFixedUpdateCall;
constexpr unsigned kCallsUpdate = 1u << kUpdateCall;
constexpr unsigned kCallsLateUpdate = 1u << kLateUpdateCall;

// Type name, fields and callable routines of a component type.
struct TypeInfo {
    std::string name;
    // Which per-frame callbacks the type overrides: the scene visits a component only in
    // those (a type described by hand is visited in all of them).
    unsigned frameCalls = kCallsFixedUpdate | kCallsUpdate | kCallsLateUpdate;
    std::vector<FieldInfo> fields;
    std::vector<RoutineInfo> routines;
    std::function<std::unique_ptr<Component>()> create; // null for types that need arguments
    std::function<bool(const Component&)> isInstance;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const RoutineInfo* FindRoutine(const std::string& routineName) const;
};

template <class E>
struct EnumNames; // specialise with `static const EnumInfo& Get();` to describe an enum field

namespace detail {
template <class M> struct FieldKindOf;
template <> struct FieldKindOf<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldKindOf<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldKindOf<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldKindOf<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldKindOf<glm::vec2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct FieldKindOf<glm::vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldKindOf<glm::vec4> { static constexpr FieldKind kind = FieldKind::Vec4; };
template <> struct FieldKindOf<std::vector<int>> { static constexpr FieldKind kind = FieldKind::IntList; };
template <> struct FieldKindOf<std::vector<float>> {
    static constexpr FieldKind kind = FieldKind::FloatList;
};
template <> struct FieldKindOf<std::vector<std::string>> {
    static constexpr FieldKind kind = FieldKind::StringList;
};
template <> struct FieldKindOf<std::vector<glm::vec3>> {
    static constexpr FieldKind kind = FieldKind::Vec3List;
};
template <> struct FieldKindOf<Ref<GameObject>> { static constexpr FieldKind kind = FieldKind::ObjectRef; };
template <> struct FieldKindOf<std::vector<Ref<GameObject>>> {
    static constexpr FieldKind kind = FieldKind::ObjectRefList;
};
template <class C> struct FieldKindOf<Ref<C>> { static constexpr FieldKind kind = FieldKind::ComponentRef; };
template <class C> struct FieldKindOf<std::vector<Ref<C>>> {
    static constexpr FieldKind kind = FieldKind::ComponentRefList;
};
template <class M> struct IsRecordList : std::false_type {};
template <class R> struct IsRecordList<std::vector<R>> : std::bool_constant < std::is_class_v<R>&& requires {
    &R::describe;
} > {};
template <class M> struct RefTarget { using type = void; };
template <class C> struct RefTarget<Ref<C>> { using type = C; };
template <class C> struct RefTarget<std::vector<Ref<C>>> { using type = C; };
} // namespace detail

// The builder a record type's `describe` fills, for a component field that is a list of
// such records:
//   struct SetupItemBody {
//       std::string codeBody;
//       static void describe(RecordFields<SetupItemBody>& f) { f.field("codeBody", &SetupItemBody::codeBody);
//       }
//   };
template <class R> class RecordFields {
public:
    explicit RecordFields(RecordInfo& info) : info_(info) {}

    template <class M> RecordFields& field(const char* name, M R::*member) {
        RecordFieldInfo f;
        f.name = name;
        f.address = [member](void* record) -> void* { return &(static_cast<R*>(record)->*member); };
        if constexpr (std::is_enum_v<M>) {
            static_assert(sizeof(M) == sizeof(int), "enum fields are stored as int");
            f.kind = FieldKind::Enum;
            f.enumInfo = &EnumNames<M>::Get();
        } else {
            f.kind = detail::FieldKindOf<M>::kind;
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

private:
    RecordInfo& info_;
};

template <class R> std::shared_ptr<const RecordInfo> BuildRecordInfo() {
    auto info = std::make_shared<RecordInfo>();
    RecordFields<R> f(*info);
    R::describe(f);
    info->rebuild = [](void* list, std::size_t count, const std::function<bool(void*, std::size_t)>& fill) {
        std::vector<R> fresh(count);
        for (std::size_t i = 0; i < count; ++i)
            if (!fill(&fresh[i], i)) return false;
        *static_cast<std::vector<R>*>(list) = std::move(fresh);
        return true;
    };
    return info;
}

// The builder a component's `describe` fills:
//   static void describe(Fields<TerrainController>& f) {
//       f.field("numEditSpeed", &TerrainController::numEditSpeed);
//       f.routine("UpdateSpeedMap", &TerrainController::UpdateSpeedMap);
//   }
template <class T> class Fields {
public:
    explicit Fields(TypeInfo& info) : info_(info) {}

    template <class M> Fields& field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        if constexpr (std::is_enum_v<M>) {
            static_assert(sizeof(M) == sizeof(int), "enum fields are stored as int");
            f.kind = FieldKind::Enum;
            f.enumInfo = &EnumNames<M>::Get();
        } else if constexpr (detail::IsRecordList<M>::value) {
            f.kind = FieldKind::RecordList;
            f.record = BuildRecordInfo<typename M::value_type>();
        } else {
            constexpr FieldKind kind = detail::FieldKindOf<M>::kind;
            f.kind = kind;
            if constexpr (kind == FieldKind::ComponentRef || kind == FieldKind::ComponentRefList) {
                using Target = typename detail::RefTarget<M>::type;
                f.refType = [] { return &Target::StaticType(); };
            }
            if constexpr (kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef) {
                f.eachRef = [member](Component& c, const std::function<void(RefBase&)>& visit) {
                    visit(static_cast<T&>(c).*member);
                };
            } else if constexpr (kind == FieldKind::ObjectRefList || kind == FieldKind::ComponentRefList) {
                f.eachRef = [member](Component& c, const std::function<void(RefBase&)>& visit) {
                    for (auto& r : static_cast<T&>(c).*member) visit(r);
                };
                f.resizeRefs = [member](Component& c, std::size_t n) {
                    (static_cast<T&>(c).*member).resize(n);
                };
            }
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    Fields& routine(const char* name, void (T::*fn)()) {
        info_.routines.push_back({name, [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T> std::unique_ptr<TypeInfo> BuildTypeInfo(const char* name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    if constexpr (requires(Fields<T> & f) { T::describe(f); }) {
        Fields<T> f(*info);
        T::describe(f);
    }
    if constexpr (std::is_default_constructible_v<T>) {
        info->create = [] { return std::make_unique<T>(); };
    }
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return info;
}

} // namespace zarnivo
