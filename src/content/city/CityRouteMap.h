#pragma once
// CityRouteMap: a city as the game's driver reads it (its places' ways in and its streets). Holds the
// city by reference, or the scene's city slot (the city is built on first use and shared). Depends on
// CityLayout and autodrive/Routes.

#include <memory>
#include <vector>

#include "autodrive/Routes.h"

namespace content::city {

class City;
class CitySlot;

class CityRouteMap : public autodrive::RouteMap {
 public:
  explicit CityRouteMap(const City& city) : city_(&city) {}
  explicit CityRouteMap(std::shared_ptr<CitySlot> slot) : slot_(std::move(slot)) {}

  int PlaceCount() const override;
  autodrive::BayWay WayTo(int place) const override;
  std::vector<glm::vec2> AlongStreets(glm::vec2 fromXZ, glm::vec2 toXZ) const override;
  const std::vector<glm::vec2>& Junctions() const override;

 private:
  const City& city() const;

  std::shared_ptr<CitySlot> slot_;
  const City* city_ = nullptr;
};

}  // namespace content::city
