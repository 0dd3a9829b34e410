#include "content/ui/SaveNotice.h"

#include <string>

#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace content {

using namespace platform::ui;
using namespace content::ui;

void ShowSaveNotice(platform::Engine& engine, std::string_view text) {
  if (text.empty()) return;
  // Above the loading screen (100): the notice stays readable while a scene loads.
  Canvas& canvas = MakeCanvas(engine.persistentScene(),
                              {.name = std::string(kSaveNoticeName), .sortOrder = 500, .fitSafeArea = true});
  engine.DontDestroyOnLoad(canvas.object());
  // A thin bar along the top edge, above the HUD's top row, like a warning bar of the system.
  Image& strip = MakePanel(canvas.object(), {.name = "SaveNoticeStrip",
                                             .rect = {.anchor = Anchor::StretchTop, .size = {0, 36}},
                                             .color = kNoticeBar,
                                             .cornerRadius = 0.0f,
                                             .raycastTarget = false});
  MakeLabel(strip.object(), {.name = "SaveNoticeText",
                             .rect = {.anchor = Anchor::Stretch, .size = {-48, 0}},
                             .text = std::string(text),
                             .fontSize = 25,
                             .color = kNoticeText,
                             .bold = true,
                             .wrap = false});
}

}  // namespace content
