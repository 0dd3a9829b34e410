/*
 * Each function wraps the city in a temporary CityRouteMap and passes it, with the other arguments
 * unchanged, to the autodrive function of the same name. The map lasts only for that call, and the
 * route comes back as a vector of its own.
 */
#include "support/CityRoutes.h"

#include "content/city/CityRouteMap.h"

namespace testsupport {

std::vector<glm::vec2> IntoBay(const content::city::City& city, const GroundPose& car, int number) {
  return autodrive::IntoBay(content::city::CityRouteMap(city), car, number);
}

std::vector<glm::vec2> BayToBay(const content::city::City& city, const GroundPose& car, int number, int next) {
  return autodrive::BayToBay(content::city::CityRouteMap(city), car, number, next);
}

std::vector<glm::vec2> StreetToTarget(const content::city::City& city, const GroundPose& car, int next) {
  return autodrive::StreetToTarget(content::city::CityRouteMap(city), car, next);
}

std::vector<glm::vec2> FromTargetIntoBay(const content::city::City& city, int number, float headingDeg) {
  return autodrive::FromTargetIntoBay(content::city::CityRouteMap(city), number, headingDeg);
}

}  // namespace testsupport
