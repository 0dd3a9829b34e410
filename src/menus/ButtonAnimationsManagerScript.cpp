/*
 * Runs the main menu's buttons in two stages: play a clip now, act after a delay. The public Play
 * methods pair PlayClip with After, and the delayed action goes to the level loader, the settings
 * menu, a pop-up's script or object, or a bound GameManager call. Targets are looked up inside the
 * delayed action, so a missing one is warned about after the wait, not at the press. A missing
 * animation costs the clip but not the action. BackToMainMenu differs in switching the panel
 * before its clip.
 */
#include "menus/ButtonAnimationsManagerScript.h"

#include "menus/LevelLoader.h"
#include "menus/RateTheGameManager.h"
#include "menus/SettingsMenuUI.h"
#include "menus/TutorialManagerScript.h"
#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace menus {

namespace {
constexpr std::string_view kWho = "ButtonAnimationsManagerScript";

// The behaviour of type T on a referenced object, or null with a line naming the field.
template <class T>
T* On(const platform::Ref<platform::SceneObject>& object, std::string_view field, std::string_view type,
      platform::Log& log) {
  // The reference is tested before GetComponent is called, so an unset object and one without the
  // component both end as null with the same warning. Callers need a null check but no message of
  // their own.
  T* behaviour = object ? object->GetComponent<T>() : nullptr;
  if (behaviour == nullptr) log.Warn("game", "{}: {} is not set or carries no {}", kWho, field, type);
  return behaviour;
}
}  // namespace

void ButtonAnimationsManagerScript::Start() { PlayClip(settingsButtonAnimObj, "settingsButtonAnimObj", kGroupInClip); }

void ButtonAnimationsManagerScript::PlayClip(const platform::Ref<platform::anim::Animation>& animation,
                                             std::string_view field, std::string_view clip) {
  if (animation)
    animation->Play(clip);
  else
    log().Warn("game", "{}: {} is not set; \"{}\" is not played", kWho, field, clip);
}

// Returns at once. The action is moved into the sequence, so the caller's function object need not
// outlive the call.
void ButtonAnimationsManagerScript::After(double seconds, std::function<void()> action) {
  // A sequence ends with its owner, so the action may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(seconds).Then(std::move(action)));
}

void ButtonAnimationsManagerScript::CallGameManager(const std::function<void()>& operation, std::string_view name) {
  // Calling an empty std::function throws std::bad_function_call, so an unbound operation is
  // turned into a warning here.
  if (operation)
    operation();
  else
    log().Warn("game", "{}: no GameManager bound for {}", kWho, name);
}

void ButtonAnimationsManagerScript::LoadLevel(int sceneIndex) {
  if (auto* loader = On<LevelLoader>(levelLoaderObj, "levelLoaderObj", "LevelLoader", log()))
    loader->LoadLevel(sceneIndex);
}

SettingsMenuUI* ButtonAnimationsManagerScript::SettingsMenu() {
  return On<SettingsMenuUI>(settingsMenuObj, "settingsMenuObj", "SettingsMenuUI", log());
}

void ButtonAnimationsManagerScript::PlayGarageButtonAnimation() {
  PlayClip(garageButtonAnimObj, "garageButtonAnimObj", kButtonClip);
  // The lambda captures `this`, not the function, so the binding is read when the wait ends and
  // one set during the wait is still used.
  After(kButtonWait, [this] { CallGameManager(gameManager.LoadCarSelector, "LoadCarSelector"); });
}

void ButtonAnimationsManagerScript::PlayCarShopButtonAnimation() {
  PlayClip(carShopButtonAnimObj, "carShopButtonAnimObj", kButtonClip);
  After(kButtonWait, [this] { LoadLevel(state::kCarShopIndex); });
}

void ButtonAnimationsManagerScript::PlayParkingModeButtonAnimation() {
  PlayClip(parkingModeButtonAnimObj, "parkingModeButtonAnimObj", kButtonClip);
  After(kButtonWait, [this] { LoadLevel(state::kParkingCityIndex); });
}

