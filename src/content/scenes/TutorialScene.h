#pragma once
// The tutorial: the parking city's streets with one fixed bay (the city's place 77), no traffic, and
// a car of the scene's own standing on the bay's driveway with its engine off. Five instruction panels
// lead the player through the first parking task (start the engine, the gear lever, the gas, the
// drive, the handbrake); the finger and gas hints point at the control to use; parking pays 5000 and
// 5 rubies and the panel that says so leads back to the main menu.
// Depends on content/city, content/cars, the parking city's pieces and UI, and the tutorial behaviours.

#include <memory>

#include "content/city/CityLayout.h"

namespace platform {
class SceneStages;
}

namespace content {

// The car the tutorial is driven in: the catalogue's VW Golf GTI, small and easy to place.
inline constexpr int kTutorialCar = 14;

// Where the tutorial car stands when the scene starts: at the bay's route target, facing the bay's
// approach.
city::Pose TutorialStart(const city::City& city);

// The stages of the tutorial. The first builds the city in `slot` unless an earlier load did.
void BuildTutorial(platform::SceneStages& stages, std::shared_ptr<city::CitySlot> slot);
void BuildTutorial(platform::SceneStages& stages);

}  // namespace content
