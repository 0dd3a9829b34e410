/*
 * Wraps a catalogue car's model in a new prefab that builds the model, runs the scene's kits on
 * its root in list order, then places it.
 */
#include "content/cars/CarTemplate.h"

#include <memory>
#include <utility>

#include "content/cars/CarModels.h"
#include "content/cars/CarSpecs.h"
#include "platform/core/SceneObject.h"

namespace content::cars {

platform::PrefabRef CarTemplate(int carIndex, CarTemplateDef def) {
  platform::PrefabRef model = CarModel(carIndex);
  const CarSpec* spec = FindCarSpec(carIndex);
  if (!model || spec == nullptr) return nullptr;
  // The prefab may build many times, so the lambda owns the model and kits, while the spec row is
  // a bare pointer that must outlive it.
  return std::make_shared<const platform::Prefab>(platform::Prefab{
      model->name, [model, spec, def = std::move(def)](platform::Scene& scene) -> platform::SceneObject& {
        platform::SceneObject& car = model->build(scene);
        for (const CarKit& kit : def.kits) kit(car, *spec);
        car.transform().SetPosition(def.positionWS);
        car.transform().SetEulerAngles({0.0f, def.headingDegrees, 0.0f});
        return car;
      }});
}

}  // namespace content::cars
