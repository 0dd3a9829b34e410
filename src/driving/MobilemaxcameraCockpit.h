#pragma once
// MobilemaxcameraCockpit: the cockpit view. One finger turns it (see TouchOrbitCamera); it keeps its
// place and takes its angles afresh each time it is enabled. Its distance fields are kept, not used.
// Depends on TouchOrbitCamera.

#include "driving/TouchOrbitCamera.h"

namespace driving {

class MobilemaxcameraCockpit : public TouchOrbitCamera {};

}  // namespace driving
