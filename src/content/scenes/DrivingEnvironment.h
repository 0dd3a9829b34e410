#pragma once
// What every driving scene sets up the same way: the render settings (sky, fog, shadow distance), the
// sun (by day, or at dusk), and the main camera that follows the player's car once it is spawned: a chase camera of its
// own, or the orbit camera on a pivot that a chase rig keeps on the car ("CameraPivot" over
// "MainCamera").

#include <glm/vec3.hpp>

namespace platform {
class Scene;
}

namespace content {

struct EnvironmentDef {
  float fogStart = 140.0f;
  float fogEnd = 620.0f;
  float shadowDistance = 60.0f;
  glm::vec3 sunEulerDegrees{48.0f, -40.0f, 0.0f};
  // Where the camera waits until the car is there to follow.
  glm::vec3 cameraPositionWS{0.0f, 3.0f, -7.5f};
  glm::vec3 cameraEulerDegrees{12.0f, 0.0f, 0.0f};
  float farClip = 650.0f;
  // The orbit camera on a chase rig instead of the plain chase camera; the pivot waits here.
  bool orbitCamera = false;
  glm::vec3 pivotPositionWS{0.0f, 1.2f, 0.0f};
};

void DrivingEnvironment(platform::Scene& scene, const EnvironmentDef& def);

// Turns a driving scene set up by DrivingEnvironment to dusk: a deep blue sky going orange at the
// horizon, a low warm sun, little ambient light and a darker fog, so headlights and lit lamps show.
// Call it once the scene is built (before anything reads the sky, as the rain does).
void MakeDusk(platform::Scene& scene);

}  // namespace content
