#pragma once
// How the city's street furniture (speed cameras, yard barriers, signals, the level crossing) is put
// together: each piece a child object drawing one mesh with one material at a pose of its own.
// Depends on core Scene and render MeshRenderer.

#include <glm/vec3.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content::city {

// A child of `parent` named `name`, at `positionLS` turned by `eulerLS` (degrees) and scaled by `scaleLS`,
// drawing `mesh` with `material`. Returns its renderer.
platform::render::MeshRenderer& AddPart(platform::Scene& scene, platform::SceneObject& parent, const char* name,
                                        const platform::render::MeshRef& mesh,
                                        const platform::render::MaterialRef& material, glm::vec3 positionLS,
                                        glm::vec3 eulerLS = glm::vec3(0.0f), glm::vec3 scaleLS = glm::vec3(1.0f));

}  // namespace content::city
