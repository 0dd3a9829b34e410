#pragma once
// Fixed viewpoints in the city, for timing the drawn frame the same way at every run: the start
// (where the camera waits behind the player's car), the busiest junction (the crossing with the most
// streets, nearest the start), the longest street (looking along it from one end) and a lot (the pad
// nearest the start, seen from above at 45 degrees). A scene holding a view keeps its main camera
// there: the follow camera is switched off.
// Depends on content/city (the layout) and the core scene.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace platform {
class Scene;
}

namespace content {

namespace city {
class City;
}

enum class CityView { Start, Junction, Street, Lot };

struct CityViewName {
  std::string_view name;
  CityView view;
};

// Every view with its name, in the order above.
std::span<const CityViewName> CityViewNames();
std::optional<CityView> FindCityView(std::string_view name);
// "start, junction, street and lot"
std::string CityViewList();

struct ViewPose {
  glm::vec3 positionWS{};
  glm::vec3 eulerDegrees{};  // pitch (down positive), yaw (the heading), roll
};

// Where the camera stands for `view` in `city`, and where it looks.
ViewPose CityViewPose(const city::City& city, CityView view);

// Puts the scene's main camera at the view and switches its follow camera off, so it stays there.
// Logs a warning and changes nothing when the scene has no main camera.
void HoldCityView(platform::Scene& scene, const city::City& city, CityView view);

}  // namespace content
