/*
 * Adds a pinched distance to the orbit: BeforeTurn moves just desiredDistance, and AfterTurn
 * limits it, eases currentDistance towards it and places the camera back from the target along its
 * rotation.
 */
#include "driving/Mobilemaxcamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

namespace driving {

void Mobilemaxcamera::BeforeTurn() {
  const auto* input = platform::input::InputSystem::Of(engine());
  if (input == nullptr || input->touchCount() != 2) return;
  const platform::input::Touch& a = input->GetTouch(0);
  const platform::input::Touch& b = input->GetTouch(1);
  // Taking off each finger's delta gives the previous spread: 200 before and 150 now adds
  // distance.
  const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  const float now = glm::distance(a.position, b.position);
  desiredDistance += (before - now) * time().deltaTime() * zoomRate * 0.0025f * std::abs(desiredDistance);
}

void Mobilemaxcamera::AfterTurn() {
  desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
  // The factor stops at 1, so a long frame lands on desiredDistance instead of overshooting.
  currentDistance += (desiredDistance - currentDistance) * std::clamp(time().deltaTime() * zoomDampening, 0.0f, 1.0f);
  position = target->transform().position() - (rotation * glm::vec3(0, 0, 1)) * currentDistance;
  transform().SetPosition(position);
}

}  // namespace driving
