/*
 * Builds the rewarded-video pieces that several scenes share: an ad manager object, a button with
 * the video icon, the link between button and manager, and the thank-you pop-up. A press on a
 * bound button calls a play operation on the manager, while a small behaviour on the same button
 * checks every frame whether the ad service is ready. The pop-up's OK starts an exit clip through
 * a component on the canvas and then runs the caller's callback. A scene makes the manager first,
 * since binding needs it.
 */
#include "content/scenes/AdOffers.h"

#include <utility>
#include <vector>

#include "content/ui/AdPictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Call.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AdService.h"
#include "state/ContentNames.h"

namespace content {

namespace {

using namespace platform::ui;
using namespace content::ui;
using platform::Ref;
using platform::SceneObject;

constexpr const char* kPopUpName = "WatchedAdBonusUI";
constexpr const char* kPopUpEnterClip = "WatchedAnAdPopUpEnterAnim";
constexpr float kPopUpExitSeconds = 0.5f;  // within the second the OK waits before hiding

// Greys its button while the manager's placement has no video ready.
class VideoReadyLook : public platform::Behaviour {
 public:
  Ref<Button> button;
  Ref<menus::AdManager> ads;
  // Points at one of the manager's placement strings rather than copying it, so the text is looked
  // up in the manager on each check.
  std::string menus::AdManager::*placement = nullptr;

 protected:
  void LateUpdate() override {
    if (!button) return;
    const platform::services::AdService* service = platform::services::AdServiceOf(engine());
    // The tests run left to right, so the placement is read only once the manager, the member
    // pointer and the service are known to exist. If one of them is missing the button is simply
    // greyed.
    button->interactable = ads && placement != nullptr && service != nullptr && service->IsReady((*ads).*placement);
  }
};

}  // namespace

menus::AdManager& AddAdManager(platform::Scene& scene) {
  auto& ads = scene.CreateObject("AdManager").AddComponent<menus::AdManager>();
  ads.isTargetPlayStore = true;
  ads.isTestAd = true;
  return ads;
}

Button& MakeVideoButton(SceneObject& parent, ButtonDef def) {
  def.icon = VideoIcon();
  Button& button = MakeButton(parent, def);
  // The icon is a child object of the finished button, so it is tinted after MakeButton; without
  // that child the button is left as built.
  if (SceneObject* icon = button.object().FindChild(state::kButtonIconName))
    if (auto* picture = icon->GetComponent<Image>()) picture->color = ColorsOf(def.style).text;
  return button;
}

void BindVideoButton(Button& button, menus::AdManager& ads, std::string menus::AdManager::*placement,
                     void (menus::AdManager::*play)()) {
  const Ref<menus::AdManager> manager(ads);
  // The operation is added beside listeners the button already has, so bind a button once: a
  // second call would run the play operation twice per press.
  button.onClick.Add(platform::Call(manager, play));
  auto& look = button.object().AddComponent<VideoReadyLook>();
  look.button = button;
  look.ads = manager;
  look.placement = placement;
}

WatchedAdPopUp MakeWatchedAdPopUp(SceneObject& canvas, bool garage, std::function<void()> onOk) {
  WatchedAdPopUp out;
  Card card = MakeCard(canvas, kPopUpName, "BONUS!", Style::Accent, {900, 600});
  out.panel = card.panel;
  MakeLabel(*card.card, {.name = "WatchedAdMessage",
                         .rect = {.anchor = Anchor::Top, .position = {0, 108}, .size = {820, 60}},
                         .text = "THANKS FOR WATCHING!",
                         .fontSize = 42,
                         .color = kSoftText});
  const std::vector<platform::render::ImageRef> sprites = CurrencySprites();
  Image& inset = MakePanel(*card.card, {.name = "WatchedAdReward",
                                        .rect = {.anchor = Anchor::Top, .position = {0, 184}, .size = {720, 190}},
                                        .color = kInset,
                                        .cornerRadius = kInsetRadius,
                                        .raycastTarget = false});
  MakeLabel(inset.object(), {.name = "WatchedAdRewardMoney",
                             .rect = {.anchor = Anchor::Left, .position = {40, 0}, .size = {400, 100}},
                             .text = "+3.500 <sprite=0>",
                             .fontSize = 70,
                             .color = kGold,
                             .wrap = false,
                             .spriteSet = sprites});
  MakeLabel(inset.object(), {.name = "WatchedAdRewardRubies",
                             .rect = {.anchor = Anchor::Right, .position = {-40, 0}, .size = {220, 100}},
                             .text = "+1 <sprite=1>",
                             .fontSize = 70,
                             .color = kRubyText,
                             .wrap = false,
                             .spriteSet = sprites});

  // The card pops in each time the pop-up is shown (which also undoes the last exit), and drops out
  // on OK, the shade fading with it.
  using platform::anim::AnimationClip;
  using platform::anim::Interp;
  using platform::anim::Property;
  // The clips reach the card by this object name, "WatchedAdBonusUICard", while tracks without a
  // name act on the panel that holds the animation, which is the shade.
  const std::string cardName = std::string(kPopUpName) + "Card";
  auto& animation = card.panel->AddComponent<platform::anim::Animation>();
  animation.playAutomatically = true;
  // The constant position track is what undoes an exit: that clip leaves the card at 1200, and
  // this one puts it back to 30 while the scale grows from 0.85 to 1.
  animation.AddClip(AnimationClip(kPopUpEnterClip, 0.25f)
                        .Scale({{0.0f, {0.85f, 0.85f, 1}}, {0.25f, {1, 1, 1}}}, Interp::Smooth, cardName)
                        .Curve(Property::AnchoredPositionY, {{0.0f, 30.0f}, {0.25f, 30.0f}}, Interp::Linear, cardName)
                        .Alpha({{0.0f, 0.0f}, {0.25f, kShade.a}}));
  // The clip's name and the OK operation below are both chosen by `garage`; they must stay a pair,
  // because the operation can only play a clip that this animation holds.
  const std::string_view exitClip = garage ? state::kWatchedAdCarSelectorExitClip : state::kWatchedAdPopUpExitClip;
  animation.AddClip(
      AnimationClip(std::string(exitClip), kPopUpExitSeconds)
          .Curve(Property::AnchoredPositionY, {{0.0f, 30.0f}, {kPopUpExitSeconds, 1200.0f}}, Interp::Smooth, cardName)
          .Alpha({{0.0f, kShade.a}, {kPopUpExitSeconds, 0.0f}}));
  out.animation = animation;

  auto& buttons = canvas.AddComponent<garage::ButtonAnimationManagerCarShop>();
  buttons.watchedAnAdPopUpObj = *card.panel;
  buttons.watchedAnAdPopUpAnimObj = animation;
  out.buttons = buttons;
  const auto okOperation = garage ? &garage::ButtonAnimationManagerCarShop::PlayWatchedAdOkButtonCarSelector
                                  : &garage::ButtonAnimationManagerCarShop::PlayWatchedAdOkButton;
  out.ok = &CardButton(*card.card, "WatchedAdOkButton", "OK", Style::Primary, {420, 120}, 56,
                       [exit = platform::Call(out.buttons, okOperation), then = std::move(onOk)] {
                         // The exit starts before the callback, and the callback is tested because
                         // calling an empty std::function throws.
                         exit();
                         if (then) then();
                       });
  return out;
}

}  // namespace content
