#include "menus/FpsCount.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Time.h"

namespace menus {

double FpsCount::RoundToTenth(double value) {
  // nearbyint rounds in the current mode: to nearest, ties to even, unless someone changed it.
  return std::nearbyint(value * 10.0) / 10.0;
}

std::string FpsCount::Label(double value) { return fmt::format("{}{}", value, kSuffix); }

void FpsCount::Update() {
  ++framecount;
  Deltatime += time().unscaledDeltaTime();
  if (UpdateRate <= 0.0f) return;
  const float period = 1.0f / UpdateRate;
  if (Deltatime <= period) return;
  fps = RoundToTenth(static_cast<double>(framecount) / static_cast<double>(Deltatime));
  if (fpsText) fpsText->text = Label(fps);
  framecount = 0;
  Deltatime -= period;
}

void FpsCount::activateFPS() {
  if (!canvas) return;
  isActive = !canvas->activeSelf();
  canvas->SetActive(isActive);
}

}  // namespace menus
