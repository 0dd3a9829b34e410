// InputField editing: UTF-8 insertion through the character check with a code-point limit,
// code-point backspace.
#include "platform/ui/InputField.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {

// Edits a text held as UTF-8 and mirrors it into the shown label. Type and Backspace work on a
// copy and pass it to SetText, which stores it through SetTextWithoutNotify and raises
// onValueChanged only if the result differs. Submit ends the edit, and losing focus leads there
// too.
char32_t InputField::Accept(char32_t cp) const {
  if (cp < 0x20 || cp == 0x7F) return 0;  // control characters are not text
  return validateCharacter ? validateCharacter(cp) : cp;
}

void InputField::SetTextWithoutNotify(std::string text) {
  if (validateCharacter) {
    std::string kept;
    for (std::size_t pos = 0; pos < text.size();)
      if (const char32_t cp = Accept(Utf8::Next(text, pos)); cp != 0) Utf8::Append(kept, cp);
    text = std::move(kept);
  }
  // Cuts between code points: a limit of 3 on four two-byte characters keeps 6 bytes.
  if (characterLimit > 0 && Utf8::CountCodePoints(text) > static_cast<std::size_t>(characterLimit))
    text.erase(Utf8::OffsetOf(text, static_cast<std::size_t>(characterLimit)));
  text_ = std::move(text);
  UpdateVisuals();
}

void InputField::SetText(std::string text) {
  const std::string before = text_;
  SetTextWithoutNotify(std::move(text));
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Type(std::string_view utf8) {
  if (utf8.empty() || !IsInteractable()) return;
  std::string next = text_;
  std::size_t count = Utf8::CountCodePoints(next);
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = Accept(Utf8::Next(utf8, pos));
    if (cp == 0) continue;
    // Refused characters were skipped above and use up no room.
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    Utf8::Append(next, cp);
    ++count;
  }
  // The text is checked again on the way in, so validateCharacter must return its own results
  // unchanged.
  SetText(std::move(next));
}

void InputField::Backspace(int count) {
  if (!IsInteractable()) return;
  std::string next = text_;
  for (int i = 0; i < count && Utf8::PopBack(next); ++i) {}
  SetText(std::move(next));
}

void InputField::Submit() {
  if (!focused_) return;
  // Cleared before the event, so a blur caused by a handler does not submit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnBlur() {
  if (focused_) Submit();
}

void InputField::UpdateVisuals() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Text* p = placeholder.get()) p->object().SetActive(text_.empty());
}

}  // namespace platform::ui
