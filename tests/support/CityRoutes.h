#pragma once
// Routes through the parking city for the driving bot: into a bay from wherever the car stands,
// out of a bay back to its street, and along the streets from one place to another, in the city
// given. Paths are ground points (x, z) for the car's centre.

#include <vector>

#include <glm/vec2.hpp>

#include "support/Dubins.h"

namespace content::city {
class City;
}

namespace testsupport {

// Turning radius the routes plan with: wider than every car's own, so the bot keeps up.
inline constexpr float kRouteTurnRadius = 7.5f;

// From a street's centreline to the middle of its right-hand lane.
inline constexpr float kKeepRight = 3.5f;
// The polyline moved `offset` metres to the right of its way, corners and all.
std::vector<glm::vec2> KeepRight(const std::vector<glm::vec2>& points, float offset);

// Rounds the corners of a polyline with arcs of `radius` (less where the legs are short).
std::vector<glm::vec2> SmoothCorners(const std::vector<glm::vec2>& points, float radius);

// From `car` into the bay of place `number`: the shortest of a few curves onto the bay's long axis,
// then straight in to the bay's centre.
std::vector<glm::vec2> IntoBay(const content::city::City& city, const GroundPose& car, int number);

// From `car` standing on the approach side of place `number`'s lot, round to its target and down the
// driveway to its street, then along the streets and up place `next`'s driveway to its target.
std::vector<glm::vec2> BayToBay(const content::city::City& city, const GroundPose& car, int number, int next);

// From `car` standing on a street to place `next`'s target: the streets in the right-hand lane, then
// its driveway.
std::vector<glm::vec2> StreetToTarget(const content::city::City& city, const GroundPose& car, int next);

// Appends `more` to `path`, dropping a first point that repeats the last one.
void Append(std::vector<glm::vec2>& path, const std::vector<glm::vec2>& more);

}  // namespace testsupport
