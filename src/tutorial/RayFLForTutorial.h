#pragma once
// RayFLForTutorial: the tutorial's on-screen handbrake button. It is the city's handbrake button
// (RayFLFind: the same fields, the same pressed and released states) acting on the tutorial's
// detector, RayFLTutorial on "RayFL". Depends on RayFLFind and RayFLTutorial.

#include <cstdint>

#include "parking/RayFLFind.h"

namespace tutorial {

class RayFLForTutorial : public parking::RayFLFind {
 protected:
  std::int32_t* HandbrakeToggle() override;
};

}  // namespace tutorial
