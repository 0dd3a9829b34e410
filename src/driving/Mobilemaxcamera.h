#pragma once
// Mobilemaxcamera: the viewer camera circling a car (see TouchOrbitCamera for the turn). Two fingers
// pinch its distance: pinching in moves it away, spreading brings it closer, in proportion to the
// distance it has, always within [minDistance, maxDistance]; it stays `currentDistance` from the
// target, looking at it. Depends on TouchOrbitCamera.

#include "driving/TouchOrbitCamera.h"

namespace driving {

class Mobilemaxcamera : public TouchOrbitCamera {
 protected:
  void BeforeTurn() override;
  void AfterTurn() override;
};

}  // namespace driving
