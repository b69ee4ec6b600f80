/*
 * Fills and searches the table that lets scene data name a component type by its text name.
 * `Register<T>` passes the type's description to `Add`, and `Find` later gives the same
 * description back. The table holds pointers and no copies, so each `TypeInfo` has to live at
 * least as long as the registry.
 */
#include "engine/data/ComponentRegistry.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Body2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextShadow.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace zarnivo {

bool ComponentRegistry::Add(const TypeInfo& type) {
    // `try_emplace` leaves an entry that is already there untouched, so the first type to take a
    // name keeps it. Comparing addresses then tells a repeat of the same type (true) from a
    // different type with that name (false).
    const auto [it, added] = types_.try_emplace(type.name, &type);
    return added || it->second == &type;
}

// The match is exact, including upper and lower case; callers have to handle null for an unknown
// name.
const TypeInfo* ComponentRegistry::Find(const std::string& typeName) const {
    const auto it = types_.find(typeName);
    return it == types_.end() ? nullptr : it->second;
}

// The one place engine component types become known to scene data.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>();
    registry.Register<Camera>();
    registry.Register<BoxCollider>();
    registry.Register<Rigidbody>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<Button>();
    registry.Register<Slider>();
    registry.Register<InputField>();
    registry.Register<ScrollRect>();
    registry.Register<LayoutElement>();
    registry.Register<TextShadow>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<Body2D>();
    registry.Register<TouchArea>();
    registry.Register<EventSystem>();
    registry.Register<Animation>();
    registry.Register<Animator>();
    registry.Register<AudioSource>();
    registry.Register<ParticleSystem>();
}

} // namespace zarnivo
