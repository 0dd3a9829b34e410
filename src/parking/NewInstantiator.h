#pragma once
// NewInstantiator: shows one of two authored cars from the saved car index (2: the Passat, 3: the
// RS6); other indices change nothing.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class NewInstantiator : public platform::Behaviour {
 public:
  std::int32_t carSel = 0;
  platform::Ref<platform::SceneObject> vwPassat;
  platform::Ref<platform::SceneObject> audiRS62019;

 protected:
  void Start() override;
};

}  // namespace parking
