#pragma once
// ShowMeManager: "Park it for me". SHOW ME hands the wheel to the game's own driver (autodrive's
// PathDriver), which plans a way from where the car stands to the current bay and drives it, minding
// traffic and lights, while a "SHOWING YOU HOW" banner with a STOP control is shown. STOP, or any
// steering or pedal input of the player, gives the wheel back at once. In the bay the driver holds the
// car still and the player is asked to "Pull the handbrake": the park then completes and pays as any
// other. While the driver drives, hits are not counted. Outside the tutorial a show costs one ruby,
// spent when it starts; the SHOW ME button is greyed, saying "needs 1 ruby", while the player has
// none. Depends on core, ui (Button), vehicle (CarController), input, the state's balances,
// autodrive and the parking managers.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "autodrive/PathDriver.h"
#include "autodrive/Routes.h"
#include "parking/ParkingManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace parking {

class ShowMeManager : public platform::Behaviour {
 public:
  enum class Phase { Off, Driving, Parked };
  static constexpr std::int32_t kRubyCost = 1;

  // The city the driver plans in.
  std::shared_ptr<const autodrive::RouteMap> routeMap;
  // The bay's place: the parking manager's current draw, or `fixedPlace` when there is no manager.
  platform::Ref<ParkingManager> parkingManager;
  std::int32_t fixedPlace = 0;
  // The tutorial shows for nothing.
  bool free = false;
  float cruiseKmh = 30.0f;
  // A drive that has not reached the bay this long after the time its way takes at half the cruise
  // speed gives the wheel back.
  float giveUpSeconds = 300.0f;

  platform::Ref<platform::SceneObject> player;           // the car, found by its tag
  platform::Ref<platform::SceneObject> banner;           // "SHOWING YOU HOW" with STOP
  platform::Ref<platform::SceneObject> handbrakePrompt;  // "Pull the handbrake"
  platform::Ref<platform::ui::Button> showMeButton;      // greyed while the player cannot pay
  platform::Ref<platform::SceneObject> needsRubyLabel;   // "needs 1 ruby", shown while greyed
  // Refreshes the balances shown after the ruby is spent.
  std::function<void()> onRubySpent;

  // Plans the way to the bay and hands the wheel to the driver; pays the ruby when it starts. Does
  // nothing (and says why in the log) when it cannot start.
  void ShowMe();
  // Gives the wheel back at once.
  void Stop();

  Phase phase() const { return phase_; }
  bool CanStart() const;
  // The driver at the wheel while a show runs (nullptr otherwise).
  const autodrive::PathDriver* driver() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool PlayerTouchedControls() const;
  bool HandbrakeOn() const;
  void SetExcused(bool excused);
  void Show(platform::Ref<platform::SceneObject>& object, bool shown);
  int Place() const;
  // The next part of the drive: out of a bay it stands in, a turn in the road while the way starts
  // behind the car, then the way.
  void DriveOn();
  // On the way to the bay, along `way` (the give-up time counts its length).
  void FollowTheWay(std::vector<glm::vec2> way);

  Phase phase_ = Phase::Off;
  platform::Ref<autodrive::PathDriver> driver_;
  float drivingSeconds_ = 0.0f;
  // 1: turning forward on full lock; 2: backing on the other lock; 5: forward again into the other
  // lane; 3: on the way; 4: backing off; 6: moving on to room for the turn; 7: backing out of a bay
  int turnStep_ = 0;
  float turnFromHeading_ = 0.0f;
  int turnsMade_ = 0;       // turns in the road this show
  int leftBay_ = 0;         // the place whose bay the show began in and backed out of
  float wayMetres_ = 0.0f;  // the longest way to the bay planned this show
  int replans_ = 0;         // fresh ways planned this show after being held
};

}  // namespace parking
