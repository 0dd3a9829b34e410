#pragma once
// The replay stage of a driving scene: the replay car (built when a replay opens: the replay's car
// model on the drive kit, with nobody at the wheel, on a layer of its own that meets only the streets and buildings, so
// traffic, the parked live car and the game's triggers never see it), the cinematic camera "ReplayCamera" and the
// replay controls canvas "ReplayCanvas" (PAUSE / PLAY, 1x, 2x, the scrub bar and the clock, EXIT), all hidden until
// ReplayScreen::Open. Depends on content/cars, the kit of content/ui and replay.

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "replay/ReplayScreen.h"

namespace platform {
class Scene;
class SceneObject;
namespace render {
class Camera;
}
}  // namespace platform

namespace content {

// The physics layer of the replay car.
inline constexpr int kReplayCarLayer = 13;

struct ReplayStageDef {
  std::vector<platform::SceneObject*> hiddenWhileOpen{};
  platform::render::Camera* mainCamera = nullptr;
  std::function<std::optional<glm::vec3>()> bayPosition{};
  std::function<replay::DriveRecorder*()> liveRecorder{};
  std::function<void()> onExit{};
};

replay::ReplayScreen& AddReplayStage(platform::Scene& scene, const ReplayStageDef& def);

}  // namespace content
