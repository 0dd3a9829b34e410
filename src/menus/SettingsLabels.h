#pragma once
// Helpers the settings selectors share: the clamp of a choice index, showing one label of a set,
// and reaching the car controllers the control choices apply to.

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Engine;
namespace vehicle {
class CarController;
}
}  // namespace platform

namespace menus {

// Below 1 -> 1, above `count` -> `count`.
constexpr std::int32_t ClampChoice(std::int32_t index, std::int32_t count) {
  return index < 1 ? 1 : (index > count ? count : index);
}

// Shows `shown` and hides every other label of `labels` (unset ones are skipped).
void ShowOnly(const platform::Ref<platform::SceneObject>& shown,
              std::initializer_list<const platform::Ref<platform::SceneObject>*> labels);

// Every car controller in the loaded scenes, inactive ones included.
void ForEachCarController(platform::Engine& engine, const std::function<void(platform::vehicle::CarController&)>& f);

}  // namespace menus
