#pragma once
// The on-screen steering wheel and pedals as controls of their own. Each follows the pointer that
// pressed it and nothing else, so a thumb on the wheel and another on a pedal never disturb each
// other: the wheel turns only with the pointer that took it, and lets go (and springs back) when that
// pointer is released whatever the other fingers do. A pedal is held while a pointer that pressed it
// stays down. Hiding a control lets go of everything. Depends on core and ui.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/PointerEvent.h"
#include "platform/ui/Selectable.h"

namespace driving {

class SteeringWheelControl : public platform::ui::Selectable {
 public:
  // Degrees the wheel turns each way for full lock.
  float maxDegrees = 180.0f;
  // How fast a released wheel returns to straight, degrees per real second (the owner passes real
  // time, so the wheel springs back on a paused clock too).
  float returnDegreesPerSecond = 720.0f;
  // Near the centre a finger's angle jumps about: inside this share of the wheel's radius the
  // wheel holds still.
  float deadCentreShare = 0.15f;

  // Positive clockwise (steering right), within ±maxDegrees.
  float degrees() const { return degrees_; }
  // −1..1, positive right.
  float steering() const;
  bool held() const { return pointer_.has_value(); }
  // The pointer turning it, while one does.
  std::optional<int> pointer() const { return pointer_; }

  // A released wheel moves `seconds` worth back towards straight; a held one stays where it is.
  void ReturnTowardsCentre(float seconds);
  // Lets go of the pointer and stands straight at once.
  void LetGo();

  void OnPointerDown(const platform::ui::PointerEvent& e) override;
  void OnDrag(const platform::ui::PointerEvent& e) override;
  void OnPointerUp(const platform::ui::PointerEvent& e) override;

 protected:
  void OnDisable() override;

 private:
  // The angle of a screen point round the wheel's centre (degrees, 0 up, clockwise), or none near
  // the centre.
  std::optional<float> AngleAt(glm::vec2 screenPoint) const;

  float degrees_ = 0.0f;
  std::optional<int> pointer_;
  std::optional<float> lastAngle_;
};

class PedalControl : public platform::ui::Selectable {
 public:
  // 1 while held and interactable, else 0.
  float value() const { return held() && IsInteractable() ? 1.0f : 0.0f; }
  bool held() const { return !pointers_.empty(); }
  // The pointers holding it, in the order they pressed.
  const std::vector<int>& pointers() const { return pointers_; }

  void OnPointerDown(const platform::ui::PointerEvent& e) override;
  void OnPointerUp(const platform::ui::PointerEvent& e) override;

 protected:
  void OnDisable() override;

 private:
  std::vector<int> pointers_;
};

}  // namespace driving
