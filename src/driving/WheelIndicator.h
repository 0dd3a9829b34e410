#pragma once
// WheelIndicator: the HUD's small top view of the car whose four wheels light up, each as it comes to
// stand inside the bay: the parking detector's four wheel flags made visible, so the player sees
// which wheel is still out. The view shows while the detector runs (the car is in the bay's volume)
// and hides otherwise, when its flags say nothing about where the wheels stand.
// A short wait after it starts it finds the car's front-left wheel marker "RayFL", as every look-up
// of the car does, and looks again once a second while there is none. The detector itself belongs
// to the parking game, which sits above this folder: the scene plugs in `readDetector`.
// Depends on core and ui (Image).

#include <array>
#include <functional>
#include <optional>

#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace driving {

class WheelIndicator : public platform::Behaviour {
 public:
  static constexpr double kFindCarDelaySeconds = 0.2;
  static constexpr double kLookAgainSeconds = 1.0;
  // Wheel order of `wheels` and of a reading.
  enum Wheel { kFrontLeft, kFrontRight, kRearLeft, kRearRight, kWheelCount };

  // What the detector says: whether it runs, and per wheel whether it stands in the bay.
  struct Reading {
    bool detecting = false;
    std::array<bool, kWheelCount> in{};
  };
  // Reads the detector on the marker; empty or returning nothing: the view stays hidden.
  std::function<std::optional<Reading>(platform::SceneObject& rayFL)> readDetector;

  // --- Set when the HUD is authored ---------------------------------------------------------
  // The part shown while the detector runs: a child of this object, so the behaviour keeps running.
  platform::Ref<platform::SceneObject> view;
  std::array<platform::Ref<platform::ui::Image>, kWheelCount> wheels;
  platform::Ref<platform::ui::Image> body;  // optional: tinted when all four are in
  glm::vec4 litColor{0.20f, 0.85f, 0.36f, 1.0f};
  glm::vec4 unlitColor{0.42f, 0.45f, 0.50f, 0.85f};
  glm::vec4 bodyColor{0.86f, 0.89f, 0.93f, 1.0f};
  glm::vec4 bodyAllInColor{0.72f, 1.0f, 0.78f, 1.0f};
  // Optional cues that need no colour: a mark on each tyre standing in the bay, and one shown while
  // all four are.
  std::array<platform::Ref<platform::SceneObject>, kWheelCount> checkMarks;
  platform::Ref<platform::SceneObject> allInMark;

  // --- Read by the game and the tests -------------------------------------------------------
  // What the view shows now (all false while it is hidden).
  bool shown() const { return shown_; }
  bool lit(int wheel) const { return wheel >= 0 && wheel < kWheelCount && lit_[static_cast<std::size_t>(wheel)]; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void FindCar();
  void Show(const std::optional<Reading>& reading);

  platform::Ref<platform::SceneObject> rayFL_;
  bool looking_ = false;  // a look-up is due (its wait runs)
  bool warnedNoCar_ = false;
  bool shown_ = false;
  std::array<bool, kWheelCount> lit_{};
  bool applied_ = false;  // the view's state has been applied once
};

}  // namespace driving
