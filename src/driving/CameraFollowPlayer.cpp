/*
 * Copies the marker's x and z to the minimap camera, whose rotation stays as it is.
 */
#include "driving/CameraFollowPlayer.h"

namespace driving {

void CameraFollowPlayer::Update() {
  if (!miniMapCamera || !cubeForOrientation) return;
  const glm::vec3 marker = cubeForOrientation->transform().position();
  miniMapCamera->transform().SetPosition({marker.x, area.height, marker.z});
}

}  // namespace driving
