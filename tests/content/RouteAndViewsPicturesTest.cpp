// Pictures of the route guide and the views in the parking city: the HUD with the corner map and the
// route, the pause screen's map zoomed in and out, the view rising over the bay at parking speed, the
// cockpit and the top-down view. Saved under pictures/ for people to look at; checked where a fault
// would show: the route on the map and on the road, the map's zoom, the views' cameras.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityPlan.h"
#include "content/scenes/CityMinimap.h"
#include "driving/CameraSwitcher.h"
#include "driving/ChaseRig.h"
#include "driving/RainController.h"
#include "parking/GameManager.h"
#include "parking/ParkingManager.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"
#include "support/SharedCity.h"
#include "support/SharedCityNav.h"

namespace {

using testsupport::Image;
using testsupport::Share;

bool RouteYellow(glm::vec3 c) { return c.r > 0.75f && c.g > 0.6f && c.b < 0.3f; }

class RouteAndViewsPicturesTest : public testsupport::SharedCity<testsupport::PictureTest> {
 protected:
  void StartRoutedCity() {
    StartCity(4);
    // The shared mesh, so the route is there at once and the same in every run.
    if (auto* surface = platform::nav::NavMeshSurface::In(engine->activeScene()))
      surface->SetMesh(testsupport::SharedCityNav(Layout()));
  }
  parking::ParkingManager& Manager() {
    return *Named(state::kParkingManagerName).GetComponent<parking::ParkingManager>();
  }
  void PutBayAt(int number) {
    const content::city::Place& p = Layout().PlaceAt(number);
    Manager().parkingSpot->transform().SetPosition(p.bayWS);
    Manager().parkingSpot->transform().SetEulerAngles({p.xAngle, 0.0f, p.heading});
    Manager().target->transform().SetPosition(p.targetWS);
  }
  void PutCar(glm::vec3 at, glm::vec2 facing) {
    platform::SceneObject* car = engine->FindWithTag(state::kPlayerCarTag);
    ASSERT_NE(car, nullptr);
    const float heading = std::atan2(facing.x, facing.y);
    car->GetComponent<platform::vehicle::VehicleBody>()->Teleport(at + glm::vec3(0, 0.1f, 0),
                                                                  glm::quat(glm::vec3(0.0f, heading, 0.0f)));
  }
  platform::render::Camera& MapCamera() {
    return *Named(state::kMinimapCameraName).GetComponent<platform::render::Camera>();
  }
};

TEST_F(RouteAndViewsPicturesTest, RouteMapAndViews) {
  StartRoutedCity();
  Shoot("warm_up", 30);  // the car is there and the views have found it
  PutBayAt(12);
  const Image hud = Shoot("city_route_hud", 150);  // past the first refresh of the route line
  EXPECT_GT(Share(hud, RectOf("MinimapImage"), RouteYellow), 0.02f) << "the route on the corner map";
  EXPECT_GT(Share(hud, {{420, 220}, {440, 200}}, RouteYellow), 0.003f) << "the route's arrows on the road";

  // The pause map, zoomed in and out with the player's wheel steps standing in.
  Named("PauseButton").GetComponent<platform::ui::Button>()->onClick.Invoke();
  MapCamera().orthographicSize = 60.0f;
  const Image near = Shoot("city_pause_map_near", 3);
  MapCamera().orthographicSize = 360.0f;
  const Image far = Shoot("city_pause_map_far", 3);
  const auto map = RectOf("PauseMapImage");
  EXPECT_GT(map.size.x, 400.0f) << "the pause map is large";
  EXPECT_GT(Share(near, map, RouteYellow), Share(far, map, RouteYellow)) << "zoomed in, the route is wider";
  Named("PauseContinueButton").GetComponent<platform::ui::Button>()->onClick.Invoke();
  Shoot("after_pause", 2);
  EXPECT_FLOAT_EQ(MapCamera().orthographicSize, content::kMinimapSize) << "continue puts the map back";

  // At parking speed by the bay the chase view rises and looks down.
  const content::city::Access& way = Layout().AccessTo(12);
  PutCar(way.approachWS, way.entryDirection);
  const Image parking = Shoot("city_parking_view", 150);
  auto& rig = *Named("CameraPivot").GetComponent<driving::ChaseRig>();
  EXPECT_GT(rig.parkBlend(), 0.9f);
  const glm::vec3 eye = Named("MainCamera").transform().position();
  EXPECT_GT(eye.y - way.approachWS.y, 6.0f) << "the camera is up above the car";
  (void)parking;

  auto& views = *Named("CameraPivot").GetComponent<driving::CameraSwitcher>();
  views.Next();
  const Image cockpit = Shoot("city_cockpit", 20);
  ASSERT_NE(views.cockpitCamera(), nullptr);
  EXPECT_TRUE(views.cockpitCamera()->isActiveAndEnabled());
  EXPECT_FALSE(Named("MainCamera").GetComponent<platform::render::Camera>()->enabled());
  (void)cockpit;

  views.Next();
  const Image topDown = Shoot("city_top_down", 90);
  EXPECT_EQ(views.view(), driving::CameraSwitcher::View::TopDown);
  EXPECT_TRUE(Named("MainCamera").GetComponent<platform::render::Camera>()->enabled());
  const glm::vec3 above = Named("MainCamera").transform().position() - way.approachWS;
  EXPECT_GT(above.y, 20.0f);
  // Above the car, moved a little towards the bay so both are in the picture.
  EXPECT_LT(glm::length(glm::vec2(above.x, above.z)),
            driving::ChaseRig::kParkFocusShare * driving::ChaseRig::kParkFocusReach + 0.5f);

  // Rain, back at the start in the chase view: streaks over the car and a greyer sky; stopped, the
  // sky comes back.
  views.Next();
  const content::city::Pose start = Layout().CarStart();
  PutCar(start.positionWS, {std::sin(glm::radians(start.heading)), std::cos(glm::radians(start.heading))});
  auto& rain = *Named("RainController").GetComponent<driving::RainController>();
  rain.rainStart();
  const Image wet = Shoot("city_rain", 150);
  const platform::ui::UiRect sky{{560, 110}, {160, 30}};
  auto blueSky = [](glm::vec3 c) { return c.b > c.r + 0.12f; };
  EXPECT_LT(Share(wet, sky, blueSky), 0.5f) << "the rainy sky is grey";
  rain.rainStop();
  const Image dry = Shoot("city_after_rain", 150);
  EXPECT_GT(Share(dry, sky, blueSky), 0.5f) << "the sunny sky again";
  (void)topDown;

  // The parking sensors: the car's nose a metre from a building's wall lights the front bars.
  const content::city::CityPlan::Building& building = Layout().plan().buildings().front();
  const glm::vec2 wall = building.footprint.centre - glm::vec2(0.0f, building.footprint.half.y);
  PutCar({wall.x, content::city::kStreetY, wall.y - 1.0f - 2.6f}, {0.0f, 1.0f});
  const Image sensing = Shoot("city_parking_sensors", 60);
  EXPECT_TRUE(Named("SensorGauge").activeInHierarchy()) << "the gauge shows";
  EXPECT_GT(Share(sensing, RectOf("FrontBar1"), [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.7f && c.b < 0.4f; }),
            0.5f)
      << "the yellow front bar is lit";
  EXPECT_LT(Share(sensing, RectOf("RearBar0"), [](glm::vec3 c) { return c.g > 0.7f && c.r < 0.5f; }), 0.2f)
      << "nothing behind";
}

}  // namespace
