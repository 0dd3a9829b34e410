/*
 * Answers the driver's questions about places and streets by passing them to the city, flattening
 * world positions to (x, z).
 */
#include "content/city/CityRouteMap.h"

#include "content/city/CityLayout.h"

namespace content::city {

// The slot wins when there is one; otherwise the city given by reference must outlive this map.
const City& CityRouteMap::city() const { return slot_ ? slot_->city() : *city_; }

int CityRouteMap::PlaceCount() const { return static_cast<int>(city().places().size()); }

autodrive::BayWay CityRouteMap::WayTo(int place) const {
  const Access& a = city().AccessTo(place);
  return {.roadPoint = {a.roadPointWS.x, a.roadPointWS.z},
          .target = {a.targetWS.x, a.targetWS.z},
          .bayCentre = {a.bayCentreWS.x, a.bayCentreWS.z},
          .entryDirection = a.entryDirection};
}

std::vector<glm::vec2> CityRouteMap::AlongStreets(glm::vec2 fromXZ, glm::vec2 toXZ) const {
  return city().RouteAlongStreets(fromXZ, toXZ);
}

const std::vector<glm::vec2>& CityRouteMap::Junctions() const { return city().Junctions(); }

}  // namespace content::city
