#pragma once
// The car shop (scene "CarShop", build index 7): the showroom of the garage under the shop's screen
// (CarShopUi), whose previous and next controls step through every car, owned or not; its
// advertisement manager (free bonus, test drive) and the loading screen a test drive leaves behind.

namespace platform {
class SceneStages;
}

namespace content {

// With `debugControls` the screen has RESET CARS, which takes every car back.
void BuildCarShop(platform::SceneStages& stages, bool debugControls = false);

}  // namespace content
