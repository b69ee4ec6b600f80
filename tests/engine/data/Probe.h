/*
 * Gives data tests a component to load values into, together with the enum its named-value field
 * uses. describe ties the keys written in scene data to the members they set, and the waking hooks
 * append the instance to lists shared by the whole program, where a test can look up which probes
 * ran and in what order.
 */
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/graphics/MeshRenderer.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace zarnivo {

enum class ProbeKind { plain, coin, magnet };

template <> struct EnumNames<ProbeKind> {
    static const EnumInfo& Get() {
        // The names stand in the order of the enumerators, as position alone ties the two: magnet
        // is third in both.
        static const EnumInfo info{{"plain", "coin", "magnet"}};
        return info;
    }
};

// A component with a field of every kind scene data can set; it notes which copies woke.
class Probe final : public Component {
    ZARNIVO_COMPONENT(Probe)
public:
    bool flag = false;
    // A default other than zero lets a test tell a field left alone from one set to 0.
    int count = 7;
    float speed = 1.5f;
    std::string label = "default";
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    ProbeKind kind = ProbeKind::plain;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
    std::vector<glm::vec3> points;
    Ref<GameObject> target;
    Ref<MeshRenderer> renderer;
    std::vector<Ref<GameObject>> templates;
    std::vector<Ref<MeshRenderer>> renderers;

    // Nothing here empties these lists, so entries from earlier tests stay until a caller clears
    // them. They hold bare addresses and do not keep a probe alive.
    static std::vector<const Probe*>& Woken() {
        static std::vector<const Probe*> woken;
        return woken;
    }
    static std::vector<const Probe*>& Enabled() {
        static std::vector<const Probe*> enabled;
        return enabled;
    }

    static void describe(Fields<Probe>& f) {
        f.field("flag", &Probe::flag);
        f.field("count", &Probe::count);
        f.field("speed", &Probe::speed);
        f.field("label", &Probe::label);
        f.field("size", &Probe::size);
        f.field("offset", &Probe::offset);
        f.field("tint", &Probe::tint);
        f.field("kind", &Probe::kind);
        f.field("ints", &Probe::ints);
        f.field("floats", &Probe::floats);
        f.field("strings", &Probe::strings);
        f.field("points", &Probe::points);
        f.field("target", &Probe::target);
        f.field("renderer", &Probe::renderer);
        f.field("templates", &Probe::templates);
        f.field("renderers", &Probe::renderers);
    }

protected:
    void Awake() override { Woken().push_back(this); }
    void OnEnable() override { Enabled().push_back(this); }
};

} // namespace zarnivo
