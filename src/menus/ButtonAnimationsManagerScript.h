#pragma once
// ButtonAnimationsManagerScript: the main menu's buttons and the exit of its pop-ups. Every button
// plays its clip at once and acts only after a short wait, so the press is seen: a menu button waits
// 0.2 s before it switches scene or panel, a pop-up's button 1 s before the pop-up goes. A second
// press within the wait starts a second sequence (and so a second load). When it starts, the menu's
// button group enters ("MainMenuUIExitAnim").

#include <functional>
#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace menus {

class SettingsMenuUI;

class ButtonAnimationsManagerScript : public platform::Behaviour {
 public:
  static constexpr std::string_view kButtonClip = "MainMenuButtonAnim";
  static constexpr std::string_view kGroupOutClip = "MainMenuUIAnim";
  static constexpr std::string_view kGroupInClip = "MainMenuUIExitAnim";
  static constexpr std::string_view kSettingsExitClip = "SettingsMenuExitAnim";
  static constexpr std::string_view kRateTheGameExitClip = "RateTheGamePopUpExitAnim";
  static constexpr std::string_view kTutorialExitClip = "TutorialPopUpExitAnim";
  static constexpr std::string_view kWatchedAdExitClip = "WatchedAnAdPopUpExitAnim";
  static constexpr double kButtonWait = 0.2;  // game seconds from a menu button's press to its action
  static constexpr double kPopUpWait = 1.0;   // from a pop-up button's press to the pop-up's end

  platform::Ref<platform::SceneObject> gameManagerObj;
  platform::Ref<platform::SceneObject> levelLoaderObj;
  platform::Ref<platform::SceneObject> settingsMenuObj;
  platform::Ref<platform::SceneObject> rateTheGameObj;
  platform::Ref<platform::SceneObject> tutorialPopUpObj;
  platform::Ref<platform::SceneObject> watchedAnAdPopUpObj;
  platform::Ref<platform::anim::Animation> garageButtonAnimObj;
  platform::Ref<platform::anim::Animation> carShopButtonAnimObj;
  platform::Ref<platform::anim::Animation> parkingModeButtonAnimObj;
  platform::Ref<platform::anim::Animation> settingsButtonAnimObj;  // the main menu's button group
  platform::Ref<platform::anim::Animation> settingsMenuBackButtonAnimObj;
  platform::Ref<platform::anim::Animation> rateTheGamePopUpAnimObj;
  platform::Ref<platform::anim::Animation> tutorialPopUpAnimObj;
  platform::Ref<platform::anim::Animation> watchedAnAdPopUpAnimObj;
  // The menu's PLAY and QUIT buttons, animated like the others.
  platform::Ref<platform::anim::Animation> playButtonAnimObj;
  platform::Ref<platform::anim::Animation> quitButtonAnimObj;

  // GameManager's menu operations on `gameManagerObj`. GameManager belongs to the play flow, a layer
  // above the menus, so the scene binds them when it wires the menu.
  struct GameManagerCalls {
    std::function<void()> LoadCarSelector;
    std::function<void()> PlayGame;
    std::function<void()> QuitGame;
  } gameManager;

  void PlayGarageButtonAnimation();
  void PlayCarShopButtonAnimation();
  void PlayParkingModeButtonAnimation();
  void PlaySettingsButtonAnim();
  void PlayAboutButtonAnim();
  void PlaySettingsButtonExitAnim();
  void PlayAboutButtonExitAnim();
  void PlayRateTheGamePopUpExitAnim();
  void PlayTutorialPopUpExitAnim();
  void PlayWatchedAdOkButton();
  // PLAY (the level selection) and QUIT.
  void PlayLevelSelectButtonAnimation();
  void PlayQuitButtonAnimation();

 protected:
  void Start() override;

 private:
  void PlayClip(const platform::Ref<platform::anim::Animation>& animation, std::string_view field,
                std::string_view clip);
  void After(double seconds, std::function<void()> action);
  void CallGameManager(const std::function<void()>& operation, std::string_view name);
  void LoadLevel(int sceneIndex);
  SettingsMenuUI* SettingsMenu();
  void BackToMainMenu();
};

}  // namespace menus
