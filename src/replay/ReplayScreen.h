#pragma once
// ReplayScreen: the replay as the player sees it. Open() hides what the game shows (the HUD, the
// driving controls, the panel it was opened from, the live car), turns the main camera off and shows the replay
// car, the cinematic camera and the replay controls: pause / play (or Space), 1x, 2x, a scrub bar
// with the clock, and EXIT (or Escape), which puts everything back as it was. While it plays the game's own time stands
// still and the live car's recorder is paused, so nothing is paid, counted or fined. Depends on the
// render Camera, the UI controls, ReplayPlayer, ReplayCameras and DriveRecorder.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "replay/DriveRecorder.h"
#include "replay/ReplayCameras.h"
#include "replay/ReplayPlayer.h"

namespace replay {

class ReplayScreen : public platform::Behaviour {
 public:
  // Builds the replay car of catalogue car `car` (a ReplayPlayer on its root), when a replay of another
  // car opens; without it `player` is used as it is.
  std::function<platform::SceneObject*(int car)> spawnCar;
  platform::Ref<ReplayPlayer> player;  // on the replay car, which is inactive while closed
  platform::Ref<ReplayCameras> cameras;
  platform::Ref<platform::render::Camera> replayCamera;
  platform::Ref<platform::render::Camera> mainCamera;
  platform::Ref<platform::SceneObject> controls;  // the replay controls canvas
  platform::Ref<platform::ui::Slider> scrubBar;   // 0..1 through the replay
  platform::Ref<platform::ui::Text> clockText;    // "0:12 / 0:58"
  platform::Ref<platform::ui::Text> pauseLabel;   // "PAUSE" while playing, "PLAY" while paused
  std::vector<platform::Ref<platform::SceneObject>> hiddenWhileOpen;
  // Where the bay is, for the viewpoints round it (none: route viewpoints only).
  std::function<std::optional<glm::vec3>()> bayPosition;
  // The live car's recorder, paused while the replay plays.
  std::function<DriveRecorder*()> liveRecorder;
  // After EXIT has put everything back (the main menu's replays load the menu again).
  std::function<void()> onExit;

  bool Open(Replay replay);
  void Exit();
  void TogglePause();
  void PlayNormal();
  void PlayFast();
  void ScrubTo(float share);

  bool isOpen() const { return open_; }
  std::string Clock() const;

 protected:
  void Update() override;

 private:
  void Refresh();
  void GiveLiveCarBack();

  bool open_ = false;
  int playerCar_ = -1;
  std::vector<bool> wasActive_;
  bool mainCameraWasOn_ = false;
  platform::Ref<DriveRecorder> pausedRecorder_;
  platform::Ref<platform::SceneObject> liveCar_;
};

}  // namespace replay
