/*
 * Makes an ordinary input field into a plate field by giving it a length limit and a per-character
 * filter that also turns small letters into capitals.
 */
#include "content/ui/PlateWidgets.h"

namespace content::ui {

char32_t PlateCharacter(char32_t cp) {
  if ((cp >= U'A' && cp <= U'Z') || (cp >= U'0' && cp <= U'9') || cp == U' ' || cp == U'-') return cp;
  // Shifts within ASCII, so 'x' becomes 'X'; accented letters fall through to 0.
  if (cp >= U'a' && cp <= U'z') return cp - U'a' + U'A';
  return 0;
}

InputField& MakePlateInput(SceneObject& parent, const PlateInputDef& def) {
  InputField& field = MakeInputField(parent, {.name = def.name,
                                              .rect = def.rect,
                                              .placeholder = def.placeholder,
                                              .characterLimit = kPlateCharacterLimit,
                                              .fontSize = def.fontSize,
                                              .onValueChanged = def.onValueChanged,
                                              .onEndEdit = def.onEndEdit});
  // Set before the starting text, so that the filter is already in place when the text arrives.
  field.validateCharacter = PlateCharacter;
  field.SetTextWithoutNotify(def.text);
  return field;
}

}  // namespace content::ui
