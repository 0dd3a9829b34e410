#pragma once
// The HUD's wheel indicator in the game's look: a glass card with a top view of the car, front up,
// and its four tyres, which the WheelIndicator behaviour lights green one by one as each stands in
// the bay (grey while out). MakeWheelIndicatorPanel builds the card under an always-active holder
// that carries the behaviour; the scene plugs the parking detector into its `readDetector`:
//
//   auto& wheels = ui::MakeWheelIndicatorPanel(hudRoot, {});
//   wheels.readDetector = [](SceneObject& rayFL) { ... };

#include <string>

#include "content/ui/Widgets.h"
#include "driving/WheelIndicator.h"
#include "platform/render/Image.h"

namespace content::ui {

struct WheelIndicatorDef {
  std::string name = "WheelIndicator";
  // Layout units; the card fills it, the car stands in its middle.
  RectDef rect{.anchor = Anchor::TopLeft, .position = {446, 176}, .size = {100, 190}};
};

driving::WheelIndicator& MakeWheelIndicatorPanel(SceneObject& parent, const WheelIndicatorDef& def);

// The car from above, front up, white for tinting with dark windows; painted once per run and shared.
const platform::render::ImageRef& CarTopView();

}  // namespace content::ui
