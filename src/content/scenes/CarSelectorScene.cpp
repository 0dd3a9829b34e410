/*
 * Builds the garage scene as one stage: showroom, paint controllers, screen controls and
 * customisation screen are created first, then joined by listeners on their buttons. A press on an
 * arrow moves the index, refreshes the showroom, skips on in the same direction and at last hands
 * the car to the paint controllers, so the order in which listeners are added matters. The step
 * and select listeners hold Refs and test them, so a press does nothing for a component that is
 * gone. Purchases and the free bonus meet in the CustomizeBuy component, which holds the balances
 * and their labels.
 */
#include "content/scenes/CarSelectorScene.h"

#include <initializer_list>

#include "content/scenes/AdOffers.h"
#include "content/scenes/CustomizationUi.h"
#include "content/scenes/Showroom.h"
#include "content/scenes/ShowroomPaint.h"
#include "content/scenes/ShowroomUi.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "customize/CustomizeBuy.h"
#include "customize/CustomizeManager.h"
#include "customize/LicensePlateTransfer.h"
#include "garage/ButtonManager.h"
#include "garage/CarSelector.h"
#include "garage/DataHandler.h"
#include "garage/UpdateCarSelector.h"
#include "platform/core/Call.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/BalanceLabels.h"

namespace content {

using namespace content::ui;
using platform::Ref;
using platform::Scene;

namespace {

// The select button says whether the shown car is the one already chosen: "SELECT" while it can be
// pressed, "SELECTED" (and a dimmer label) once it is the car the player drives.
class SelectButtonLabel : public platform::Behaviour {
 public:
  Ref<platform::ui::Button> button;
  Ref<platform::ui::Text> label;

 protected:
  // The label mirrors the button's interactable flag and never sets it, so whoever enables or
  // greys the button needs to know nothing of the text.
  void LateUpdate() override {
    if (!button || !label) return;
    const bool canSelect = button->interactable;
    if (shown_ == static_cast<int>(canSelect)) return;
    shown_ = static_cast<int>(canSelect);
    label->text = canSelect ? "SELECT" : "SELECTED";
    label->color.a = canSelect ? 1.0f : 0.6f;
  }

