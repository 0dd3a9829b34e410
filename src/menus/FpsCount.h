#pragma once
// FpsCount: the frame-rate counter. It counts frames and their real (unscaled) time; UpdateRate
// times a second it shows frames ÷ seconds to the nearest tenth (a tie goes to the even tenth)
// followed by " FPS", carrying the time over the refresh period into the next. activateFPS shows or
// hides its canvas.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace menus {

class FpsCount : public platform::Behaviour {
 public:
  static constexpr std::string_view kSuffix = " FPS";

  bool isActive = false;
  std::int32_t framecount = 0;
  float Deltatime = 0.0f;   // s
  float UpdateRate = 2.0f;  // refreshes per second
  double fps = 0.0;
  platform::Ref<platform::SceneObject> canvas;
  platform::Ref<platform::ui::Text> fpsText;

  void activateFPS();

  // `value` to the nearest tenth, ties to the even tenth, as the counter shows it ("59.5 FPS",
  // "60 FPS").
  static double RoundToTenth(double value);
  static std::string Label(double fps);

 protected:
  void Update() override;
};

}  // namespace menus
