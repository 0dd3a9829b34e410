#include "content/scenes/CarShopScene.h"

#include "content/scenes/Showroom.h"
#include "content/scenes/ShowroomUi.h"
#include "garage/CarSelector.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace content {

namespace {

using platform::Ref;
using platform::Scene;

// What the shop's panel builds on.
struct ShopParts {
  Showroom showroom;
  ShowroomControls controls;
};

// The shop's panel (the price label, BUY, the specifications and their behaviours) is added here,
// on the canvas and the step controls of `parts`.
void ShopPanel(Scene& /*scene*/, const ShopParts& /*parts*/) {}

}  // namespace

void BuildCarShop(platform::SceneStages& stages) {
  stages.Add([](Scene& scene) {
    const Showroom showroom = BuildShowroom(scene);
    const ShowroomControls controls = BuildShowroomUi(scene, *showroom.carSelector, "CAR SHOP");
    // In the shop every car is shown, owned or not: a step moves by one and shows that car.
    Ref<garage::CarSelector> selector = *showroom.carSelector;
    for (auto [button, by] : {std::pair{controls.previous, -1}, std::pair{controls.next, 1}}) {
      button->onClick.Add([selector, by = by] {
        if (!selector) return;
        selector->carSelected += by;
        selector->OnClickInvoke();
      });
    }
    ShopPanel(scene, {showroom, controls});
  });
}

}  // namespace content
