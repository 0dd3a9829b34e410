#pragma once
// ui::InputField: editable single-line text. A press focuses it; typed UTF-8 text is inserted at the
// end (the caret), backspace removes one code point, Enter or a press elsewhere ends the edit.
// characterLimit counts code points (0 = none). validateCharacter, when set, sees every character
// that would enter the text, typed or set: it returns the character to put in (the same one, or
// another such as its capital) or 0 to leave it out. The shown text goes to textComponent; the
// placeholder shows while the text is empty.

#include <functional>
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
  std::function<char32_t(char32_t)> validateCharacter;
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
  // `cp` as the text takes it, or 0 when it does not.
  char32_t Accept(char32_t cp) const;
  std::string text_;
  bool focused_ = false;
};

}  // namespace platform::ui
