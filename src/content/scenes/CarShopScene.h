#pragma once
// The car shop (scene "CarShop", build index 7): the showroom of the garage, where the previous and
// next controls step through every car, owned or not, and BACK returns to the main menu. The shop's
// own panel (price, buying, specifications) is added on top by the shop's builder.

namespace platform {
class SceneStages;
}

namespace content {

void BuildCarShop(platform::SceneStages& stages);

}  // namespace content
