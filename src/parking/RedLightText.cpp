/*
 * Hides the red-light message object; an empty reference is skipped.
 */
#include "parking/RedLightText.h"

namespace parking {

void RedLightText::OnDisableRedLightAnim() {
  if (redLightText) redLightText->SetActive(false);
}

}  // namespace parking
