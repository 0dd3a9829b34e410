// Culling decisions (frustum, distance, empty boxes) as a table, with real camera matrices, and the
// camera's view not mirroring the left-handed world.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"

namespace platform::render {
namespace {

// Each test poses or reconfigures one real scene camera, then multiplies its projection by its
// view matrix and checks the result, either as a Frustum asked about boxes or as points projected
// to the screen. The constructor gives every test the same start: an unmoved perspective camera
// with clip planes at 0.5 and 200. A Frustum is built from the matrix of that moment, so a test
// must change the camera first and build afterwards.
class CullingTest : public ::testing::Test {
 protected:
  CullingTest() {
    engine.log().SetConsoleLevel(spdlog::level::warn);
    SceneObject& cam = engine.activeScene().CreateObject("Camera");
    camera = &cam.AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->nearClip = 0.5f;
    camera->farClip = 200.0f;
  }
  Frustum FrustumOf(float aspect = 16.0f / 9.0f) {
    return Frustum::FromMatrix(camera->ProjectionMatrix(aspect) * camera->ViewMatrix());
  }
  Engine engine;
  // Not owned: it refers to the component inside the engine's active scene.
  Camera* camera = nullptr;
};

TEST_F(CullingTest, DecisionsForACameraAtTheOriginLookingForward) {
  struct Case {
    const char* what;
    Bounds box;
    float cullDistance;
    CullResult expected;
  };
  auto at = [&](glm::vec3 c, glm::vec3 size = {1, 1, 1}) { return Bounds::FromCenterSize(c, size); };
  // A cull distance of 0 means no limit. The field of view is vertical: at depth 10 the
  // half-height is 10 * tan(30°) = 5.8 and the half-width at 16:9 is 10.3, so the box spanning x 7
  // to 11 straddles the side plane. The box centred at z 70 with depth 44 starts at 48, inside its
  // reach of 50. A box both too far and behind reports TooFar, so distance takes precedence over
  // the planes.
  const Case cases[] = {
      {"ahead", at({0, 0, 10}), 0, CullResult::Visible},
      {"behind", at({0, 0, -10}), 0, CullResult::OutsideFrustum},
      {"far right, outside the side plane", at({30, 0, 10}), 0, CullResult::OutsideFrustum},
      {"straddling the side plane", at({9, 0, 10}, {4, 1, 1}), 0, CullResult::Visible},
      {"above the top plane", at({0, 20, 10}), 0, CullResult::OutsideFrustum},
      {"beyond the far plane", at({0, 0, 250}), 0, CullResult::OutsideFrustum},
      {"closer than the near plane only", at({0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}), 0, CullResult::OutsideFrustum},
      {"big box around the camera", at({0, 0, 0}, {50, 50, 50}), 0, CullResult::Visible},
      {"within its cull distance", at({0, 0, 40}), 50, CullResult::Visible},
      {"past its cull distance", at({0, 0, 80}), 50, CullResult::TooFar},
      {"distance to the nearest point, not the centre", at({0, 0, 70}, {1, 1, 44}), 50, CullResult::Visible},
      {"past its distance and behind", at({0, 0, -80}), 50, CullResult::TooFar},
      {"empty box", Bounds{}, 0, CullResult::OutsideFrustum},
  };
  const Frustum f = FrustumOf();
  // The eye position is passed apart from the matrix and must match the camera's, here the origin.
  for (const Case& c : cases) EXPECT_EQ(f.Classify(c.box, {0, 0, 0}, c.cullDistance), c.expected) << c.what;
}

TEST_F(CullingTest, FrustumFollowsTheCameraPoseAndOrthographicSize) {
  camera->transform().SetPosition({100, 0, 0});
  camera->transform().SetEulerAngles({0, 90, 0});  // looking along +x
  const Frustum f = FrustumOf();
  EXPECT_TRUE(f.Intersects(Bounds::FromCenterSize({120, 0, 0}, {1, 1, 1})));
  // Straight ahead had the yaw been ignored, but beside the turned camera.
  EXPECT_FALSE(f.Intersects(Bounds::FromCenterSize({100, 0, 20}, {1, 1, 1})));

  camera->transform().SetPosition({0, 0, 0});
  camera->transform().SetEulerAngles({0, 0, 0});
  camera->projection = Camera::Projection::Orthographic;
  // Half the view's height: at aspect 1 the view spans x -5 to 5 at every depth, so the box from
  // 3.9 to 4.9 is in and the one from 5.5 to 6.5 is out.
  camera->orthographicSize = 5.0f;
  const Frustum ortho = FrustumOf(1.0f);
  EXPECT_TRUE(ortho.Intersects(Bounds::FromCenterSize({4.4f, 0, 100}, {1, 1, 1})));
  EXPECT_FALSE(ortho.Intersects(Bounds::FromCenterSize({6, 0, 100}, {1, 1, 1})));
}

// A low quality level halves the draw distance: a perspective view sees less far, but a map seen
// from above by an orthographic camera keeps all of its depth (else the ground under it vanishes).
TEST_F(CullingTest, TheDrawDistanceShortensPerspectiveViewsOnly) {
  // Its near face at 149.5 lies within the far plane at 200, but past the halved one at 100.
  const Bounds far = Bounds::FromCenterSize({0, 0, 150}, {1, 1, 1});
  const auto seen = [this, &far](float farScale) {
    return Frustum::FromMatrix(camera->ProjectionMatrix(1.0f, farScale) * camera->ViewMatrix()).Intersects(far);
  };
  EXPECT_TRUE(seen(1.0f));
  EXPECT_FALSE(seen(0.5f));
  EXPECT_EQ(camera->ReachScale(0.5f), 0.5f) << "the renderers' cull distances shrink alike";
  camera->projection = Camera::Projection::Orthographic;
  camera->orthographicSize = 5.0f;
  EXPECT_TRUE(seen(1.0f));
  EXPECT_TRUE(seen(0.5f));
  EXPECT_EQ(camera->ReachScale(0.5f), 1.0f);
}

TEST_F(CullingTest, ViewKeepsRightOnTheRightAndUpOnTop) {
  camera->transform().SetPosition({0, 0, -10});
  const glm::mat4 viewProj = camera->ProjectionMatrix(1.0f) * camera->ViewMatrix();
  auto ndc = [&](glm::vec3 p) {
    const glm::vec4 c = viewProj * glm::vec4(p, 1);
    // Dividing by w turns clip coordinates into screen ones; the points tested are 10 or 15 units
    // ahead, so w isn't zero.
    return glm::vec3(c) / c.w;
  };
  EXPECT_GT(ndc({1, 0, 0}).x, 0.0f);              // world +x shows to the right
  EXPECT_GT(ndc({0, 1, 0}).y, 0.0f);              // world +y shows on top
  EXPECT_LT(ndc({0, 0, 0}).z, ndc({0, 0, 5}).z);  // farther is deeper
}

}  // namespace
}  // namespace platform::render
