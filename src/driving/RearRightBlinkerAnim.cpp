#include "driving/RearRightBlinkerAnim.h"

#include "state/ContentNames.h"

namespace driving {

void RearRightBlinkerAnim::RearRightBlinkerStart() {
  // A missing clip is logged by the animation and plays nothing.
  if (rearRightBlinker) rearRightBlinker->Play(state::kRightRearBlinkerClip);
}

}  // namespace driving
