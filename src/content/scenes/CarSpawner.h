#pragma once
// The car spawner of a driving scene: one object "CarSpawner" whose InstantiatePref holds the
// template of every car, each built from the same definition (the scene's kits and its start), so
// the scene spawns the saved car dressed the way that scene needs. Depends on content/cars and the
// parking spawner.

#include "content/cars/CarTemplate.h"

namespace platform {
class Scene;
}
namespace parking {
class InstantiatePref;
}

namespace content {

parking::InstantiatePref& AddCarSpawner(platform::Scene& scene, const cars::CarTemplateDef& def);

}  // namespace content
