#pragma once
// CarParts: on a car model's root, the parts the customisation reads by list: the painted body and
// inner-body renderers, the four wheel renderers (front-left, front-right, rear-left, rear-right:
// their meshes are the ones a rim set replaces), the six rim-set meshes and the eight body paints.
// Filled when the model is built; holds no behaviour. Depends on core Component, render types.

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace content::cars {

class CarParts : public platform::Component {
 public:
  int carIndex = 0;
  platform::Ref<platform::render::MeshRenderer> body;
  platform::Ref<platform::render::MeshRenderer> interior;
  std::array<platform::Ref<platform::render::MeshRenderer>, 4> wheels;  // FL, FR, RL, RR
  std::vector<platform::render::MeshRef> rimSets;                       // entry r = rim number r
  std::vector<platform::render::MaterialRef> bodyPaints;                // entry c = colour number c
};

}  // namespace content::cars
