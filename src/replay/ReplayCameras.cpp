/*
 * Stands the camera at one of a list of fixed viewpoints and turns it towards the car on each late
 * update. PlaceRound and PlaceAlongRoute both append to that list, so a repeated call adds to what
 * is there. Aim then picks the viewpoint, holding the current one until another is clearly nearer,
 * or taking the nearest at once for Cut. Without a target or viewpoints the camera stays as it is.
 */
#include "replay/ReplayCameras.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace replay {

namespace {
constexpr float kCutShare = 0.8f;    // another viewpoint must be this share of the current distance
constexpr float kEyeHeight = 4.0f;   // metres above the route
constexpr float kSideOffset = 9.0f;  // metres beside the route
constexpr float kLookHeight = 0.8f;  // the car's middle above its root
}  // namespace

void ReplayCameras::PlaceRound(const glm::vec3& bayWS, float radius, int count) {
  for (int i = 0; i < count; ++i) {
    // The half step turns the ring off the axes: a count of 4 gives 45, 135, 225 and 315 degrees.
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    viewpointsWS.push_back(bayWS + glm::vec3(std::cos(a) * radius, kEyeHeight, std::sin(a) * radius));
  }
}

void ReplayCameras::PlaceAlongRoute(const Replay& replay, float spacing) {
  glm::vec3 last{0.0f};
  bool any = false;
  int side = 1;
  for (const ReplayKeyframe& k : replay.keyframes) {
    const glm::vec3 at(k.state.frame[9], k.state.frame[10], k.state.frame[11]);
    // Measured from the last snapshot that got a viewpoint, not the previous one, so short moves
    // add up until they reach the spacing.
    if (any && glm::distance(at, last) < spacing) continue;
    // The car's right (the basis' first column) gives the side; alternate sides along the way.
    const glm::vec3 right(k.state.frame[0], k.state.frame[3], k.state.frame[6]);
    viewpointsWS.push_back(at + right * (kSideOffset * static_cast<float>(side)) + glm::vec3(0, kEyeHeight, 0));
    side = -side;
    last = at;
    any = true;
  }
}

void ReplayCameras::Cut() { Aim(true); }

void ReplayCameras::LateUpdate() { Aim(false); }

void ReplayCameras::Aim(bool cut) {
  const platform::SceneObject* car = target.get();
  if (car == nullptr || viewpointsWS.empty()) return;
  const glm::vec3 lookAt = car->transform().position() + glm::vec3(0, kLookHeight, 0);
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(viewpointsWS.size()); ++i)
    if (glm::distance(viewpointsWS[static_cast<std::size_t>(i)], lookAt) <
        glm::distance(viewpointsWS[static_cast<std::size_t>(nearest)], lookAt))
      nearest = i;
  // Covers the first aim (-1) and an index left over from a longer list; both would read outside
  // the vector below.
  if (cut || current_ < 0 || current_ >= static_cast<int>(viewpointsWS.size()))
    current_ = nearest;
  else if (glm::distance(viewpointsWS[static_cast<std::size_t>(nearest)], lookAt) <
           kCutShare * glm::distance(viewpointsWS[static_cast<std::size_t>(current_)], lookAt))
    current_ = nearest;

  const glm::vec3 eye = viewpointsWS[static_cast<std::size_t>(current_)];
  const glm::vec3 toCar = lookAt - eye;
  const float distance = std::max(glm::length(toCar), 0.5f);
  transform().SetPositionAndRotation(eye, glm::quatLookAtLH(toCar / distance, glm::vec3(0, 1, 0)));
  if (auto* camera = object().GetComponent<platform::render::Camera>()) {
    // The angle that spans framedMetres at this distance: 9 m seen from 20 m is about 25 degrees,
    // while from 5 m it is about 84 and is clamped to 60.
    const float fov = glm::degrees(2.0f * std::atan(framedMetres * 0.5f / distance));
    camera->fieldOfView = std::clamp(fov, minFieldOfView, maxFieldOfView);
  }
}

}  // namespace replay
