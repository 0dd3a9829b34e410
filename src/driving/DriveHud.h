#pragma once
// DriveHud: the heads-up labels — the car's name and its gear and speed ("D  12 km/h", signed while
// backing), or a speedometer dial — and the car picker that chooses which car the scene spawns (it
// writes the saved car index and reloads the scene).

#include "driving/Speedometer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"

namespace driving {

class DriveHud : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Text> carNameText;
  platform::Ref<platform::ui::Text> speedText;
  // A needle dial that reads the car the scene spawns: its target is set once the car is there.
  platform::Ref<Speedometer> speedometer;

  // Step the saved car index through 1..26 and drive that car instead.
  void NextCar();
  void PreviousCar();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ChooseCar(int step);
  platform::Ref<platform::vehicle::CarController> car_;
  // What the speed label shows, so it is written only when that changes.
  long shownKmh_ = -1;
  bool shownBacking_ = false;
  char shownGear_ = 0;
};

}  // namespace driving
