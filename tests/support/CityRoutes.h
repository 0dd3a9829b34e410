#pragma once
// The game driver's routes through a city, for the tests: the same routes, taking the city itself.

#include <vector>

#include <glm/vec2.hpp>

#include "autodrive/Routes.h"
#include "support/Dubins.h"

namespace content::city {
class City;
}

namespace testsupport {

using autodrive::Append;
using autodrive::KeepRight;
using autodrive::kKeepRight;
using autodrive::kRouteTurnRadius;
using autodrive::SmoothCorners;

std::vector<glm::vec2> IntoBay(const content::city::City& city, const GroundPose& car, int number);
std::vector<glm::vec2> BayToBay(const content::city::City& city, const GroundPose& car, int number, int next);
std::vector<glm::vec2> StreetToTarget(const content::city::City& city, const GroundPose& car, int next);
std::vector<glm::vec2> FromTargetIntoBay(const content::city::City& city, int number, float headingDeg);

}  // namespace testsupport
