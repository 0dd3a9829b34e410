/*
 * Builds the car shop's whole screen on one canvas and returns handles to its parts for the scene
 * to wire further. Three controllers on the canvas, for buying, stepping and figures, share one
 * showroom index. After a step one shared routine, afterStep, refreshes the showroom, the buy
 * control, the price, the figures and the name; BUY on the test-drive panel goes through it too.
 * Cards for the purchase question, the ad bonus and the test-drive review sit on the same canvas.
 * The controllers must be stored in the result before buttons are made, because the buttons bind
 * to those handles.
 */
#include "content/scenes/CarShopUi.h"

#include <string>

#include "content/scenes/AdOffers.h"
#include "content/ui/AdPictures.h"
#include "content/ui/GamePictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "garage/TestUIManager.h"
#include "menus/FpsCount.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Call.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "state/BalanceLabels.h"
#include "state/Balances.h"
#include "state/CarCatalogue.h"
#include "state/SavedKeys.h"

namespace content {

namespace {

using namespace platform::ui;
using namespace content::ui;
using garage::ButtonManagerShop;
using garage::ShopControl;
using garage::SpecsManager;
using platform::Call;
using platform::Calls;
using platform::Ref;
using platform::SceneObject;

// The figures sit in a group scaled so that the catalogue's fuel font sizes (16, and 10
// for the long "ELECTRICITY") read at the HUD's caption size.
constexpr float kSpecsScale = 2.75f;
constexpr float kSpecValueSize = 16.0f;  // before any car's figures are shown
// Both the row positions and the panel's height come from this, so a change moves them together:
// four rows give a panel 28 + 4 * 92 = 396 high.
constexpr float kSpecRowHeight = 92.0f;

Text& SpecRow(SceneObject& panel, const std::string& name, const std::string& caption, int row) {
  // Row 0 starts at 28 and row 3 at 28 + 3 * 92 = 304, so with its height of 70 the last row ends
  // at 374, inside the panel's 396.
  const float y = 28.0f + kSpecRowHeight * static_cast<float>(row);
  MakeLabel(panel, {.name = name + "Caption",
                    .rect = {.anchor = Anchor::TopLeft, .position = {32, y}, .size = {200, 70}},
                    .text = caption,
                    .fontSize = kCaptionSize,
                    .color = kSoftText,
                    .align = TextAlign::Left,
                    .wrap = false});
  // An invisible holder whose size is divided by the scale it gets below: 208 / 2.75 is about
  // 75.6, which scaled up covers 208 again and ends at 232 + 208 = 440 in the 480 wide panel. Text
  // in it is enlarged alike, so size 16 reads as 44 and size 10 as 27.5.
  SceneObject& group = MakePanel(panel, {.name = name + "Value",
                                         .rect = {.anchor = Anchor::TopLeft,
                                                  .position = {232, y},
                                                  .size = {208.0f / kSpecsScale, 70.0f / kSpecsScale}},
                                         .color = glm::vec4(0.0f),
                                         .raycastTarget = false})
                           .object();
  group.transform().SetLocalScale({kSpecsScale, kSpecsScale, 1.0f});
  return MakeLabel(group, {.name = name,
                           .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                           .fontSize = kSpecValueSize,
                           .align = TextAlign::Right,
                           .wrap = false});
}

// The panel after a test drive names the car driven: the car the showroom was saved showing when the
// drive launched, read when the scene wakes, before the showroom settles on the player's own car.
// BUY is there only while that car is not owned.
class TestDriveReview : public platform::Behaviour {
 public:
  Ref<Text> carName;
  Ref<Text> offer;
  Ref<Text> price;
  Ref<Button> buyButton;
  Ref<Button> closeButton;
  // Kept after Awake because BUY on the panel needs it later, when the saved index may already
  // have changed.
  std::int32_t drivenCar = 0;

