#pragma once
// GraphicsSetter: placed on the settings screens; it does nothing.

#include "platform/core/Behaviour.h"

namespace menus {

class GraphicsSetter : public platform::Behaviour {};

}  // namespace menus
