// ControlShortcuts: which key presses which button, and when a button can be pressed at all.

#include "driving/ControlShortcuts.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace driving {

bool ControlShortcuts::CanPress(const platform::ui::Selectable& button) const {
  if (!button.IsInteractable() || !button.object().activeInHierarchy()) return false;
  const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(engine());
  // With no UI system there is nothing to cast against, so being shown and interactable is enough.
  if (ui == nullptr) return true;
  // A panel over the button takes the finger first; the key must not reach under it either.
  const glm::vec2 centre = platform::ui::RectTransform::ScreenRectOf(button.object()).center();
  // The ray may hit a child of the button, such as its label, so the walk climbs the parents until
  // it meets the button. A hit in another tree runs out at its root and counts as covered.
  for (const platform::SceneObject* hit = ui->Raycast(centre); hit != nullptr;) {
    if (hit == &button.object()) return true;
    const platform::Transform* parent = hit->transform().parent();
    hit = parent != nullptr ? &parent->object() : nullptr;
  }
  return false;
}

bool ControlShortcuts::Press(const platform::Ref<platform::ui::Button>& button) const {
  if (!button || !CanPress(*button)) return false;
  button->onClick.Invoke();
  return true;
}

bool ControlShortcuts::MoveLever(int steps) const {
  if (!gearLever || !CanPress(*gearLever)) return false;
  // Fewer than two steps would divide by zero below, so such a lever counts as having three
  // positions: 0, 0.5 and 1.
  const int positions = gearLever->numberOfSteps >= 2 ? gearLever->numberOfSteps : 3;
  const float step = 1.0f / static_cast<float>(positions - 1);
  // With three positions, one step up from 0.5 gives 1, and a further one is clamped there yet
  // still returns true.
  gearLever->SetValue(gearLever->Snap(std::clamp(gearLever->value() + static_cast<float>(steps) * step, 0.0f, 1.0f)));
  return true;
}

void ControlShortcuts::Update() {
  const auto* input = platform::input::InputSystem::Of(engine());
  if (input == nullptr) return;
  using platform::input::Action;
  using platform::input::Key;
  if (input->ActionPressed(Action::Handbrake)) Press(handbrakeButton);
  if (input->ActionPressed(Action::Reset)) Press(resetButton);
  if (input->ActionPressed(Action::Camera)) Press(cameraButton);
  if (input->ActionPressed(Action::Headlights)) Press(headlightsButton);
  if (input->ActionPressed(Action::BlinkLeft)) Press(leftBlinkerButton);
  if (input->ActionPressed(Action::BlinkRight)) Press(rightBlinkerButton);
  if (input->ActionPressed(Action::GearUp)) MoveLever(1);
  if (input->ActionPressed(Action::GearDown)) MoveLever(-1);
  // Continue is tried first and pause only if that fails, so one key press cannot resume and pause
  // again.
  if (input->ActionPressed(Action::Pause) && !Press(pauseContinueButton)) Press(pauseButton);
  // Stops at the first button pressed, as its click may bring up another panel whose button this
  // same Enter must not press.
  if (input->GetKeyDown(Key::Enter) || input->GetKeyDown(Key::KeypadEnter))
    for (const auto& button : enterButtons)
      if (Press(button)) break;
}

}  // namespace driving
