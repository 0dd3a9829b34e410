#include "content/cars/DriverEye.h"

#include "content/cars/CarParts.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace content::cars {

glm::vec3 DriverEye(const platform::SceneObject& carRoot) {
  const auto* parts = carRoot.GetComponent<CarParts>();
  if (parts == nullptr || !parts->body || !parts->body->mesh) return {-0.4f, 1.2f, 0.0f};
  // The body's box in the root's frame: the body object stands at the root's origin unturned.
  const platform::render::Mesh& body = *parts->body->mesh;
  const glm::vec3 lo = body.bounds.min, hi = body.bounds.max;
  const glm::vec3 local = parts->body->transform().localPosition();
  const glm::vec3 size = hi - lo;
  return local + glm::vec3(lo.x + 0.30f * size.x, lo.y + 0.80f * size.y, lo.z + 0.48f * size.z);
}

}  // namespace content::cars
