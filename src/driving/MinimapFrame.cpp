/*
 * Each frame the map's paused state decides whether the follow runs and which texture the camera
 * draws into, and the zoom sets the marks' scale; a repeating search at the start supplies the
 * follow's marker.
 */
#include "driving/MinimapFrame.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "state/ContentNames.h"

namespace driving {

void MinimapFrame::Start() {
  if (panAndZoom) panAndZoom->EnablePan = false;
  // Until the car (and its orientation marker) is there.
  InvokeRepeating(
      [this] {
        if (!follow) return CancelInvoke();
        if (!follow->cubeForOrientation) follow->cubeForOrientation = Find(state::kIconOrientationName);
        if (follow->cubeForOrientation) CancelInvoke();
      },
      0.0, 0.5);
}

void MinimapFrame::LateUpdate() {
  const bool paused = panAndZoom && panAndZoom->allowedToMovePZ;
  if (follow) follow->SetEnabled(!paused);
  if (!camera) return;
  camera->targetTexture = paused && pauseTexture ? pauseTexture : cornerTexture;
  // With iconSize 80, an orthographic size of 160 gives scale 2, while 40 stays at 1.
  const float grow = std::max(1.0f, camera->orthographicSize / std::max(iconSize, 1e-3f));
  if (carIcon) carIcon->transform().SetLocalScale(glm::vec3(grow));
  if (bayMarker) bayMarker->transform().SetLocalScale(glm::vec3(grow));
}

}  // namespace driving
