/*
 * Polls the test drive every frame and mirrors its state in the panel and the label.
 */
#include "garage/TestDriveCountdown.h"

#include <cmath>

#include <fmt/format.h>

namespace garage {

std::string TestDriveCountdown::Label(double secondsLeft) {
  // The small subtraction stops clock rounding from adding a second: 102.0000001 gives 102, shown
  // as 1:42, and 101.2 also rounds up to 102.
  const int whole = secondsLeft > 0.0 ? static_cast<int>(std::ceil(secondsLeft - 1e-6)) : 0;
  return fmt::format("TEST DRIVE {}:{:02}", whole / 60, whole % 60);
}

void TestDriveCountdown::LateUpdate() {
  const bool running = testDrive && testDrive->running();
  if (panel && panel->activeSelf() != running) panel->SetActive(running);
  if (!running || !label) return;
  const double left = testDrive->secondsLeft();
  label->text = Label(left);
  label->color = left <= kWarningSeconds ? warningColor : normalColor;
}

}  // namespace garage
