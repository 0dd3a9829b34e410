#pragma once
// The game's ground poses and Dubins curves, under the names the tests use.

#include "autodrive/Dubins.h"

namespace testsupport {

using autodrive::DubinsPath;
using autodrive::GroundPose;
using autodrive::HeadingOf;
using autodrive::HeadingVector;

}  // namespace testsupport
