#pragma once
// The garage's customisation screen, as an editor would author it: the title, BACK, both balances,
// the tab row (COLOR, RIMS, CALIPERS, PLATE) over the panel it opens at the bottom, so the car stays
// in view, the steps through the cars, the plate editor and the not-enough-rubies notice. It creates
// the CustomizeButtonManager that switches between the car-selection screen and this one and binds
// every panel switch to it; the paint, rim and plate controls are returned unbound, for the
// controllers that preview, sell and store those items. The swatch or rim pressed last wears a gold
// halo (it is the one BUY buys), and an item whose price label is hidden shows a tick instead.

#include <array>

#include "customize/CustomizeButtonManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "state/Families.h"

namespace platform {
class Scene;
}

namespace content {

// The clip on the notice: pops it in, holds it, fades it out.
inline constexpr const char* kNotEnoughRubiesClip = "YouDontHaveEnoughRubiesAnim";

struct CustomizationUi {
  platform::Ref<customize::CustomizeButtonManager> manager;  // on "CustomizeButtonManager"
  platform::Ref<platform::SceneObject> screen;               // "CarCustomizationUI", hidden at start

  // The panels, in the order of the tabs; each hidden until its tab is pressed.
  platform::Ref<platform::SceneObject> colorBackground;
  platform::Ref<platform::SceneObject> rimBackground;
  platform::Ref<platform::SceneObject> brakeCaliperBackground;
  platform::Ref<platform::SceneObject> licensePlateBackground;
  platform::Ref<platform::SceneObject> licensePlateUIMenu;  // the plate editor
  std::array<platform::Ref<platform::ui::Button>, 4> tabs;  // "ColorTab", "RimsTab", "CalipersTab", "PlateTab"
  platform::Ref<platform::ui::Button> back;                 // "CustomizeBackButton"
  platform::Ref<platform::ui::Button> previous;             // "CustomizePreviousCarButton", bound to nothing
  platform::Ref<platform::ui::Button> next;                 // "CustomizeNextCarButton", bound to nothing

  // Colour number c's swatch ("Blue" ... "Gray") and its price label ("blueCarPriceText" ...).
  std::array<platform::Ref<platform::ui::Button>, state::kColourCount> colorButtons;
  std::array<platform::Ref<platform::SceneObject>, state::kColourCount> colorPriceLabels;
  // Rim set n's button ("RimSet1Button" ...) and price label ("wheelSet1PriceText" ...) at n - 1.
  std::array<platform::Ref<platform::ui::Button>, state::kRimSetCount> rimButtons;
  std::array<platform::Ref<platform::SceneObject>, state::kRimSetCount> rimPriceLabels;
  platform::Ref<platform::ui::Button> buyButton;     // "BuyButton", in the colour panel
  platform::Ref<platform::ui::Button> buyRimButton;  // "BuyRimButton", in the rim panel

  // The balances at the top right, "n0" ("MoneyText", "RubiesText").
  platform::Ref<platform::ui::Text> moneyText;
  platform::Ref<platform::ui::Text> rubiesText;

  platform::Ref<platform::ui::Text> plateText;                        // the plate drawn in the plate panel
  platform::Ref<platform::ui::Button> changeLicensePlateButton;       // opens the editor
  platform::Ref<platform::ui::InputField> plateInput;                 // "LicensePlateInputField"
  platform::Ref<platform::ui::Text> plateInputText;                   // the text shown inside the input
  platform::Ref<platform::ui::Button> applyLicensePlateButton;        // "ApplyLicensePlateButton", unbound
  platform::Ref<platform::ui::Button> licensePlateExitButton;         // closes the editor
  platform::Ref<platform::ui::Text> plateRubiesText;                  // the editor's balance, plain digits
  platform::Ref<platform::SceneObject> notEnoughRubies;               // "YouDontHaveEnoughRubies"
  platform::Ref<platform::anim::Animation> notEnoughRubiesAnimation;  // holds kNotEnoughRubiesClip
};

// Builds the screen into `canvas`, hidden, with the manager switching between it and
// `carSelectorUI`. The labels follow the store: the balances, the editor's balance and the plate
// show what is saved, whichever controller changed it.
CustomizationUi BuildCustomizationUi(platform::Scene& scene, platform::SceneObject& canvas,
                                     platform::SceneObject& carSelectorUI);

}  // namespace content
