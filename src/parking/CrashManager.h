#pragma once
// CrashManager: on the player's car root. Counts hits (new contacts with colliders tagged "Obstacle"
// or "Player", at most one per second), shows the count as "n/3" on "CrashText" and at the third hit
// ends the run: the game-over panel shows and the driving controls hide. Play again clears the count
// and asks for a new bay. Depends on core, physics (Collision), anim, ui (Text) and ParkingManager.

#include <cstdint>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace parking {

class CrashManager : public platform::Behaviour {
 public:
  static constexpr std::int32_t kHitsToGameOver = 3;
  static constexpr double kHitCooldownSeconds = 1.0;

  std::int32_t crashInt = 0;  // counted hits in the current task, 0..3
  platform::Ref<platform::ui::Text> crashText;
  platform::Ref<platform::SceneObject> crashTextObj;
  platform::Ref<platform::anim::Animation> crashTextAnimObj;
  platform::Ref<platform::SceneObject> parkingObj;
  platform::Ref<platform::SceneObject> drivingControlsCanvas;
  platform::Ref<platform::SceneObject> gameOverUI;
  platform::Ref<platform::SceneObject> objectHolder;
  bool collided = false;  // a hit was counted less than a second ago
  // Every hit counted since the car was built (obstacles and red lights), never cleared: what the
  // hit's feedback (rumble, sound) watches.
  std::uint32_t hitsCounted = 0;
  // While the game's own driver has the wheel (SHOW ME) a hit, or a red light, is logged and not counted.
  bool hitsExcused = false;

  // At three hits: count back to 0, game-over panel shown, controls hidden.
  void CrashCheck();
  void PlayAgainGameOver();
  // Writes the current count to the label (the caller has set crashInt).
  void ResetCrashTextForRayScript();

  // The label text for a count: "2/3".
  static std::string CounterText(std::int32_t count);

 protected:
  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

 private:
  void WriteLabel();
};

}  // namespace parking
