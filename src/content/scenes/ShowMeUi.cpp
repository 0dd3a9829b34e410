/*
 * Builds the on-screen side of the show-me feature and hands its pieces to the manager that drives
 * them. AddShowMe creates the manager with a route map over the city slot, then a banner and a
 * prompt that both start hidden. ShowMeButton puts a button on a panel and registers it, and
 * outside a free show also a ruby notice, with the same manager. AddShowMe therefore comes first,
 * and the manager's `free` has to be settled before the button is built, since it is read once at
 * that moment.
 */
#include "content/scenes/ShowMeUi.h"

#include <string>
#include <utility>

#include "content/city/CityLayout.h"
#include "content/city/CityRouteMap.h"
#include "content/ui/GamePictures.h"
#include "content/ui/Theme.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace content {

namespace {

using namespace platform::ui;
using namespace content::ui;
using platform::Ref;
using platform::SceneObject;

}  // namespace

parking::ShowMeManager& AddShowMe(platform::Scene& scene, std::shared_ptr<city::CitySlot> slot) {
  auto& showMe = scene.CreateObject("ShowMeManager").AddComponent<parking::ShowMeManager>();
  // `slot` is moved into the route map and is empty afterwards, so code added below must not use
  // it.
  showMe.routeMap = std::make_shared<city::CityRouteMap>(std::move(slot));
  // The STOP handler runs long after this function has returned, so it captures this Ref by value
  // and tests it at each press.
  const Ref<parking::ShowMeManager> showMeRef(showMe);

  // Over the HUD and the driving controls, under the panels.
  Canvas& canvas = MakeCanvas(scene, {.name = "ShowMeCanvas", .sortOrder = 8, .fitSafeArea = true});
  // The children fit the 900 width: the text covers 40 to 600, and STOP, 240 wide and 24 in from
  // the right edge, covers 636 to 876.
  Image& banner = MakePanel(canvas.object(), {.name = "ShowMeBanner",
                                              .rect = {.anchor = Anchor::Top, .position = {0, 190}, .size = {900, 130}},
                                              .color = kNoticeBar,
                                              .cornerRadius = 34.0f});
  MakeLabel(banner.object(), {.name = "ShowMeBannerText",
                              .rect = {.anchor = Anchor::Left, .position = {40, 0}, .size = {560, 100}},
                              .text = "SHOWING YOU HOW",
                              .fontSize = 50,
                              .color = kNoticeText,
                              .align = TextAlign::Left,
                              .wrap = false});
  MakeButton(banner.object(), {.name = "ShowMeStopButton",
                               .rect = {.anchor = Anchor::Right, .position = {-24, 0}, .size = {240, 96}},
                               .style = Style::Danger,
                               .label = "STOP",
                               .fontSize = 46,
                               .onClick = [showMeRef] {
                                 if (showMeRef) showMeRef->Stop();
                               }});
  banner.object().SetActive(false);
  // The manager gets the parent object, so a single SetActive on it switches the bar, the text and
  // STOP together.
  showMe.banner = banner.object();

  // Beside the handbrake button, the one thing left to do.
  Image& prompt =
      MakePanel(canvas.object(), {.name = "PullTheHandbrakePrompt",
                                  .rect = {.anchor = Anchor::BottomRight, .position = {-540, -340}, .size = {560, 120}},
                                  .color = kNoticeBar,
                                  .cornerRadius = 30.0f,
                                  .raycastTarget = false});
  MakeLabel(prompt.object(), {.name = "PullTheHandbrakeText",
                              .rect = {.anchor = Anchor::Center, .size = {520, 100}},
                              .text = "Pull the handbrake",
                              .fontSize = 46,
                              .color = kNoticeText,
                              .wrap = false});
  prompt.object().SetActive(false);
  showMe.handbrakePrompt = prompt.object();
  return showMe;
}

Button& ShowMeButton(SceneObject& parent, const RectDef& rect, const Ref<parking::ShowMeManager>& showMe,
                     std::function<void()> before) {
  // An empty `showMe` counts as not free: the button then carries the price, registers nowhere and
  // ignores presses.
  const bool free = showMe && showMe->free;
  // The text scales with the button, so a `rect` 120 high gives font size 48. `<sprite=0>` in the
  // label picks entry 0 of `spriteSet`, the ruby icon.
  Button& button = MakeButton(parent, {.name = "ShowMeButton",
                                       .rect = rect,
                                       .style = Style::Accent,
                                       .label = free ? "SHOW ME" : "SHOW ME  1 <sprite=0>",
                                       .fontSize = 0.4f * rect.size.y,
                                       .spriteSet = {RubyIcon()},
                                       .onClick = [showMe, before = std::move(before)] {
                                         // The check comes before `before`, so a refused press
                                         // changes nothing on the panel. `before` may be empty,
                                         // and when set it finishes before the show starts.
                                         if (!showMe || !showMe->CanStart()) return;
                                         if (before) before();
                                         showMe->ShowMe();
                                       }});
  if (showMe) {
    // The manager keeps one button, so building another for the same manager replaces this
    // reference.
    showMe->showMeButton = button;
    if (!free) {
      // The offset of 34 equals the label's height, which places it just under the button; the
      // panel needs that much room below `rect`.
      Text& needs = MakeLabel(button.object(),
                              {.name = "ShowMeNeedsRuby",
                               .rect = {.anchor = Anchor::Bottom, .position = {0, 34}, .size = {rect.size.x, 34}},
                               .text = "needs 1 ruby",
                               .fontSize = 30,
                               .color = kRubyText,
                               .wrap = false});
      needs.object().SetActive(false);
      showMe->needsRubyLabel = needs.object();
    }
  }
  return button;
}

}  // namespace content
