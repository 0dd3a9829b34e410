#pragma once
// CustomizeApply: dresses the driven car in its saved colour and rim set when the car starts. It
// does not know which car it is on: the object names of its body, inner body and front-left wheel
// pick the chosen keys from a fixed table (exact, case-sensitive). A car whose names are not in the
// table wears colour 0 and rim set 1; a stored value out of range leaves the car as authored. Only
// entry 0 of the renderer lists is painted, and the four wheels get the rim mesh.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace customize {

class CustomizeApply : public platform::Behaviour {
 public:
  std::vector<platform::render::MaterialRef> carBodyMat;                               // entry c = colour number c
  std::vector<platform::Ref<platform::render::MeshRenderer>> rendererCarBody;          // entry 0: the body
  std::vector<platform::Ref<platform::render::MeshRenderer>> rendererCarBodyInterior;  // entry 0: the inner body
  // Entries 0..3: the wheels, front-left first; each renderer's mesh is its rim.
  std::vector<platform::Ref<platform::render::MeshRenderer>> wheelMeshFilter;
  std::vector<platform::render::MeshRef> rimSetArray;  // entry r = rim mesh of rim number r
  std::int32_t chosenColor = 0;                        // found for this car at start
  std::int32_t chosenRim = 0;

 protected:
  void Start() override;
};

}  // namespace customize
