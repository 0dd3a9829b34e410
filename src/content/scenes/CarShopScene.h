#pragma once
// The car shop (scene "CarShop", build index 7): the showroom of the garage under the shop's screen
// (CarShopUi), whose previous and next controls step through every car, owned or not.

namespace platform {
class SceneStages;
}

namespace content {

void BuildCarShop(platform::SceneStages& stages);

}  // namespace content
