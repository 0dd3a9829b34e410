/*
 * Lets only the player's car through by its tag, then starts the crossing; without a controller,
 * TrainLightsOn just logs a warning.
 */
#include "parking/TrainSensor.h"

#include "parking/TrainLights.h"
#include "platform/physics/Collider.h"
#include "state/ContentNames.h"

namespace parking {

void TrainSensor::OnTriggerEnter(platform::Collider& other) {
  if (!other.object().CompareTag(state::kPlayerCarTag)) return;
  if (TrainLights* lights = TrainLightsOn(trainController, *this, "TrainSensor")) lights->PlayTrainLightsAnimations();
}

}  // namespace parking