 protected:
  void Awake() override {
    drivenCar = prefs().GetInt(state::keys::carSelected);
    const state::CarEntry* car = state::FindCar(drivenCar);
    // An index the catalogue does not know counts as owned, so nothing is offered for sale. Car 1
    // counts as owned whatever its key says; any other car needs its sold key to be 1, so one that
    // reads 0 gets the offer, its price and BUY. The null test must come first, since the other
    // two read the entry.
    const bool owned = car == nullptr || car->index == 1 || prefs().GetInt(car->soldKey) == 1;
    if (carName) carName->text = car != nullptr ? std::string(car->modelName) : std::string();
    if (offer) offer->text = owned ? "IT IS IN YOUR GARAGE ALREADY" : "LIKE IT? MAKE IT YOURS";
    if (price) price->text = owned || car == nullptr ? std::string() : std::string(car->priceLabel);
    if (buyButton) buyButton->object().SetActive(!owned);
    // With BUY gone, CLOSE moves from x = 200 to the middle of the card. Nothing here moves it
    // back, as this runs once, on waking.
    if (owned && closeButton)
      if (auto* rect = closeButton->object().GetComponent<platform::ui::RectTransform>()) rect->anchoredPosition.x = 0;
  }
};

}  // namespace

// The showroom is reached only through `showroom`: an index to read and step, and a callback that
// makes the models follow it. The result's plain pointers name objects that belong to the scene,
// so they hold only as long as those objects do.
CarShopUi BuildCarShopUi(platform::Scene& scene, const CarShopShowroom& showroom, const CarShopUiOptions& options) {
  CarShopUi ui;
  Canvas& canvas = MakeCanvas(scene, {.name = "ShopCanvas", .fitSafeArea = true});
  SceneObject& root = canvas.object();
  ui.canvas = &root;

  auto& shop = root.AddComponent<ShopControl>();
  auto& steps = root.AddComponent<ButtonManagerShop>();
  auto& specs = root.AddComponent<SpecsManager>();
  // One index for all three, so a step made by one is what the others read; with separate ones the
  // price, the figures and the buy control could speak of different cars.
  shop.carSelector = steps.carSelector = specs.carSelector = showroom.index;
  ui.shop = shop;
  ui.steps = steps;
  ui.specs = specs;

  // Balances, top right.
  shop.moneyAmountText = WalletPill(root, "MoneyText", {-40, 36}, CoinIcon());
  shop.rubiesAmountText = WalletPill(root, "RubiesText", {-40, 148}, RubyIcon());

  ui.exitButton = &MakeButton(root, {.name = "ExitShopButton",
                                     .rect = {.anchor = Anchor::TopLeft, .position = {40, 36}, .size = {240, 100}},
                                     .style = Style::Danger,
                                     .label = "EXIT",
                                     .onClick = Call(ui.shop, &ShopControl::ExitShop)});

  // The figures, left.
  {
    Image& panel =
        Glass(root, "SpecsPanel",
              {.anchor = Anchor::Left, .position = {40, -40}, .size = {480, 28 + 4 * kSpecRowHeight}}, kInsetRadius);
    SceneObject& p = panel.object();
    specs.fuel = SpecRow(p, "Fuel", "FUEL", 0);
    specs.hp = SpecRow(p, "Hp", "POWER (HP)", 1);
    specs.torque = SpecRow(p, "Torque", "TORQUE", 2);
    specs.year = SpecRow(p, "Year", "YEAR", 3);
  }

  // Name, price and BUY, bottom centre.
  Image& bar =
      Glass(root, "ShopBar", {.anchor = Anchor::Bottom, .position = {0, -36}, .size = {1000, 250}}, kCardRadius);
  ui.carName = &MakeLabel(bar.object(), {.name = "CarName",
                                         .rect = {.anchor = Anchor::Top, .position = {0, 18}, .size = {940, 80}},
                                         .fontSize = 56,
                                         .wrap = false});
  ui.carPrice =
      &MakeLabel(bar.object(), {.name = "CarPrice",
                                .rect = {.anchor = Anchor::BottomLeft, .position = {40, -30}, .size = {500, 110}},
                                .fontSize = 64,
                                .color = kGold,
                                .align = TextAlign::Left,
                                .wrap = false,
                                .spriteSet = CurrencySprites()});
  shop.carPrice = *ui.carPrice;
  ui.buyButton =
      &MakeButton(bar.object(), {.name = "BuyButton",
                                 .rect = {.anchor = Anchor::BottomRight, .position = {-40, -30}, .size = {340, 120}},
                                 .style = Style::Primary,
                                 .label = "BUY",
                                 .fontSize = kBigButtonSize,
                                 .onClick = Call(ui.shop, &ShopControl::ActivateBuyCarPanel)});
  shop.buyButton = *ui.buyButton;
  steps.buyCarBUTTON = *ui.buyButton;

  // The name is scene content: the catalogue's model name of the shown car.
  Text* const nameLabel = ui.carName;
  const Ref<Text> name(*nameLabel);
  const garage::ShopShowroom index = showroom.index;
  // Looks up the index at each call, not when it is created. An index without a catalogue entry
  // leaves the old name standing instead of clearing it.
  auto showName = [name, index] {
    if (const state::CarEntry* car = state::FindCar(index.Index()); car != nullptr && name)
      name->text = std::string(car->modelName);
  };
  showName();

  // The steps: the showroom follows first, then the buy control, the price and the figures.
  auto afterStep = [shown = showroom.showShownCar,
                    update =
                        Calls(Call(ui.shop, &ShopControl::UpdateCarState), Call(ui.shop, &ShopControl::UpdateCarPrice),
                              Call(ui.specs, &SpecsManager::SpecsCheck)),
                    showName] {
    if (shown) shown();
    update();
    showName();
  };
  // Makes one arrow; the two differ in label, side and step function. The step runs before
  // afterStep, so everything refreshed there already reads the new index. `arrow` can capture by
  // reference because it is used only while this function runs; the listener gets its own copy of
  // afterStep.
  auto arrow = [&](const char* buttonName, const char* label, Anchor anchor, float x, auto step) {
    return &MakeButton(root, {.name = buttonName,
                              .rect = {.anchor = anchor, .position = {x, -40}, .size = {150, 190}},
                              .style = Style::Secondary,
                              .label = label,
                              .fontSize = 96,
                              .onClick = Calls(Call(ui.steps, step), afterStep)});
  };
  // The figures panel covers 40 to 520 from the left edge, so this arrow starts at 560, 40 clear
  // of it; the right arrow just keeps a margin of 40.
  ui.carLeft = arrow("CarLeftButton", "<", Anchor::Left, 560, &ButtonManagerShop::CarLeft);
  ui.carRight = arrow("CarRightButton", ">", Anchor::Right, -40, &ButtonManagerShop::CarRight);
  steps.carLeft = *ui.carLeft;
  steps.carRight = *ui.carRight;

  // The question: YES buys and shows the result, NO only closes.
  {
    Card card = MakeCard(root, "BuyCarPanel", "BUY CAR", Style::Primary, {1000, 600});
    ui.buyCarPanel = card.panel;
    shop.buyCarPanel = card.panel;
    ui.buyQuestion = &MakeLabel(*card.card, {.name = "BuyCarYesNoText",
                                             .rect = {.anchor = Anchor::Top, .position = {0, 130}, .size = {880, 240}},
                                             .fontSize = 52,
                                             .spriteSet = CurrencySprites()});
    shop.buyCarYesNoText = *ui.buyQuestion;
    // The purchase comes first so that the state and the price are read after it, and the card
    // closes last. The figures and the name are not refreshed, as the car on show stays the same.
    ui.yesButton = &MakeButton(
        *card.card, {.name = "BuyYesButton",
                     .rect = {.anchor = Anchor::Bottom, .position = {-170, -56}, .size = {300, 120}},
                     .style = Style::Primary,
                     .label = "YES",
                     .fontSize = kBigButtonSize,
                     .onClick = Calls(Call(ui.shop, &ShopControl::BuyCar), Call(ui.shop, &ShopControl::UpdateCarState),
                                      Call(ui.shop, &ShopControl::UpdateCarPrice),
                                      Call(ui.shop, &ShopControl::DeactivateBuyCarPanel))});
    ui.noButton =
        &MakeButton(*card.card, {.name = "BuyNoButton",
                                 .rect = {.anchor = Anchor::Bottom, .position = {170, -56}, .size = {300, 120}},
                                 .style = Style::Danger,
                                 .label = "NO",
                                 .fontSize = kBigButtonSize,
                                 .onClick = Call(ui.shop, &ShopControl::DeactivateBuyCarPanel)});
  }

  // Takes every car back in the store; the screen shows it from the next step on.
  if (options.debugControls) {
    ui.resetButton =
        &MakeButton(root, {.name = "ResetCarsButton",
                           .rect = {.anchor = Anchor::BottomLeft, .position = {40, -36}, .size = {300, 90}},
                           .style = Style::Ghost,
                           .label = "RESET CARS",
                           .fontSize = kCaptionSize,
                           .onClick = Call(ui.shop, &ShopControl::ResetCarOwnership)});
  }
  // The rewarded videos: TEST DRIVE, bottom right, counts two videos and drives the car on show;
  // FREE BONUS, beside EXIT. The scene binds both to its AdManager.
  {
    auto& testDrive = root.AddComponent<garage::TestDriveManager>();
    testDrive.carSelectorObj = showroom.index;
    ui.testDrive = testDrive;
    // Made without a label because its face carries three parts of its own: an icon, a title and a
    // smaller line of terms, all in the ink of the Accent style.
    ui.testDriveButton =
        &MakeButton(root, {.name = "TestDriveButton",
                           .rect = {.anchor = Anchor::BottomRight, .position = {-40, -36}, .size = {400, 200}},
                           .style = Style::Accent});
    SceneObject& face = FaceOf(*ui.testDriveButton);
    const glm::vec4 ink = ColorsOf(Style::Accent).text;
    MakeImage(face, {.name = "TestDriveIcon",
                     .rect = {.anchor = Anchor::TopLeft, .position = {30, 30}, .size = {60, 60}},
                     .sprite = VideoIcon(),
                     .color = ink});
    ui.testDriveText = &MakeLabel(face, {.name = "TestDriveText",
                                         .rect = {.anchor = Anchor::TopLeft, .position = {104, 22}, .size = {270, 76}},
                                         .text = "TEST DRIVE",
                                         .fontSize = 44,
                                         .color = ink,
                                         .align = TextAlign::Left,
                                         .wrap = false});
    testDrive.testDriveText = *ui.testDriveText;
    MakeLabel(face, {.name = "TestDriveOffer",
                     .rect = {.anchor = Anchor::Bottom, .position = {0, -20}, .size = {370, 80}},
                     .text = "2 SHORT VIDEOS UNLOCK\n2 MINUTES IN THE CITY",
                     .fontSize = 25,
                     .color = glm::vec4(glm::vec3(ink), 0.8f),
                     .wrap = false});

    // EXIT covers 40 to 280 from the left, so starting at 300 leaves a gap of 20 on the same line.
    ui.freeBonusButton =
        &MakeVideoButton(root, {.name = "FreeBonusButton",
                                .rect = {.anchor = Anchor::TopLeft, .position = {300, 36}, .size = {400, 100}},
                                .style = Style::Accent,
                                .label = "FREE BONUS",
                                .fontSize = 40});
    // OK shows the new balances; the shop's copies take them too, so a step writes no stale amount.
    const Ref<ShopControl> shopRef = ui.shop;
    // `false` picks the shop's OK and exit clip. The callback looks the shop up through the Ref
    // and does nothing if it is gone.
    ui.watchedAdPopUp =
        MakeWatchedAdPopUp(root, false, [shopRef] {
          if (ShopControl* s = shopRef.get())
            state::ShowBalances(s->engine(), s->moneyAmount, s->rubiesAmount, s->moneyAmountText, s->rubiesAmountText);
        }).panel;
  }

  // After a test drive, once: how was it, and the way to buy the car driven.
  {
    Card card = MakeCard(root, "TestDriveUI", "HOW WAS IT?", Style::Primary, {1000, 640});
    ui.testDriveUI = card.panel;
    // The panel's manager and the review sit on the canvas, not on the card, so hiding the card
    // does not switch them off.
    auto& panel = root.AddComponent<garage::TestDriveUIButtonManager>();
    panel.testDriveUI = *card.panel;
    ui.testDrivePanel = panel;
    auto& review = root.AddComponent<TestDriveReview>();
    MakeLabel(*card.card, {.name = "TestDriveUICaption",
                           .rect = {.anchor = Anchor::Top, .position = {0, 108}, .size = {900, 56}},
                           .text = "YOUR TEST DRIVE OF THE",
                           .fontSize = 38,
                           .color = kSoftText});
    ui.testDriveCarName =
        &MakeLabel(*card.card, {.name = "TestDriveCarName",
                                .rect = {.anchor = Anchor::Top, .position = {0, 166}, .size = {940, 96}},
                                .fontSize = 72,
                                .wrap = false});
    // The labels are handed over during the build, ahead of the scene's wake-up; the review fills
    // them then, which is why they are made without text.
    review.carName = *ui.testDriveCarName;
    review.offer = MakeLabel(*card.card, {.name = "TestDriveUIOffer",
                                          .rect = {.anchor = Anchor::Top, .position = {0, 276}, .size = {900, 60}},
                                          .fontSize = 42,
                                          .color = kSoftText});
    review.price = MakeLabel(*card.card, {.name = "TestDriveUIPrice",
                                          .rect = {.anchor = Anchor::Top, .position = {0, 340}, .size = {700, 84}},
                                          .fontSize = 60,
                                          .color = kGold,
                                          .wrap = false,
                                          .spriteSet = CurrencySprites()});
    const Ref<garage::TestDriveUIButtonManager> panelRef = panel;
    const Ref<TestDriveReview> reviewRef = review;
    const Ref<ShopControl> shopRef = ui.shop;
    // BUY brings the car driven on show, as a step would, and asks the shop's question for it.
    ui.testDriveBuyButton = &MakeButton(
        *card.card, {.name = "TestDriveBuyButton",
                     .rect = {.anchor = Anchor::Bottom, .position = {-200, -56}, .size = {340, 120}},
                     .style = Style::Primary,
                     .label = "BUY",
                     .fontSize = kBigButtonSize,
                     .onClick = Calls(Call(panelRef, &garage::TestDriveUIButtonManager::DeactivateTestDriveUI),
                                      [reviewRef, shopRef, index, afterStep] {
                                        // The card has been told to close by now. An unknown
                                        // driven car stops here, before the index is touched, so
                                        // the showroom is not sent to a car that the catalogue
                                        // lacks.
                                        if (!reviewRef || !shopRef || state::FindCar(reviewRef->drivenCar) == nullptr)
                                          return;
                                        // Step takes a distance, not a target: with car 5 driven
                                        // and car 2 on show it moves by 5 - 2 = 3, and by 0 when
                                        // the car is already there.
                                        index.Step(reviewRef->drivenCar - index.Index());
                                        // Enabled before the refresh, so that UpdateCarState,
                                        // which runs inside afterStep, can still settle the button
                                        // for this car.
                                        if (shopRef->buyButton) shopRef->buyButton->interactable = true;
                                        afterStep();
                                        // Asked last, once index, price and name have been brought
                                        // to the driven car, since the question is about the car
                                        // on show.
                                        shopRef->ActivateBuyCarPanel();
                                      })});
    review.buyButton = *ui.testDriveBuyButton;
    ui.testDriveCloseButton =
        &MakeButton(*card.card, {.name = "TestDriveCloseButton",
                                 .rect = {.anchor = Anchor::Bottom, .position = {200, -56}, .size = {340, 120}},
                                 .style = Style::Secondary,
                                 .label = "CLOSE",
                                 .fontSize = kBigButtonSize,
                                 .onClick = Call(panelRef, &garage::TestDriveUIButtonManager::DeactivateTestDriveUI)});
    review.closeButton = *ui.testDriveCloseButton;
  }
  // Debug builds: TEST shows a frame counter and four controls that skip the waits of the videos;
  // they are hidden whenever the shop starts.
  if (options.debugControls) {
    auto& tests = root.AddComponent<garage::TestUIManager>();
    const Ref<garage::TestUIManager> testsRef = tests;
    Text& fps = MakeLabel(root, {.name = "TestFps",
                                 .rect = {.anchor = Anchor::Top, .position = {0, 196}, .size = {300, 50}},
                                 .text = "0 FPS",
                                 .fontSize = kCaptionSize,
                                 .color = kSoftText});
    fps.object().AddComponent<menus::FpsCount>().fpsText = fps;
    tests.fps = fps.object();
    const Ref<ShopControl> shopRef = ui.shop;
    // Returns a listener for a fixed payment, so pay(100000, 0) gives a press that adds 100000
    // money and no rubies. The Ref and the amounts are copied into it, as it outlives this call.
    auto pay = [shopRef](std::int64_t money, std::int64_t rubies) {
      return [shopRef, money, rubies] {
        if (ShopControl* s = shopRef.get()) {
          state::AddToBalances(s->prefs(), money, rubies);
          state::ShowBalances(s->engine(), s->moneyAmount, s->rubiesAmount, s->moneyAmountText, s->rubiesAmountText);
        }
      };
    };
    const Ref<garage::TestDriveUIButtonManager> panelRef = ui.testDrivePanel;
    // Entry i goes with slot i and with the loop's count of 4, so a new control needs an entry, a
    // slot and a higher bound. The std::function type lets bound calls and plain lambdas stand in
    // one table.
    const std::pair<const char*, std::function<void()>> controls[] = {
        {"1 TEST VIDEO", Call(ui.testDrive, &garage::TestDriveManager::TestDriveButton)},
        {"+100.000", pay(100000, 0)},
        {"+10 RUBIES", pay(0, 10)},
        {"AFTER DRIVE", [panelRef] {
           if (!panelRef) return;
           // Opens the panel without a real drive: the flag is set by hand first, then the panel
           // is asked for. Its text is still what TestDriveReview wrote on waking, so it names the
           // car saved at that time.
           panelRef->canActivateTestDriveUI = 1;
           panelRef->ActivateTestDriveUI();
         }}};
    Ref<SceneObject>* slots[] = {&tests.button1, &tests.button2, &tests.button3, &tests.button4};
    // Two columns and two rows: the remainder picks the side and the whole-number division the
    // row, so i = 2 lands at x = -130, y = 36 + 80 = 116 and i = 3 beside it at 130. The second
    // row ends at 186, just above the frame counter at 196.
    for (int i = 0; i < 4; ++i) {
      Button& b = MakeButton(root, {.name = "TestButton" + std::to_string(i + 1),
                                    .rect = {.anchor = Anchor::Top,
                                             .position = {i % 2 == 0 ? -130.0f : 130.0f, 36.0f + 80.0f * (i / 2)},
                                             .size = {240, 70}},
                                    .style = Style::Ghost,
                                    .label = controls[i].first,
                                    .fontSize = 28,
                                    .onClick = controls[i].second});
      *slots[i] = b.object();
    }
    MakeButton(root, {.name = "TestUIButton",
                      .rect = {.anchor = Anchor::BottomLeft, .position = {40, -140}, .size = {300, 90}},
                      .style = Style::Ghost,
                      .label = "TEST",
                      .fontSize = kCaptionSize,
                      .onClick = [testsRef] {
                        if (!testsRef) return;
                        // The counter's own visibility serves as the record of whether the
                        // controls are out, so no second flag can disagree with it; a missing
                        // counter counts as hidden.
                        if (testsRef->fps && testsRef->fps->activeSelf())
                          testsRef->HideTestUI();
                        else
                          testsRef->ShowTestUI();
                      }});
  }
  return ui;
}

}  // namespace content
