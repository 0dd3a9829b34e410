#pragma once
// The car shop's user interface, as an editor would author it: balances, the shown car's name, its
// four figures (fuel, power, torque, year) and its price with the coin, BUY with its confirmation panel (YES / NO), the
// previous and next steps, EXIT, and, for debug builds of the scene only, a control that takes every
// car back. It creates the shop's behaviours (ShopControl, ButtonManagerShop, SpecsManager) on its
// objects with their labels and buttons set and every control bound; the showroom they work on is
// given, so it builds on any scene. The rewarded videos' part: TEST DRIVE (two videos drive the car
// on show for two minutes in the city) with its TestDriveManager, FREE BONUS and the watched-ad
// pop-up, and the panel after a test drive ("HOW WAS IT?", the car, BUY while it is not owned,
// CLOSE) with its TestDriveUIButtonManager; the scene binds the video buttons to its AdManager and
// the manager to its loader.

#include <functional>

#include "garage/ButtonManagerShop.h"
#include "garage/ShopControl.h"
#include "garage/ShopShowroom.h"
#include "garage/SpecsManager.h"
#include "garage/TestDriveManager.h"
#include "garage/TestDriveUIButtonManager.h"
#include "platform/core/Ref.h"

namespace platform {
class Scene;
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace platform

namespace content {

struct CarShopShowroom {
  garage::ShopShowroom index;
  // Shows the model of the (stepped) index: the showroom's update, run after each step and before
  // the shop's own updates. Empty when the showroom follows its index by itself.
  std::function<void()> showShownCar;
};

struct CarShopUiOptions {
  bool debugControls = false;  // adds "ResetCarsButton", which runs ShopControl.ResetCarOwnership
};

struct CarShopUi {
  platform::SceneObject* canvas = nullptr;       // "ShopCanvas"
  platform::SceneObject* buyCarPanel = nullptr;  // "BuyCarPanel", hidden
  platform::Ref<garage::ShopControl> shop;
  platform::Ref<garage::ButtonManagerShop> steps;
  platform::Ref<garage::SpecsManager> specs;
  platform::ui::Text* carName = nullptr;
  platform::ui::Text* carPrice = nullptr;
  platform::ui::Text* buyQuestion = nullptr;
  platform::ui::Button* buyButton = nullptr;
  platform::ui::Button* carLeft = nullptr;
  platform::ui::Button* carRight = nullptr;
  platform::ui::Button* yesButton = nullptr;
  platform::ui::Button* noButton = nullptr;
  platform::ui::Button* exitButton = nullptr;
  platform::ui::Button* resetButton = nullptr;  // only with debugControls

  // The rewarded videos.
  platform::ui::Button* testDriveButton = nullptr;  // "TestDriveButton"
  platform::ui::Text* testDriveText = nullptr;      // its label, "TEST DRIVE" until the first video
  platform::Ref<garage::TestDriveManager> testDrive;
  platform::ui::Button* freeBonusButton = nullptr;     // "FreeBonusButton"
  platform::SceneObject* watchedAdPopUp = nullptr;     // "WatchedAdBonusUI", hidden
  platform::SceneObject* testDriveUI = nullptr;        // "TestDriveUI", hidden
  platform::ui::Text* testDriveCarName = nullptr;      // the car driven, on that panel
  platform::ui::Button* testDriveBuyButton = nullptr;  // hidden when that car is owned
  platform::ui::Button* testDriveCloseButton = nullptr;
  platform::Ref<garage::TestDriveUIButtonManager> testDrivePanel;
};

// Build while the scene is being authored, after the showroom, so the shop starts on the car the
// showroom has settled on.
CarShopUi BuildCarShopUi(platform::Scene& scene, const CarShopShowroom& showroom, const CarShopUiOptions& options = {});

}  // namespace content
