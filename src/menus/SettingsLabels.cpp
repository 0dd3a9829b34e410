/*
 * Switches a set of labels over to a single one and runs a function on the car controllers of the
 * persistent and the active scene.
 */
#include "menus/SettingsLabels.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/vehicle/CarController.h"

namespace menus {

void ShowOnly(const platform::Ref<platform::SceneObject>& shown,
              std::initializer_list<const platform::Ref<platform::SceneObject>*> labels) {
  // Labels are compared by the address of the Ref, not by the object it holds, so `shown` has to
  // be the very field that `labels` points to; a copy would not be recognised, and its object
  // would be hidden and then shown again.
  for (const auto* label : labels)
    if (*label && label != &shown) (*label)->SetActive(false);
  if (shown) shown->SetActive(true);
}

void ForEachCarController(platform::Engine& engine, const std::function<void(platform::vehicle::CarController&)>& f) {
  for (platform::Scene* scene : {&engine.persistentScene(), &engine.activeScene()})
    for (const auto& object : scene->objects())
      for (auto* controller : object->GetComponents<platform::vehicle::CarController>()) f(*controller);
}

}  // namespace menus
