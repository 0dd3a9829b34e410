/*
 * Turns a choice from 1 to 3 into a visible label, a renderer quality level and a saved value.
 * Start and both arrow handlers end in GraphicsInvoke, which clamps the choice and offers it to
 * three selectors, of which the matching one acts through Select.
 */
#include "menus/GraphicsChanger.h"

#include "menus/SettingsLabels.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/vehicle/CarController.h"
#include "state/SavedKeys.h"

namespace menus {

void GraphicsChanger::Start() {
  ForEachCarController(engine(), [](platform::vehicle::CarController& car) {
    car.controllerType = platform::vehicle::ControllerType::Mobile;
  });
  if (gear) gear->SetActive(true);
  graphicsSelected = prefs().GetInt(state::keys::graphicsSelected);
  GraphicsInvoke();
}

void GraphicsChanger::UpdateGraphicsLimit() { graphicsSelected = ClampChoice(graphicsSelected, kChoices); }

void GraphicsChanger::GraphicsInvoke() {
  UpdateGraphicsLimit();
  // Each call returns at once unless its number equals graphicsSelected, so after the clamp one of
  // the three applies. With graphicsSelected at 2, only the second does anything.
  GraphicsSelected1();
  GraphicsSelected2();
  GraphicsSelected3();
}

void GraphicsChanger::GraphicsSelected1() { Select(1, lowText, kLowLevel); }
void GraphicsChanger::GraphicsSelected2() { Select(2, mediumText, kMediumLevel); }
void GraphicsChanger::GraphicsSelected3() { Select(3, highText, kHighLevel); }

void GraphicsChanger::LeftPressed() {
  GraphicsLeft();
  UpdateGraphicsLimit();
  GraphicsInvoke();
}

void GraphicsChanger::RightPressed() {
  GraphicsRight();
  UpdateGraphicsLimit();
  GraphicsInvoke();
}

void GraphicsChanger::Select(std::int32_t index, const platform::Ref<platform::SceneObject>& label, int level) {
  if (graphicsSelected != index) return;
  ShowOnly(label, {&lowText, &mediumText, &highText});
  if (auto* render = platform::render::RenderSystem::Of(engine())) render->SetQualityLevel(level, true);
  // Saves the choice, not the engine level: high stores 3 while the renderer gets 5.
  prefs().SetInt(state::keys::graphicsSelected, index);
}

}  // namespace menus
