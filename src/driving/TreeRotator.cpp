/*
 * Sets the object's world rotation each frame from the camera's position and up vector; without a
 * camera it stays as it is.
 */
#include "driving/TreeRotator.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"

namespace driving {

void TreeRotator::Update() {
  if (!m_Camera) return;
  const platform::Transform& eye = m_Camera->transform();
  const glm::vec3 along = transform().position() - eye.position();
  // Normalizing a zero-length vector would give an invalid rotation.
  if (glm::length(along) < 1e-6f) return;  // on the camera: no way to face
  transform().SetRotation(glm::quatLookAtLH(glm::normalize(along), eye.up()));
}

}  // namespace driving
