/*
 * Reads a saved flag at the start to decide whether to open the first-start question, and closes
 * it through Answered, which both buttons share. The pop-up's visibility and the flag change
 * together there, so an answer is saved as soon as it is given.
 */
#include "menus/TutorialManagerScript.h"

#include "menus/LevelLoader.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace menus {

void TutorialManagerScript::Start() {
  isTutorialPopUpShown = prefs().GetInt(state::keys::isTutorialPopUpShown);
  if (isTutorialPopUpShown != 0) return;
  if (tutorialPopUp)
    tutorialPopUp->SetActive(true);
  else
    log().Warn("game", "TutorialManagerScript: tutorialPopUp is not set; the first-start question is not shown");
  // Not tied to the pop-up: the defaults are written even when there is none to show.
  state::WriteFirstStartDefaults(prefs());
  LogInfo("first start: defaults written");
}

void TutorialManagerScript::Answered() {
  prefs().SetInt(state::keys::isTutorialPopUpShown, 1);
  isTutorialPopUpShown = 1;
  if (tutorialPopUp) tutorialPopUp->SetActive(false);
}

void TutorialManagerScript::YesButtonTutorial() {
  // Recorded before the loader is looked up, so a missing loader costs only the tutorial and the
  // question stays answered.
  Answered();
  LevelLoader* loader = levelLoader ? levelLoader->GetComponent<LevelLoader>() : nullptr;
  if (loader == nullptr) {
    log().Warn("game", "TutorialManagerScript: levelLoader is not set or carries no LevelLoader; no tutorial");
    return;
  }
  loader->LoadLevel(state::kTutorialIndex);
}

void TutorialManagerScript::NoButtonTutorial() { Answered(); }

void TutorialManagerScript::SetTutorialIntFalse() {
  // With the flag at 0 the next start writes the first-start defaults again as well as asking the
  // question.
  prefs().SetInt(state::keys::isTutorialPopUpShown, 0);
  isTutorialPopUpShown = 0;
}

}  // namespace menus