void ButtonAnimationsManagerScript::PlayLevelSelectButtonAnimation() {
  PlayClip(playButtonAnimObj, "playButtonAnimObj", kButtonClip);
  After(kButtonWait, [this] { CallGameManager(gameManager.PlayGame, "PlayGame"); });
}

void ButtonAnimationsManagerScript::PlayQuitButtonAnimation() {
  PlayClip(quitButtonAnimObj, "quitButtonAnimObj", kButtonClip);
  After(kButtonWait, [this] { CallGameManager(gameManager.QuitGame, "QuitGame"); });
}

void ButtonAnimationsManagerScript::PlaySettingsButtonAnim() {
  PlayClip(settingsButtonAnimObj, "settingsButtonAnimObj", kGroupOutClip);
  // The panel changes 0.2 s after the group's exit clip starts, whether or not the clip has
  // finished; a longer clip needs a longer wait.
  After(kButtonWait, [this] {
    if (SettingsMenuUI* menu = SettingsMenu()) menu->ActivateSettingsMenuUI();
  });
}

void ButtonAnimationsManagerScript::PlayAboutButtonAnim() {
  PlayClip(settingsButtonAnimObj, "settingsButtonAnimObj", kGroupOutClip);
  After(kButtonWait, [this] {
    if (SettingsMenuUI* menu = SettingsMenu()) menu->ActivateAboutMenuUI();
  });
}

// Shared by the settings and about exits, since both lead back to the same button group. The main
// menu is activated at once, the back button's clip starts next, and the group enters 0.2 s later.
// With no settings menu the panel stays as it is, but both clips are still tried.
void ButtonAnimationsManagerScript::BackToMainMenu() {
  if (SettingsMenuUI* menu = SettingsMenu()) menu->ActivateMainMenuUI();
  PlayClip(settingsMenuBackButtonAnimObj, "settingsMenuBackButtonAnimObj", kSettingsExitClip);
  After(kButtonWait, [this] { PlayClip(settingsButtonAnimObj, "settingsButtonAnimObj", kGroupInClip); });
}

void ButtonAnimationsManagerScript::PlaySettingsButtonExitAnim() { BackToMainMenu(); }
void ButtonAnimationsManagerScript::PlayAboutButtonExitAnim() { BackToMainMenu(); }

void ButtonAnimationsManagerScript::PlayRateTheGamePopUpExitAnim() {
  PlayClip(rateTheGamePopUpAnimObj, "rateTheGamePopUpAnimObj", kRateTheGameExitClip);
  // The wait gives the exit clip a second to play before the pop-up's own script is told of the
  // answer.
  After(kPopUpWait, [this] {
    if (auto* rating = On<RateTheGameManager>(rateTheGameObj, "rateTheGameObj", "RateTheGameManager", log()))
      rating->NoRateTheGameButton();
  });
}

void ButtonAnimationsManagerScript::PlayTutorialPopUpExitAnim() {
  PlayClip(tutorialPopUpAnimObj, "tutorialPopUpAnimObj", kTutorialExitClip);
  After(kPopUpWait, [this] {
    if (auto* tutorial =
            On<TutorialManagerScript>(tutorialPopUpObj, "tutorialPopUpObj", "TutorialManagerScript", log()))
      tutorial->NoButtonTutorial();
  });
}

void ButtonAnimationsManagerScript::PlayWatchedAdOkButton() {
  PlayClip(watchedAnAdPopUpAnimObj, "watchedAnAdPopUpAnimObj", kWatchedAdExitClip);
  // This pop-up has no script to hand over to, so its object is switched off directly. Doing that
  // at the press would leave the exit clip unseen.
  After(kPopUpWait, [this] {
    if (watchedAnAdPopUpObj)
      watchedAnAdPopUpObj->SetActive(false);
    else
      log().Warn("game", "{}: watchedAnAdPopUpObj is not set", kWho);
  });
}

}  // namespace menus
