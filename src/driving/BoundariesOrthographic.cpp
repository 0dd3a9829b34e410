#include "driving/BoundariesOrthographic.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Billboard.h"
#include "platform/render/MeshRenderer.h"

namespace driving {

namespace {
// `v` held in [lo, hi], lo first (a sprite wider than the view sits at lo rather than flipping about).
float Hold(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

void BoundariesOrthographic::Start() {
  if (const auto* billboard = object().GetComponent<platform::render::Billboard>()) {
    const glm::vec3 scale = transform().lossyScale();
    objectWidth = billboard->size.x * scale.x * 0.5f;
    objectHeight = billboard->size.y * scale.y * 0.5f;
  } else if (const auto* mesh = object().GetComponent<platform::render::MeshRenderer>()) {
    const platform::render::Bounds bounds = mesh->worldBounds();
    if (!bounds.empty()) {
      objectWidth = bounds.extents().x;
      objectHeight = bounds.extents().y;
    }
  }
  if (!MainCamera) {
    LogInfo("BoundariesOrthographic: no camera to keep the sprite in view of");
    return;
  }
  // The top-right corner of an orthographic view: half its height up, half its width right.
  const platform::render::Camera& camera = *MainCamera;
  const glm::vec2 screen(engine().screenSize());
  const float aspect = screen.y * camera.viewportRect.w > 0.0f
                           ? screen.x * camera.viewportRect.z / (screen.y * camera.viewportRect.w)
                           : 1.0f;
  const platform::Transform& eye = camera.transform();
  const glm::vec3 corner =
      eye.position() + eye.right() * (camera.orthographicSize * aspect) + eye.up() * camera.orthographicSize;
  screenBounds = {corner.x, corner.y};
}

void BoundariesOrthographic::LateUpdate() {
  if (!MainCamera) return;
  glm::vec3 p = transform().position();
  p.x = Hold(p.x, objectWidth - screenBounds.x, screenBounds.x - objectWidth);
  p.y = Hold(p.y, objectHeight - screenBounds.y, screenBounds.y - objectHeight);
  transform().SetPosition(p);
}

}  // namespace driving
