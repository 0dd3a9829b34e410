#pragma once
// ui::Selectable: the base of every control the pointer can operate (Button, Slider, Scrollbar,
// Toggle, Dropdown, InputField). It holds the interactable flag and the state tints its target
// Image shows; the UI system calls the pointer handlers on the nearest Selectable above the graphic
// the pointer hit. A control that got a pointer-down always gets the matching pointer-up, even if it
// stopped being interactable meanwhile, so held buttons never stick.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"

namespace platform::ui {

struct ColorBlock {
  glm::vec4 normal{1.0f};
  glm::vec4 highlighted{0.92f, 0.92f, 0.92f, 1.0f};
  glm::vec4 pressed{0.75f, 0.75f, 0.75f, 1.0f};
  glm::vec4 disabled{0.6f, 0.6f, 0.6f, 0.5f};
  float fadeDuration = 0.08f;  // real seconds
};

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return pressCount_ > 0; }
  bool isHovered() const { return hoverCount_ > 0; }

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  // Wheel notches (y > 0 away from the user, x > 0 to the right) over it; true when it used them,
  // else they go on to the nearest control above it.
  virtual bool OnScroll(glm::vec2 /*notches*/) { return false; }
  // Whether it follows the drags of its presses itself (sliders, scroll bars, a button with drag
  // handlers). A control that does not hands a press that moves on to a control above it that claims
  // it (ClaimsDrag): it gets OnDragHandedOver then, and no click.
  virtual bool KeepsDrags() const { return false; }
  virtual bool ClaimsDrag(const PointerEvent& /*e*/) { return false; }
  // Whether a control that keeps its drags still hands this moving press on to a claimer above it
  // (a slider dragged across its own axis before it has slid, so the list it sits in scrolls).
  virtual bool MayHandOverDrag(const PointerEvent& /*e*/) const { return false; }
  // Its press went on as a claimer's. By default that is its pointer-up; a control with something to
  // undo (the value a slider's press set) does that too.
  virtual void OnDragHandedOver(const PointerEvent& e) { OnPointerUp(e); }
  // Keyboard focus (input fields).
  virtual bool wantsFocus() const { return false; }
  virtual void OnFocus() {}
  virtual void OnBlur() {}

  // Moves the target graphic's tint toward the current state's colour; called once per drawn frame.
  void UpdateTint(float unscaledDt);

 protected:
  void OnDisable() override;

 private:
  friend class UiSystem;
  int pressCount_ = 0;
  int hoverCount_ = 0;
};

}  // namespace platform::ui
