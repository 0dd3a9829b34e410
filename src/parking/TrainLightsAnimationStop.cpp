/*
 * Passes the animation event on to the crossing controller; without one, TrainLightsOn logs a
 * warning and nothing stops.
 */
#include "parking/TrainLightsAnimationStop.h"

#include "parking/TrainLights.h"

namespace parking {

void TrainLightsAnimationStop::TriggerEvent() {
  if (TrainLights* lights = TrainLightsOn(trainController, *this, "TrainLightsAnimationStop"))
    lights->TrainLightsAnimationsStop();
}

}  // namespace parking
