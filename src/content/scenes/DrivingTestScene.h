#pragma once
// The drawing sandbox: ground, roads, a parking lot, buildings and a few lit, shadowed shapes with a
// camera the player can fly. It stands at the parking city's build index until the city exists.

namespace platform {
class SceneStages;
}

namespace content {

void BuildSandbox(platform::SceneStages& stages);

}  // namespace content
