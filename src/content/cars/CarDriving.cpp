#include "content/cars/CarDriving.h"

namespace content::cars {

void AttachDriving(platform::SceneObject& /*root*/, const CarSpec& /*spec*/) {}

}  // namespace content::cars
