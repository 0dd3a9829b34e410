/*
 * Holds a two-way choice in sliderPedalsSelected and applies it along one path, shared by the
 * start and both arrows. The number is clamped to 1..2, then both numbered methods run, and the
 * one whose number matches shows its label and saves the choice.
 */
#include "menus/SliderPedalsChanger.h"

#include "menus/SettingsLabels.h"
#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace menus {

void SliderPedalsChanger::Start() {
  // The saved number may be out of range; 0, for example, is clamped to 1, applied as ON and saved
  // back as 1.
  sliderPedalsSelected = prefs().GetInt(state::keys::sliderPedalsSelected);
  SliderPedalsInvoke();
}

void SliderPedalsChanger::UpdateSliderPedalsLimit() {
  sliderPedalsSelected = ClampChoice(sliderPedalsSelected, kChoices);
}

void SliderPedalsChanger::SliderPedalsInvoke() {
  UpdateSliderPedalsLimit();
  SliderPedalsSelected1();
  SliderPedalsSelected2();
}

void SliderPedalsChanger::SliderPedalsSelected1() {
  if (sliderPedalsSelected != 1) return;
  ShowOnly(ON, {&ON, &OFF});
  prefs().SetInt(state::keys::sliderPedalsON, 1);
  prefs().SetInt(state::keys::sliderPedalsSelected, 1);
}

void SliderPedalsChanger::SliderPedalsSelected2() {
  if (sliderPedalsSelected != 2) return;
  ShowOnly(OFF, {&ON, &OFF});
  prefs().SetInt(state::keys::sliderPedalsON, 0);
  prefs().SetInt(state::keys::sliderPedalsSelected, 2);
}

void SliderPedalsChanger::LeftPressed() {
  // The arrows stop at the ends and do not wrap round: a step left from 1 gives 0, which the clamp
  // turns back into 1.
  SliderPedalsLeft();
  UpdateSliderPedalsLimit();
  SliderPedalsInvoke();
}

void SliderPedalsChanger::RightPressed() {
  SliderPedalsRight();
  UpdateSliderPedalsLimit();
  SliderPedalsInvoke();
}

}  // namespace menus
