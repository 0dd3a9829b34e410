#pragma once
// TutorialUIManager: the tutorial's instruction panels. Five steps follow the player's first drive:
// start the engine, drag the gear slider, press the gas, drive to the bay, press the handbrake. Each
// step shows its own panel and hints and hides the other panels; a step after the first acts only
// when the tutorial stands at the step before it, so a control used out of order changes nothing.
// Step6 (the task done) hides every panel. Depends on core.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tutorial {

class TutorialUIManager : public platform::Behaviour {
 public:
  static constexpr std::int32_t kStepCount = 5;

  platform::Ref<platform::SceneObject> startTheEngineStep;
  platform::Ref<platform::SceneObject> dragTheGearSliderStep;
  platform::Ref<platform::SceneObject> pressTheGasStep;
  platform::Ref<platform::SceneObject> driveStep;
  platform::Ref<platform::SceneObject> pressTheHandbrakeStep;
  platform::Ref<platform::SceneObject> fingerIconStartEngine;
  platform::Ref<platform::SceneObject> fingerIconDragTheSliderGear;
  platform::Ref<platform::SceneObject> pressTheGasAnimObj;
  platform::Ref<platform::SceneObject> pressTheGasAnimObj2;
  std::int32_t stepInt = 0;  // the current step, 1..5 once started

  // Start the engine; always acts.
  void Step1();
  // Drag the gear slider; from step 1 (the engine-start button).
  void Step2();
  // Press the gas; from step 2 (the gear slider).
  void Step3();
  // Drive to the bay; from step 3 (the gas pedal).
  void Step4();
  // Press the handbrake; from step 4 (all four wheels in the bay).
  void Step5();
  // The task is done: every step panel hides, the hints and the step stay.
  void Step6();

 protected:
  void Start() override;

 private:
  void Show(std::int32_t step);
};

}  // namespace tutorial
