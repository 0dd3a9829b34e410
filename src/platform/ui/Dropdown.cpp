// Dropdown: the option list it opens over its canvas.
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

// Keeps the chosen index inside the options and opens or closes the list that offers them.
// SetValue goes through here and adds the event, and both refresh the caption. Show hands the root
// canvas and a position to buildList and keeps the two handles it returns, which Hide destroys.
void Dropdown::SetValueWithoutNotify(int v) {
  value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  // Compared after clamping: with 3 options and value 2, setting 7 lands on 2 again and raises no
  // event.
  const int before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

// Nothing here watches `options`, so call this after editing them; an index outside them blanks
// the caption.
void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get())
    caption->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_] : std::string();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  if (isExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  if (isExpanded() || options.empty()) return;
  // The list goes last under the root canvas so it draws (and catches presses) above everything.
  SceneObject* root = &object();
  for (Transform* t = &transform(); t != nullptr; t = t->parent())
    if (auto* c = t->object().GetComponent<Canvas>(); c != nullptr && c->isRootCanvas()) root = &t->object();
  const UiLayout rootLayout = RectTransform::Resolve(*root, glm::vec2(engine().screenSize()), engine().safeArea());
  const UiRect mine = RectTransform::ScreenRectOf(object());
  // The list's top-left is the control's bottom-left in root units: a bottom edge at 600 px under
  // scale 2 becomes 300.
  const glm::vec2 topLeft = (glm::vec2(mine.min.x, mine.max().y) - rootLayout.rect.min) / rootLayout.scale;
  const float width = mine.size.x / rootLayout.scale.x;

  if (!buildList) return;
  const OpenList opened = buildList(*this, *root, topLeft, width);
  blocker_ = opened.blocker;
  list_ = opened.list;
}

void Dropdown::Hide() {
  if (SceneObject* list = list_.get()) scene().Destroy(*list);
  if (SceneObject* blocker = blocker_.get()) scene().Destroy(*blocker);
  list_.Reset();
  blocker_.Reset();
}

// The list hangs under the root canvas, so disabling this control would not take it along.
void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

}  // namespace platform::ui
