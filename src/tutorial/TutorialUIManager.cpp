/*
 * Switches the tutorial's panels and hints from two tables. Step1 to Step5 go through Show, which
 * records the step and then sets each panel and hint on or off, so nothing from the step before
 * stays lit. Step6 bypasses Show and leaves stepInt alone, so a finished tutorial at step 5
 * ignores Step2 to Step5.
 */
#include "tutorial/TutorialUIManager.h"

#include <array>

namespace tutorial {

namespace {

using Field = platform::Ref<platform::SceneObject> TutorialUIManager::*;

// Step n shows kPanels[n - 1] and, of the four hints, those whose bit is set in kHints[n - 1].
constexpr std::array<Field, TutorialUIManager::kStepCount> kPanels = {
    &TutorialUIManager::startTheEngineStep, &TutorialUIManager::dragTheGearSliderStep,
    &TutorialUIManager::pressTheGasStep, &TutorialUIManager::driveStep, &TutorialUIManager::pressTheHandbrakeStep};
constexpr std::array<Field, 4> kHintFields = {
    &TutorialUIManager::fingerIconStartEngine, &TutorialUIManager::fingerIconDragTheSliderGear,
    &TutorialUIManager::pressTheGasAnimObj, &TutorialUIManager::pressTheGasAnimObj2};
// Bit i stands for kHintFields[i]: 0b1100 in step 3 turns on both gas hints, and steps 4 and 5
// turn on none.
constexpr std::array<unsigned, TutorialUIManager::kStepCount> kHints = {0b0001, 0b0010, 0b1100, 0, 0};

void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void TutorialUIManager::Start() { Step1(); }

void TutorialUIManager::Step1() { Show(1); }

void TutorialUIManager::Step2() {
  if (stepInt == 1) Show(2);
}

void TutorialUIManager::Step3() {
  if (stepInt == 2) Show(3);
}

void TutorialUIManager::Step4() {
  if (stepInt == 3) Show(4);
}

void TutorialUIManager::Step5() {
  if (stepInt == 4) Show(5);
}

void TutorialUIManager::Step6() {
  for (Field panel : kPanels) SetShown(this->*panel, false);
}

// step must lie in 1..kStepCount, because it indexes kHints unchecked; 0 would wrap to a huge
// index.
void TutorialUIManager::Show(std::int32_t step) {
  stepInt = step;
  const auto index = static_cast<std::size_t>(step - 1);
  for (std::size_t i = 0; i < kPanels.size(); ++i) SetShown(this->*kPanels[i], i == index);
  for (std::size_t i = 0; i < kHintFields.size(); ++i) SetShown(this->*kHintFields[i], (kHints[index] >> i) & 1u);
}

}  // namespace tutorial
