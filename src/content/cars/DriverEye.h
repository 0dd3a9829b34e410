#pragma once
// Where the driver's eyes are in a car of the catalogue, for the cockpit view: in the left seat, a
// little under the roof, in the frame of the car's root. Read from the car's own body, so it fits
// every model. Depends on CarParts and the render Mesh.

#include <glm/vec3.hpp>

namespace platform {
class SceneObject;
}

namespace content::cars {

glm::vec3 DriverEye(const platform::SceneObject& carRoot);

}  // namespace content::cars
