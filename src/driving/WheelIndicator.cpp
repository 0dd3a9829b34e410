// WheelIndicator: finding the wheel marker, and the view following the detector's four flags.

#include "driving/WheelIndicator.h"

#include "platform/core/TimedSequence.h"
#include "state/ContentNames.h"

namespace driving {

void WheelIndicator::Start() {
  // Applies the hidden state at once, before any marker is known.
  Show(std::nullopt);
  // Set before the wait starts, so Update does not queue a second look-up beside this one.
  looking_ = true;
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] { FindCar(); }));
}

void WheelIndicator::FindCar() {
  // Cleared even when the search fails, which lets Update schedule the next one.
  looking_ = false;
  if (platform::SceneObject* marker = Find(state::kRayFLName)) {
    rayFL_ = *marker;
    // Re-arms the message, so losing this marker later is logged again, once.
    warnedNoCar_ = false;
    return;
  }
  if (!warnedNoCar_) LogInfo("WheelIndicator: no wheel marker 'RayFL' yet; looking again every second");
  warnedNoCar_ = true;
}

void WheelIndicator::Update() {
  if (!rayFL_ && !looking_) {
    // The car is gone or not there yet.
    looking_ = true;
    StartSequence(platform::TimedSequence().WaitSeconds(kLookAgainSeconds).Then([this] { FindCar(); }));
  }
  Show(rayFL_ && readDetector ? readDetector(*rayFL_) : std::nullopt);
}

void WheelIndicator::Show(const std::optional<Reading>& reading) {
  const bool shownNow = reading.has_value() && reading->detecting;
  // While hidden, the detector's flags are replaced by all false, so no wheel or mark stays lit.
  const std::array<bool, kWheelCount> litNow = shownNow ? reading->in : std::array<bool, kWheelCount>{};
  // Hidden and unlit are also the fields' initial values; without applied_ the call from Start
  // would return here and leave the view as authored.
  if (applied_ && shownNow == shown_ && litNow == lit_) return;
  applied_ = true;
  shown_ = shownNow;
  lit_ = litNow;
  if (view) view->SetActive(shown_);
  bool all = true;
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    if (wheels[i]) wheels[i]->color = lit_[i] ? litColor : unlitColor;
    if (checkMarks[i] && checkMarks[i]->activeSelf() != lit_[i]) checkMarks[i]->SetActive(lit_[i]);
    // One wheel outside is enough to clear it: in, in, out, in gives false.
    all = all && lit_[i];
  }
  if (body) body->color = all ? bodyAllInColor : bodyColor;
  if (allInMark && allInMark->activeSelf() != all) allInMark->SetActive(all);
}

}  // namespace driving
