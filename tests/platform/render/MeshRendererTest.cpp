// A renderer changes only its own copy of a material: the shared one, and every other renderer
// drawing with it, stay as they were, however the slot or the copy is passed around.

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace platform::render {
namespace {

class MeshRendererTest : public testsupport::EngineTest {
 protected:
  MeshRenderer& Renderer(const char* name, std::vector<MaterialRef> materials) {
    auto& r = scene().CreateObject(name).AddComponent<MeshRenderer>();
    r.materials = std::move(materials);
    return r;
  }
  static MaterialRef Shared(glm::vec4 color) {
    auto m = std::make_shared<Material>();
    m->baseColor = color;
    return m;
  }
};

TEST_F(MeshRendererTest, OwnMaterialIsACopyThatNothingElseDraws) {
  const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f}, red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  const MaterialRef lamp = Shared(grey);
  MeshRenderer& a = Renderer("A", {lamp});
  MeshRenderer& b = Renderer("B", {lamp});

  a.OwnMaterial().emissiveOn = true;
  EXPECT_FALSE(lamp->emissiveOn);
  EXPECT_EQ(b.materials[0], lamp);
  EXPECT_NE(a.materials[0], lamp);
  EXPECT_TRUE(a.MaterialFor(0)->emissiveOn);
  EXPECT_EQ(a.MaterialFor(0)->baseColor, grey) << "copied from what the slot held";
  const Material* own = a.MaterialFor(0);
  a.OwnMaterial().emissiveOn = false;
  EXPECT_EQ(a.MaterialFor(0), own) << "a second change reuses the copy";

  // The slot is given another shared material: the next change copies that one.
  const MaterialRef paint = Shared(red);
  a.materials = {paint};
  a.OwnMaterial().specularStrength = 0.0f;
  EXPECT_EQ(a.MaterialFor(0)->baseColor, red);
  EXPECT_EQ(paint->specularStrength, Material{}.specularStrength);

  // The copy handed to another renderer is no longer one renderer's: each change copies again.
  MeshRenderer& c = Renderer("C", a.materials);
  a.OwnMaterial().baseColor = blue;
  EXPECT_EQ(c.MaterialFor(0)->baseColor, red);
  c.OwnMaterial().emissiveOn = true;
  EXPECT_FALSE(a.MaterialFor(0)->emissiveOn);
  EXPECT_EQ(a.MaterialFor(0)->baseColor, blue);
}

TEST_F(MeshRendererTest, OwnMaterialOfOneSlotLeavesTheOthersShared) {
  const MaterialRef tyre = Shared({0.1f, 0.1f, 0.1f, 1}), rim = Shared({1, 1, 1, 1});
  MeshRenderer& wheel = Renderer("Wheel", {tyre, rim});
  wheel.OwnMaterial(1).baseColor = {1, 0.8f, 0, 1};
  EXPECT_EQ(wheel.materials[0], tyre);
  EXPECT_NE(wheel.materials[1], rim);
  EXPECT_EQ(rim->baseColor, glm::vec4(1, 1, 1, 1));
}

}  // namespace
}  // namespace platform::render
