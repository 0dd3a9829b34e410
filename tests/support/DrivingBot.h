#pragma once
// The tests' driving bot is the game's own driver.

#include "autodrive/PathDriver.h"

namespace testsupport {

using DrivingBot = autodrive::PathDriver;

}  // namespace testsupport
