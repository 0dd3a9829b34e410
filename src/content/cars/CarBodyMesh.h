#pragma once
// The generated body of a car: a loft of cross-sections along the CarProfile (sill, flank, shoulder,
// greenhouse, roof), closed at the bumpers, split into the painted shell and the glass; and the
// painted inner door panels seen through the side windows. Depends on CarProfile, MeshWriter.

#include "content/cars/CarProfile.h"
#include "platform/render/Mesh.h"

namespace content::cars {

struct CarBodyMeshes {
  platform::render::MeshRef paint;        // outer shell, one submesh
  platform::render::MeshRef glass;        // windscreen, side and rear windows
  platform::render::MeshRef innerPanels;  // inside of the doors, facing the cabin
};

CarBodyMeshes BuildCarBody(const CarProfile& profile);

}  // namespace content::cars
