#pragma once
// GameManager: the run-level flow of a driving scene that the panels' buttons drive — pause and
// continue (time scale 0 and 1; the minimap can be panned and zoomed while paused), retry, next
// level, back to the main menu, quit, and the level-complete panel's small actions, which also re-arm
// the parking detector. In menu scenes its scene-loading operations serve the menu buttons.
// Depends on core (time, scene manager), render (Camera), driving (PanAndZoom) and RayScript.

#include <string_view>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class RayScript;

class GameManager : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> RayFL;
  platform::Ref<platform::SceneObject> parkingCompleteUI;
  platform::Ref<platform::SceneObject> drivingControlsCanvas;
  platform::Ref<platform::SceneObject> gamePausedUI;
  platform::Ref<platform::SceneObject> minimapCamera;  // "MINIMAPCamera", carries PanAndZoom
  glm::vec3 newTransformer{0.0f};                      // minimap camera position (world) saved when the pause opens
  float newOrtographicSize = 0.0f;                     // minimap camera orthographic size saved then
  platform::Ref<platform::SceneObject> adBonusUI;

  // Run flow. The pause stops the game's time and its sounds; continue starts both again.
  void PauseMenu();
  void PauseMenu2();
  void Continue();
  void Continue2();
  void Retry();
  void LoadNextLevel();
  void ExitGame();
  void QuitGame();
  void parkingComplete();
  void parkingCompleteUIdeactivate();
  void parkingCompleteUICONTINUE();
  void allWheelFalse();
  void ResetEverything();
  void DisableAdBonusUI();
  // Press and release targets of the handbrake button; the toggle itself lives on RayFL's RayScript.
  void HandBrakePointerDown() {}
  void HandBrakePointerUP() {}

  // Menu scene navigation.
  void PlayGame();
  void LoadCarSelector();
  void LoadSettingsMenu();
  void LoadLevel1();
  void LoadLevel2();
  void RateTheGame();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PauseSounds(bool paused);
  void LoadByName(std::string_view name);
  // The RayScript on RayFL, or null (logged) when the car is not there.
  RayScript* Detector(std::string_view operation) const;
  bool minimapSaved_ = false;  // Continue2 restores only what PauseMenu2 saved
};

}  // namespace parking
