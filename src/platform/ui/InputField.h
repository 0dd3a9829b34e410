#pragma once
// ui::InputField: editable single-line text. A press focuses it; typed UTF-8 text is inserted at the
// end (the caret), backspace removes one code point, Enter or a press elsewhere ends the edit.
// characterLimit counts code points (0 = none). The shown text goes to textComponent; the
// placeholder shows while the text is empty.

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform::ui {

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  int characterLimit = 0;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }

  // Typing as delivered by the UI system while focused.
  void Type(std::string_view utf8);
  void Backspace(int count);
  void Submit();

  bool wantsFocus() const override { return IsInteractable(); }
  void OnFocus() override { focused_ = true; }
  void OnBlur() override;

 protected:
  void Awake() override { UpdateVisuals(); }

 private:
  void UpdateVisuals();
  std::string text_;
  bool focused_ = false;
};

}  // namespace platform::ui
