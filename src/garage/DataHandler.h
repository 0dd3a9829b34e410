#pragma once
// DataHandler: the garage's data holder. It keeps the chosen car index in memory (read from the
// saved "carSelect" when it is created) for the behaviours that show the chosen car.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace garage {

class DataHandler : public platform::Behaviour {
 public:
  std::int32_t carSel = 0;
  platform::Ref<platform::SceneObject> carSelectorObj;
  platform::Ref<platform::SceneObject> carSelectorBUTTON;

 protected:
  void Awake() override;
};

}  // namespace garage
