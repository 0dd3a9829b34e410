/*
 * Links a path-finding agent, a drawn line and a minimap icon. NavScript gives the agent its
 * destination each frame, and PathFound copies the corners of the resulting path into the line,
 * first after 0.2 seconds and then at every interval. The icon follows the car every frame, while
 * the marker moves to it only at those intervals.
 */
#include "parking/NavigationDebugger.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "state/ContentNames.h"

namespace parking {

void NavScript::Start() {
  if (!agent) agent = object().GetComponent<platform::nav::NavMeshAgent>();
  if (agent) agent->Stop();
}

void NavScript::Update() {
  if (agent && target) agent->SetDestination(target->transform().position());
}

void PlaceMinimapIcon(platform::SceneObject& icon, const platform::SceneObject& car,
                      const platform::SceneObject* cube) {
  const glm::vec3 at = car.transform().position();
  icon.transform().SetPosition(at);
  if (cube == nullptr) return;
  const glm::vec3 ahead = cube->transform().position() - at;
  // With the cube directly above, below or at the car there is no horizontal direction to face, so
  // the icon keeps its last rotation.
  if (ahead.x * ahead.x + ahead.z * ahead.z < 1e-8f) return;
  // The angle is measured from +z towards +x: a cube straight along +z gives 0 degrees, one along
  // +x gives 90.
  icon.transform().SetEulerAngles({0.0f, glm::degrees(std::atan2(ahead.x, ahead.z)), 0.0f});
}

void NavigationDebugger::Awake() {
  // One frame on, the car is there: look it up now and every second, and find its orientation cube.
  StartSequence(platform::TimedSequence().WaitFrame().Then([this] {
    InvokeFinding();
    InvokeRepeating([this] { InvokeFinding(); }, kCarLookupSeconds, kCarLookupSeconds);
    cube = Find(state::kIconOrientationName);
  }));
}

void NavigationDebugger::Start() {
  if (!pathLine) pathLine = object().GetComponent<platform::render::LineRenderer>();
  if (pathLine) {
    pathLine->startWidth = kLineWidth;
    pathLine->endWidth = kLineWidth;
    // The line is drawn unlit in its vertex colours, as a sprite would be.
    pathLine->startColor = c1;
    pathLine->endColor = c1;
  }
  WaitForPathVoid();
}

void NavigationDebugger::InvokeFinding() { player = FindWithTag(state::kPlayerCarTag); }

void NavigationDebugger::WaitForPathVoid() {
  StartSequence(platform::TimedSequence().WaitSeconds(kFirstPathDelaySeconds).Then([this] { PathFound(); }));
}

void NavigationDebugger::PathFound() {
  if (!pathLine) return;
  // Without a path the line is hidden, so an outdated route does not stay on the map.
  if (!agentToDebug || !agentToDebug->hasPath()) {
    pathLine->SetEnabled(false);
    return;
  }
  pathLine->points = agentToDebug->corners();
  pathLine->SetEnabled(true);
}

void NavigationDebugger::Update() {
  if (player && minimapPlayerIcon) PlaceMinimapIcon(*minimapPlayerIcon, *player, cube.get());
  // Testing interval first avoids a division by zero, so 0 turns the refresh off; 120 refreshes on
  // frames 120, 240 and so on.
  if (interval > 0 && time().frameCount() % interval == 0) {
    PathFound();
    if (player) transform().SetPosition(player->transform().position());
  }
}

void NavigationDebuggerTutorialScene::Update() {
  if (player && minimapPlayerIcon) PlaceMinimapIcon(*minimapPlayerIcon, *player, cube.get());
}

}  // namespace parking
