#pragma once
// ParkingPlace: one place the bay can stand at — where the bay goes, how it is turned and where the
// route target goes. The scene author copies the city's table of places into ParkingManager, so the
// parking behaviours do not depend on the city content. Depends on glm.

#include <glm/vec3.hpp>

namespace parking {

struct ParkingPlace {
  glm::vec3 bayWS{0.0f};
  float heading = 0.0f;   // degrees about the vertical, as authored (may exceed 360)
  float xAngle = -90.0f;  // degrees; -90 lays the bay model flat
  glm::vec3 targetWS{0.0f};
};

}  // namespace parking
