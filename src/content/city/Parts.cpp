/*
 * Builds one drawn piece of a larger object: AddPart creates a child, poses it and gives it a
 * renderer.
 */
#include "content/city/Parts.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace content::city {

platform::render::MeshRenderer& AddPart(platform::Scene& scene, platform::SceneObject& parent, const char* name,
                                        const platform::render::MeshRef& mesh,
                                        const platform::render::MaterialRef& material, glm::vec3 positionLS,
                                        glm::vec3 eulerLS, glm::vec3 scaleLS) {
  platform::SceneObject& o = scene.CreateObject(name, &parent);
  // The pose is local, so a part follows its parent, as the boom's stripes follow their turning
  // hinge.
  o.transform().SetLocalPosition(positionLS);
  o.transform().SetLocalEulerAngles(eulerLS);
  o.transform().SetLocalScale(scaleLS);
  return o.AddComponent<platform::render::MeshRenderer>(mesh, material);
}

}  // namespace content::city
