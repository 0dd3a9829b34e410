#pragma once
// The route guide on the marker "Capsule". NavScript keeps the marker's path-finding agent aimed at
// the route target every frame without ever letting it walk; NavigationDebugger draws the agent's
// current path as a wide yellow line (read on the minimap), refreshed every `interval` frames, when it
// also moves the marker to the car so the next path starts there. It keeps the minimap's car icon on
// the car, turned to face the car's "CubeForIconOrientation". NavigationDebuggerTutorialScene only
// moves the icon. Depends on core, nav (NavMeshAgent) and render (LineRenderer).

#include <cstdint>

#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/LineRenderer.h"

namespace parking {

class NavScript : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> target;  // the route target (the parking manager's)
  platform::Ref<platform::nav::NavMeshAgent> agent;

 protected:
  void Start() override;
  void Update() override;
};

// Puts `icon` at the car and turns it about the vertical to face `cube`.
void PlaceMinimapIcon(platform::SceneObject& icon, const platform::SceneObject& car, const platform::SceneObject* cube);

class NavigationDebugger : public platform::Behaviour {
 public:
  static constexpr float kLineWidth = 10.0f;
  static constexpr double kFirstPathDelaySeconds = 0.2;
  static constexpr double kCarLookupSeconds = 1.0;

  glm::vec4 c1{1.0f, 0.9215686f, 0.0156863f, 1.0f};
  std::int32_t interval = 120;
  platform::Ref<platform::nav::NavMeshAgent> agentToDebug;
  platform::Ref<platform::render::LineRenderer> pathLine;
  platform::Ref<platform::SceneObject> player;
  platform::Ref<platform::SceneObject> minimapPlayerIcon;
  platform::Ref<platform::SceneObject> cube;

  void InvokeFinding();
  void PathFound();
  void WaitForPathVoid();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

class NavigationDebuggerTutorialScene : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> player;
  platform::Ref<platform::SceneObject> minimapPlayerIcon;
  platform::Ref<platform::SceneObject> cube;

 protected:
  void Update() override;
};

}  // namespace parking
