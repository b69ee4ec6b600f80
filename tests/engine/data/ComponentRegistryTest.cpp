/*
 * Checks the lookup from component names to type descriptors: an empty registry knows no name,
 * registering the engine set makes the five names checked here resolve to the addresses of their
 * static types, and a name once taken stays with its first owner.
 */
#include "engine/data/ComponentRegistry.h"

#include "engine/data/Probe.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace impostor {
// Another type under an engine type's name, as a game component could by accident be.
class MeshRenderer final : public Component {
    ZARNIVO_COMPONENT(MeshRenderer)
};
} // namespace impostor

namespace {

TEST(ComponentRegistryTest, FindsRegisteredTypesAndKeepsNamesUnique) {
    ComponentRegistry registry;
    EXPECT_EQ(registry.Find("MeshRenderer"), nullptr);
    RegisterEngineComponents(registry);
    EXPECT_EQ(registry.Find("MeshRenderer"), &MeshRenderer::StaticType());
    EXPECT_EQ(registry.Find("BoxCollider"), &BoxCollider::StaticType());
    EXPECT_EQ(registry.Find("Rigidbody"), &Rigidbody::StaticType());
    EXPECT_EQ(registry.Find("Image"), &Image::StaticType());
    EXPECT_EQ(registry.Find("Text"), &Text::StaticType());
    EXPECT_TRUE(registry.Register<MeshRenderer>()); // again: harmless
    // Both classes hand the bare name MeshRenderer to the macro, so namespaces don't separate
    // them; the second type is refused and the lookup keeps its answer.
    EXPECT_FALSE(registry.Register<impostor::MeshRenderer>());
    EXPECT_EQ(registry.Find("MeshRenderer"), &MeshRenderer::StaticType());
    EXPECT_EQ(registry.Find("Probe"), nullptr);
}

} // namespace
} // namespace zarnivo
