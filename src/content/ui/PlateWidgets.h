#pragma once
// The licence-plate input of the customisation screen: an input field that takes what a real plate
// can carry — letters, digits, spaces and hyphens, at most kPlateCharacterLimit of them — and writes
// letters as capitals, the way a plate is stamped. Its text display is the child "Text".

#include <functional>
#include <string>

#include "content/ui/Widgets.h"

namespace content::ui {

inline constexpr int kPlateCharacterLimit = 10;

// The character a plate takes for `cp`: capitals and digits as they are, small letters as capitals,
// a space or a hyphen; 0 for anything else.
char32_t PlateCharacter(char32_t cp);

struct PlateInputDef {
  std::string name = "LicensePlateInputField";
  RectDef rect{.size = {560, 110}};
  std::string text{};  // the plate shown when the field is made, filtered like typing
  std::string placeholder = "LX2740";
  float fontSize = 54.0f;
  std::function<void(const std::string&)> onValueChanged{};
  std::function<void(const std::string&)> onEndEdit{};
};

// The field with the plate's filter and cap; its text display is `textComponent`.
InputField& MakePlateInput(SceneObject& parent, const PlateInputDef& def);

}  // namespace content::ui
