/*
 * Changes the visible panel by setting scene objects active or inactive and playing the clip that
 * goes with the change. Opening Settings or About takes effect at once; going back has two stages,
 * the exit clips first and the panel swap after kBackWait. A reference that is not set costs only
 * its own step: it is logged under the field's name and the remaining steps still run.
 */
#include "menus/SettingsMenuUI.h"

#include "platform/log/Log.h"

namespace menus {

void SettingsMenuUI::Show(const platform::Ref<platform::SceneObject>& panel, std::string_view field, bool shown) {
  if (panel)
    panel->SetActive(shown);
  else
    log().Warn("game", "SettingsMenuUI: {} is not set", field);
}

void SettingsMenuUI::PlayClip(const platform::Ref<platform::anim::Animation>& animation, std::string_view field,
                              std::string_view clip) {
  if (animation)
    animation->Play(clip);
  else
    log().Warn("game", "SettingsMenuUI: {} is not set; \"{}\" is not played", field, clip);
}

void SettingsMenuUI::ActivateSettingsMenuUI() {
  Show(mainMenuUI, "mainMenuUI", false);
  Show(settingsMenuUI, "settingsMenuUI", true);
  PlayClip(settingsMenuAnimationObj, "settingsMenuAnimationObj", kSettingsEnterClip);
}

void SettingsMenuUI::ActivateAboutMenuUI() {
  // Both the main and the settings panel are hidden, so this works whichever of the two was open.
  Show(aboutMenuUI, "aboutMenuUI", true);
  Show(mainMenuUI, "mainMenuUI", false);
  Show(settingsMenuUI, "settingsMenuUI", false);
  Show(socialMediaMainMenu, "socialMediaMainMenu", false);
  PlayClip(aboutMenuAnimationObj, "aboutMenuAnimationObj", kAboutEnterClip);
}

void SettingsMenuUI::ActivateMainMenuUI() {
  // No field records which panel is open, so both exit clips are played.
  PlayClip(settingsMenuAnimationObj, "settingsMenuAnimationObj", kSettingsExitClip);
  PlayClip(aboutMenuAnimationObj, "aboutMenuAnimationObj", kAboutExitClip);
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kBackWait).Then([this] {
    // The swap has to wait for the clips: hiding the panels straight away would take them off the
    // screen before their exit could be seen.
    Show(mainMenuUI, "mainMenuUI", true);
    Show(settingsMenuUI, "settingsMenuUI", false);
    Show(aboutMenuUI, "aboutMenuUI", false);
    Show(socialMediaMainMenu, "socialMediaMainMenu", true);
  }));
}

}  // namespace menus
