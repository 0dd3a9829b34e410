#pragma once
// SettingsMenuUI: which of the main menu's three panels shows — Main (the main panel and the social
// row), Settings or About — with their enter and exit clips. Leaving Settings or About plays the exit
// clips at once and shows the main panel 0.2 s later; About hides the social row while it is open.

#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace menus {

class SettingsMenuUI : public platform::Behaviour {
 public:
  static constexpr std::string_view kSettingsEnterClip = "SettingsMenuEnterAnim";
  static constexpr std::string_view kSettingsExitClip = "SettingsMenuExitAnim";
  static constexpr std::string_view kAboutEnterClip = "AboutMenuUIEnterAnim";
  static constexpr std::string_view kAboutExitClip = "AboutMenuUIExitAnim";
  static constexpr double kBackWait = 0.2;

  platform::Ref<platform::anim::Animation> settingsMenuAnimationObj;
  platform::Ref<platform::anim::Animation> aboutMenuAnimationObj;
  platform::Ref<platform::SceneObject> mainMenuUI;
  platform::Ref<platform::SceneObject> settingsMenuUI;
  platform::Ref<platform::SceneObject> aboutMenuUI;
  platform::Ref<platform::SceneObject> socialMediaMainMenu;

  void ActivateSettingsMenuUI();
  void ActivateAboutMenuUI();
  void ActivateMainMenuUI();

 private:
  void Show(const platform::Ref<platform::SceneObject>& panel, std::string_view field, bool shown);
  void PlayClip(const platform::Ref<platform::anim::Animation>& animation, std::string_view field,
                std::string_view clip);
};

}  // namespace menus
