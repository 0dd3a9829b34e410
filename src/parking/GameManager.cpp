#include "parking/GameManager.h"

#include "driving/PanAndZoom.h"
#include "parking/RayScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "state/ContentNames.h"

namespace parking {

namespace {
constexpr double kFindCarDelaySeconds = 1.0;

void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void GameManager::Start() {
  SetShown(drivingControlsCanvas, true);
  // A scene left paused must not start frozen.
  engine().time().SetTimeScale(1.0f);
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] {
    RayFL = Find(state::kRayFLName);
    minimapCamera = Find(state::kMinimapCameraName);
  }));
}

// ---- Pause and continue ----------------------------------------------------------------------------

void GameManager::PauseMenu() {
  SetShown(gamePausedUI, true);
  SetShown(drivingControlsCanvas, false);
  engine().time().SetTimeScale(0.0f);
  PauseSounds(true);
}

void GameManager::PauseMenu2() {
  if (!minimapCamera) {
    LogInfo("no minimap camera to pan while paused");
    return;
  }
  if (auto* pz = minimapCamera->GetComponent<driving::PanAndZoom>()) {
    pz->allowedToMovePZ = true;
    pz->controlCamera = true;
    pz->cameraControlEnabled = true;
    pz->EnablePan = true;
  }
  newTransformer = minimapCamera->transform().position();
  if (auto* camera = minimapCamera->GetComponent<platform::render::Camera>())
    newOrtographicSize = camera->orthographicSize;
  minimapSaved_ = true;
}

void GameManager::Continue() {
  SetShown(gamePausedUI, false);
  SetShown(drivingControlsCanvas, true);
  engine().time().SetTimeScale(1.0f);
  PauseSounds(false);
}

// The car's sounds (engine, blinker, sensors) stand still with the game and go on where they were.
void GameManager::PauseSounds(bool paused) {
  if (auto* audio = platform::audio::AudioSystem::Of(engine())) audio->SetPaused(paused);
}

// A scene left from the pause panel (home, retry) must not take the pause to the next one.
void GameManager::OnDestroy() { PauseSounds(false); }

void GameManager::Continue2() {
  if (!minimapCamera) {
    LogInfo("no minimap camera to put back after the pause");
    return;
  }
  auto* pz = minimapCamera->GetComponent<driving::PanAndZoom>();
  if (pz != nullptr) pz->allowedToMovePZ = false;
  // Without a saved view (no pause opened it) the camera stays where it is.
  if (minimapSaved_) minimapCamera->transform().SetPosition(newTransformer);
  if (pz != nullptr) {
    pz->controlCamera = false;
    pz->cameraControlEnabled = false;
    pz->EnablePan = false;
  }
  if (auto* camera = minimapCamera->GetComponent<platform::render::Camera>(); camera != nullptr && minimapSaved_)
    camera->orthographicSize = newOrtographicSize;
}

// ---- Scenes ----------------------------------------------------------------------------------------

void GameManager::Retry() {
  engine().scenes().LoadScene(engine().activeScene().buildIndex());
  SetShown(drivingControlsCanvas, true);
  engine().time().SetTimeScale(1.0f);
}

void GameManager::LoadNextLevel() {
  // Past the last level there is no such index: the scene manager logs it and this scene stays.
  engine().scenes().LoadScene(engine().activeScene().buildIndex() + 1);
}

void GameManager::ExitGame() {
  LoadByName(state::kMainMenuScene);
  engine().time().SetTimeScale(1.0f);
}

void GameManager::QuitGame() {
  engine().RequestQuit();
  LogInfo("Quit!");
}

void GameManager::PlayGame() { LoadByName(state::kLevelSelectScene); }
void GameManager::LoadCarSelector() { LoadByName(state::kCarSelectorScene); }
void GameManager::LoadSettingsMenu() { LoadByName(state::kSettingsMenuScene); }
void GameManager::LoadLevel1() { LoadByName(state::kLevel1Scene); }
void GameManager::LoadLevel2() { LoadByName(state::kLevel2Scene); }
void GameManager::RateTheGame() { LogInfo("Rate the game!"); }

void GameManager::LoadByName(std::string_view name) {
  // An unknown name loads nothing; the scene manager logs it and the current scene stays.
  engine().scenes().LoadScene(name);
}

// ---- The level-complete panel ------------------------------------------------------------------------

void GameManager::parkingComplete() { SetShown(parkingCompleteUI, true); }
void GameManager::parkingCompleteUIdeactivate() { SetShown(parkingCompleteUI, false); }
void GameManager::parkingCompleteUICONTINUE() { SetShown(drivingControlsCanvas, true); }
void GameManager::DisableAdBonusUI() { SetShown(adBonusUI, false); }

RayScript* GameManager::Detector(std::string_view operation) const {
  RayScript* detector = RayFL ? RayFL->GetComponent<RayScript>() : nullptr;
  if (detector == nullptr) log().Warn("game", "{}: no RayScript on \"{}\" yet", operation, state::kRayFLName);
  return detector;
}

void GameManager::allWheelFalse() {
  if (RayScript* detector = Detector("allWheelFalse")) detector->allWheelFalse();
}

void GameManager::ResetEverything() {
  if (RayScript* detector = Detector("ResetEverything")) detector->ResetEverything();
}

}  // namespace parking
