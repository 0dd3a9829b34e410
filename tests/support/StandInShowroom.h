#pragma once
// Stands in for the showroom in the shop's tests: it holds the shown index, counts the times it was
// asked to show its car, and brings an index stepped past either end back into 1..26 at its next
// frame.

#include <algorithm>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "state/CarCatalogue.h"

namespace testsupport {

class StandInShowroom : public platform::Behaviour {
 public:
  std::int32_t carSelected = 1;
  int shows = 0;
  void Show() { ++shows; }

 protected:
  void Update() override { carSelected = std::clamp(carSelected, 1, state::kCarCount); }
};

}  // namespace testsupport
