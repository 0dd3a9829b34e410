#pragma once
// ReplayCameras: the cinematic view of a replay. The camera it sits on stands at one of a few fixed
// viewpoints and turns to keep the car in sight; it cuts to another viewpoint when that one is
// clearly nearer the car (a fifth nearer, so the cut does not flicker between two), and narrows its
// field of view as the car gets further away. Viewpoints: a ring round the bay, and others beside
// the car's recorded route (PlaceAlongRoute). Depends on core and the render Camera.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "replay/Replay.h"

namespace replay {

class ReplayCameras : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> target;
  std::vector<glm::vec3> viewpointsWS;
  // The field of view frames about this many metres round the car, between these limits.
  float framedMetres = 9.0f;
  float minFieldOfView = 14.0f;
  float maxFieldOfView = 60.0f;

  // Viewpoints round `bayWS` (on a ring of `radius`) and beside the route the replay's snapshots
  // pass through, about every `spacing` metres.
  void PlaceRound(const glm::vec3& bayWS, float radius, int count);
  void PlaceAlongRoute(const Replay& replay, float spacing);
  // Cuts to the nearest viewpoint at once (a replay starting or jumping).
  void Cut();
  int current() const { return current_; }

 protected:
  void LateUpdate() override;

 private:
  void Aim(bool cut);

  int current_ = -1;
};

}  // namespace replay