 private:
  // The last flag shown, as 0 or 1; -1 equals neither, so the first update is sure to write the
  // label.
  int shown_ = -1;
};

// The customisation screen's controls on the paint, rim and plate controllers: a swatch or a rim
// previews its item on the car on show, BUY buys what was previewed, APPLY buys the typed plate.
void WireCustomization(Scene& scene, const CustomizationUi& ui, const ShowroomPaint& paint) {
  customize::CustomizeBuy& buy = *paint.buy;
  buy.moneyAmountText = ui.moneyText;
  buy.rubiesAmountText = ui.rubiesText;
  buy.rubiesAnimObj = ui.notEnoughRubiesAnimation;
  // The tables hold pointers to members, so label c goes into the field named by kColourLabels[c];
  // the labels must come in the table's order or prices would appear under the wrong swatch.
  for (std::size_t c = 0; c < ui.colorPriceLabels.size(); ++c)
    buy.*customize::CustomizeBuy::kColourLabels[c] = ui.colorPriceLabels[c];
  for (std::size_t n = 0; n < ui.rimPriceLabels.size(); ++n)
    buy.*customize::CustomizeBuy::kRimLabels[n] = ui.rimPriceLabels[n];

  using Preview = void (customize::CustomizeManager::*)();
  // Position is the only link between a button and its preview: the first swatch runs Blue and the
  // eighth runs Gray. The loops below follow the button count, so there may be no more buttons
  // than entries here, eight colours and six rims; a new item needs both.
  const Preview colours[] = {&customize::CustomizeManager::Blue,   &customize::CustomizeManager::Green,
                             &customize::CustomizeManager::Red,    &customize::CustomizeManager::Yellow,
                             &customize::CustomizeManager::Black,  &customize::CustomizeManager::White,
                             &customize::CustomizeManager::Orange, &customize::CustomizeManager::Gray};
  const Preview rims[] = {&customize::CustomizeManager::WheelSet01, &customize::CustomizeManager::WheelSet02,
                          &customize::CustomizeManager::WheelSet03, &customize::CustomizeManager::WheelSet04,
                          &customize::CustomizeManager::WheelSet05, &customize::CustomizeManager::WheelSet06};
  const Ref<customize::CustomizeManager> manager = *paint.manager;
  const Ref<customize::CustomizeBuy> seller = buy;
  for (std::size_t c = 0; c < ui.colorButtons.size(); ++c)
    ui.colorButtons[c]->onClick.Add(platform::Call(manager, colours[c]));
  for (std::size_t n = 0; n < ui.rimButtons.size(); ++n)
    ui.rimButtons[n]->onClick.Add(platform::Call(manager, rims[n]));
  ui.buyButton->onClick.Add(platform::Call(seller, &customize::CustomizeBuy::BuyBodyColor));
  ui.buyRimButton->onClick.Add(platform::Call(seller, &customize::CustomizeBuy::BuyRim));

  auto& plates = scene.CreateObject("LicensePlateTransfer").AddComponent<customize::LicensePlateTransfer>();
  plates.inputField = ui.plateInput;
  plates.inputFieldText = ui.plateInputText;
  plates.customizeButtonManager = ui.manager->object();
  plates.rubiesText = ui.plateRubiesText;
  ui.applyLicensePlateButton->onClick.Add(platform::Call(Ref<customize::LicensePlateTransfer>(plates),
                                                         &customize::LicensePlateTransfer::ApplyLicensePlate));
}

// The free bonus, top right of the car-selection screen: a video pays the bonus and the pop-up on
// the canvas thanks for it; its OK brings the customisation screen's balances up to date.
void FreeBonus(Scene& scene, const ShowroomControls& controls, const ShowroomPaint& paint) {
  menus::AdManager& ads = AddAdManager(scene);
  const Ref<customize::CustomizeBuy> buy = *paint.buy;
  // `true` picks the garage's OK and exit clip. Only the panel is kept, for the manager's use
  // after a video; the callback holds a Ref and checks it at the press.
  ads.watchedAdBonusUI =
      MakeWatchedAdPopUp(*controls.canvas, true, [buy] {
        if (customize::CustomizeBuy* b = buy.get())
          state::ShowBalances(b->engine(), b->moneyAmount, b->rubiesAmount, b->moneyAmountText, b->rubiesAmountText);
      }).panel;
  // The button sits on the garage screen while its pop-up sits on the canvas, so the pop-up does
  // not depend on that screen being shown.
  platform::ui::Button& bonus = MakeVideoButton(
      *controls.screen, {.name = "FreeBonusButton",
                         .rect = {.anchor = Anchor::TopRight, .position = {-40, 36}, .size = {400, 100}},
                         .style = Style::Accent,
                         .label = "FREE BONUS",
                         .fontSize = 40});
  BindVideoButton(bonus, ads, &menus::AdManager::rewardedVideoAd, &menus::AdManager::PlayRewardedVideoAd);
}

}  // namespace

// Only registers the stage; the objects are made when the scene runs it, which is why
// `debugControls` is captured by value.
void BuildCarSelector(platform::SceneStages& stages, bool debugControls) {
  stages.Add([debugControls](Scene& scene) {
    const Showroom showroom = BuildShowroom(scene);
    // Paint and rims: the models wear their saved colour and rims.
    const ShowroomPaint paint = BuildShowroomPaint(scene, showroom);
    ShowroomControls controls = BuildShowroomUi(scene, *showroom.carSelector, "GARAGE");
    platform::ui::Button& select =
        MakeButton(*controls.screen, {.name = "SelectCarButton",
                                      .rect = {.anchor = Anchor::Bottom, .position = {0, -50}, .size = {520, 150}},
                                      .style = Style::Primary,
                                      .label = "SELECT",
                                      .fontSize = kBigButtonSize});

    // The text follows the button only if it has a child called "Label" that carries a Text;
    // otherwise the fixed "SELECT" stays.
    if (platform::SceneObject* text = select.object().FindChild("Label"))
      if (auto* label = text->GetComponent<platform::ui::Text>()) {
        auto& follow = select.object().AddComponent<SelectButtonLabel>();
        follow.button = select;
        follow.label = *label;
      }

    // The way to the customisation screen, beside the car: it opens on the colours.
    platform::ui::Button& customize =
        MakeButton(*controls.screen, {.name = "CustomizeButton",
                                      .rect = {.anchor = Anchor::Right, .position = {-40, -40}, .size = {440, 140}},
                                      .style = Style::Accent,
                                      .label = "CUSTOMIZE",
                                      .fontSize = 56});
    const CustomizationUi customization = BuildCustomizationUi(scene, *controls.canvas, *controls.screen);
    // Shows the screen before choosing its page, and each press repeats both, so the screen opens
    // on the colours even if the rims were showing when it was left.
    customize.onClick.Add(platform::Calls(
        platform::Call(customization.manager, &customize::CustomizeButtonManager::ShowCarCustomization),
        platform::Call(customization.manager, &customize::CustomizeButtonManager::colorBackGroundShow)));

    auto& buttons = scene.CreateObject("ButtonManager").AddComponent<garage::ButtonManager>();
    auto& skipper = scene.CreateObject("UpdateCarSelector").AddComponent<garage::UpdateCarSelector>();

    // Wiring: every cross-reference, then the controls' operations in the order the stepping needs.
    buttons.carLeft = *controls.previous;
    buttons.carRight = *controls.next;
    // The manager and the data handler both get the select button, the one as a Button and the
    // other as its object, so both act on the same control.
    buttons.carSelectorBUTTON = select;
    skipper.carSelector = showroom.carSelector->object();
    showroom.dataHandler->carSelectorBUTTON = select.object();
    Ref<garage::ButtonManager> manager = buttons;
    Ref<garage::CarSelector> selector = *showroom.carSelector;
    Ref<garage::UpdateCarSelector> skip = skipper;
    Ref<garage::DataHandler> data = *showroom.dataHandler;
    // Both screens step through the owned cars the same way.
    for (platform::ui::Button* next : {controls.next, customization.next.get()}) {
      // CarRight moves the index first, OnClickInvoke then brings the showroom to it, and
      // SkipRight comes last so that it can carry on rightwards from the car just reached.
      next->onClick.Add([manager] {
        if (manager) manager->CarRight();
      });
      next->onClick.Add([selector] {
        if (selector) selector->OnClickInvoke();
      });
      next->onClick.Add([skip] {
        if (skip) skip->SkipRight();
      });
    }
    // The mirror of the loop above: the same three steps in the same order, with CarLeft and
    // SkipLeft. A change to one loop belongs in the other, or the two directions would behave
    // differently.
    for (platform::ui::Button* previous : {controls.previous, customization.previous.get()}) {
      previous->onClick.Add([manager] {
        if (manager) manager->CarLeft();
      });
      previous->onClick.Add([selector] {
        if (selector) selector->OnClickInvoke();
      });
      previous->onClick.Add([skip] {
        if (skip) skip->SkipLeft();
      });
    }
    // After the showroom's own operations, the paint controllers take the car now on show.
    for (platform::ui::Button* step :
         {controls.next, controls.previous, customization.next.get(), customization.previous.get()})
      FollowShowroomStep(*step, paint);
    // Two listeners share the press: the manager's own handling of the button runs first, then the
    // data handler's selectCar.
    select.onClick.Add([manager] {
      if (manager) manager->CarSelectorBUTTON();
    });
    select.onClick.Add([data] {
      if (data) data->selectCar();
    });
    WireCustomization(scene, customization, paint);
    FreeBonus(scene, controls, paint);
    // Placed on the customisation screen, not on the garage's own, so it is reached through
    // CUSTOMIZE.
    if (debugControls)
      MakeButton(*customization.screen, {.name = "EraseSavedStateButton",
                                         .rect = {.anchor = Anchor::TopLeft, .position = {40, 160}, .size = {300, 90}},
                                         .style = Style::Ghost,
                                         .label = "ERASE SAVE",
                                         .fontSize = kCaptionSize,
                                         .onClick = platform::Call(Ref<customize::CustomizeBuy>(*paint.buy),
                                                                   &customize::CustomizeBuy::EraseSavedState)});
  });
}

}  // namespace content
