#include "content/scenes/CarShopUi.h"

#include <string>

#include "content/ui/GamePictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "platform/core/Call.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "state/CarCatalogue.h"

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
constexpr float kSpecRowHeight = 92.0f;

Text& SpecRow(SceneObject& panel, const std::string& name, const std::string& caption, int row) {
  const float y = 28.0f + kSpecRowHeight * static_cast<float>(row);
  MakeLabel(panel, {.name = name + "Caption",
                    .rect = {.anchor = Anchor::TopLeft, .position = {32, y}, .size = {200, 70}},
                    .text = caption,
                    .fontSize = kCaptionSize,
                    .color = kSoftText,
                    .align = TextAlign::Left,
                    .wrap = false});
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

}  // namespace

CarShopUi BuildCarShopUi(platform::Scene& scene, const CarShopShowroom& showroom, const CarShopUiOptions& options) {
  CarShopUi ui;
  Canvas& canvas = MakeCanvas(scene, {.name = "ShopCanvas", .fitSafeArea = true});
  SceneObject& root = canvas.object();
  ui.canvas = &root;

  auto& shop = root.AddComponent<ShopControl>();
  auto& steps = root.AddComponent<ButtonManagerShop>();
  auto& specs = root.AddComponent<SpecsManager>();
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
  auto arrow = [&](const char* buttonName, const char* label, Anchor anchor, float x, auto step) {
    return &MakeButton(root, {.name = buttonName,
                              .rect = {.anchor = anchor, .position = {x, -40}, .size = {150, 190}},
                              .style = Style::Secondary,
                              .label = label,
                              .fontSize = 96,
                              .onClick = Calls(Call(ui.steps, step), afterStep)});
  };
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
  return ui;
}

}  // namespace content
