/*
 * Holds the minimap camera to the position its area allows, at start and on every update.
 */
#include "driving/PanZoom.h"

#include "platform/core/SceneObject.h"

namespace driving {

void PanZoom::Start() {
  allowedToMove = false;
  Hold();
}

void PanZoom::Hold() {
  if (!minimapCamera) return;
  platform::Transform& t = minimapCamera->transform();
  t.SetPosition(area.Clamp(t.position()));
}

}  // namespace driving
