#pragma once
// The rewarded videos outside the main menu, as the shop, the garage and the parking city author
// them: the scene's advertisement manager, the binding of a video button (greyed while its placement
// has no video ready), and the watched-ad pop-up of the free bonus,
// which pops in whenever it is shown and whose OK plays its exit clip and hides it a second later.

#include <string>
#include <string_view>

#include "content/ui/Widgets.h"
#include "garage/ButtonAnimationManagerCarShop.h"
#include "menus/AdManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Ref.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content {

// "AdManager", for the desktop build's test videos; the scene sets its panels and hooks.
menus::AdManager& AddAdManager(platform::Scene& scene);

// A button that offers a video: the video picture, in the ink of the button's label, beside it.
platform::ui::Button& MakeVideoButton(platform::SceneObject& parent, ui::ButtonDef def);

// Binds a button that offers a video to the manager's `play` operation and greys it while the
// manager's `placement` has no video ready, so a press always starts one.
void BindVideoButton(platform::ui::Button& button, menus::AdManager& ads, std::string menus::AdManager::*placement,
                     void (menus::AdManager::*play)());

struct WatchedAdPopUp {
  platform::SceneObject* panel = nullptr;  // "WatchedAdBonusUI", hidden
  platform::ui::Button* ok = nullptr;      // "WatchedAdOkButton"
  platform::Ref<platform::anim::Animation> animation;
  platform::Ref<garage::ButtonAnimationManagerCarShop> buttons;  // on the canvas, which stays shown
};

// The pop-up on `canvas`, thanking for the video with the free bonus's reward. OK runs the OK of
// the shop or, with `garage`, of the garage (each with its own exit clip); `onOk` runs too (the
// scene refreshes its balances there).
WatchedAdPopUp MakeWatchedAdPopUp(platform::SceneObject& canvas, bool garage, std::function<void()> onOk = {});

}  // namespace content
