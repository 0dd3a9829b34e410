#pragma once
// ui::Dropdown: picks one of its options. A click opens a list of the options below it on top of
// its canvas (with a transparent blocker behind that closes it); picking an option sets `value`,
// updates the caption and closes the list. How the list looks is the screen's: `buildList` makes it.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform::ui {

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  Ref<Text> captionText;
  float itemHeight = 90.0f;  // layout units
  float fontSize = 40.0f;
  Event<int> onValueChanged;

  // The open list: a blocker over the whole root canvas that closes it, and the list of options,
  // whose items call SetValue and Hide.
  struct OpenList {
    Ref<SceneObject> blocker;
    Ref<SceneObject> list;
  };
  // Makes the list under `root` (the root canvas), its top-left corner at `topLeft` in the canvas's
  // layout units, `width` wide. Without it the drop-down does not open.
  std::function<OpenList(Dropdown& dropdown, SceneObject& root, glm::vec2 topLeft, float width)> buildList;

  int value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void RefreshShownValue();

  bool isExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();

  void OnPointerClick(const PointerEvent& e) override;

 protected:
  void Awake() override { RefreshShownValue(); }
  void OnDisable() override;

 private:
  int value_ = 0;
  Ref<SceneObject> list_;
  Ref<SceneObject> blocker_;
};

}  // namespace platform::ui
