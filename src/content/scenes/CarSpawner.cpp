/*
 * Creates the spawner object and fills its car fields, numbered from 1 to state::kCarCount
 * inclusive, with one template per number built from the same definition.
 */
#include "content/scenes/CarSpawner.h"

#include "parking/InstantiatePref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "state/CarCatalogue.h"

namespace content {

parking::InstantiatePref& AddCarSpawner(platform::Scene& scene, const cars::CarTemplateDef& def) {
  auto& spawner = scene.CreateObject("CarSpawner").AddComponent<parking::InstantiatePref>();
  for (int i = 1; i <= state::kCarCount; ++i) spawner.CarField(i) = cars::CarTemplate(i, def);
  return spawner;
}

}  // namespace content
