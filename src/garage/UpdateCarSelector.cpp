/*
 * Moves the showroom off cars the player does not own. Each skip changes the index by one, shows
 * that car through OnClickInvoke and calls itself until an owned car is reached. Both do nothing
 * when the showroom is missing or the index is outside the range.
 */
#include "garage/UpdateCarSelector.h"

#include "garage/CarSelector.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace garage {

void UpdateCarSelector::Start() {
  UpdateCarSelectorInteger();
  for (int i = 1; i <= state::kCarCount; ++i)
    sold[static_cast<std::size_t>(i - 1)] = prefs().GetInt(state::CarSoldKey(i));
  if (!carSelector || carSelector->GetComponent<CarSelector>() == nullptr)
    log().Error("garage", "the garage steps past no car: it has no showroom");
}

void UpdateCarSelector::UpdateCarSelectorInteger() { carSelected = prefs().GetInt(state::keys::carSelected); }

// Both skips recurse at most once per car passed over (26 deep), as the stepping is worded.
void UpdateCarSelector::SkipRight() {
  CarSelector* showroom = carSelector ? carSelector->GetComponent<CarSelector>() : nullptr;
  if (showroom == nullptr) return;
  // Once the inner call returns, the index rests on an owned car, so the rest of this loop matches
  // nothing.
  for (int n = 2; n <= state::kCarCount - 1; ++n) {
    if (showroom->carSelected == n && !Owned(n)) {
      showroom->carSelected = n + 1;
      showroom->OnClickInvoke();
      SkipRight();
    }
  }
  // No owned car lies to the right, so the search turns back. With only cars 1 and 3 owned, a step
  // from 3 to 4 runs on to 26 and returns to 3.
  if (showroom->carSelected == state::kCarCount && !Owned(state::kCarCount)) {
    showroom->OnClickInvoke();
    SkipLeft();
  }
}

void UpdateCarSelector::SkipLeft() {
  CarSelector* showroom = carSelector ? carSelector->GetComponent<CarSelector>() : nullptr;
  if (showroom == nullptr) return;
  // Starts at 2 because car 1 counts as owned, which is also what ends the search.
  for (int n = 2; n <= state::kCarCount; ++n) {
    if (showroom->carSelected == n && !Owned(n)) {
      showroom->carSelected = n - 1;
      showroom->OnClickInvoke();
      SkipLeft();
    }
  }
}

}  // namespace garage
