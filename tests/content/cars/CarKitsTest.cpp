// A car model is bare — no behaviour, collider, body or tag — and each kit adds its own parts and
// nothing else: the drive kit makes the model the player's drivable car, with the low beam's light on
// the road, the parking kit gives it the detector on its wheel markers and the crash counter.
// Templates put the kits on in order and stand the car where the scene starts it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/cars/CarModels.h"
#include "content/cars/CarSpecs.h"
#include "content/cars/CarTemplate.h"
#include "content/cars/DriveKit.h"
#include "content/cars/ParkingKit.h"
#include "customize/LicensePlateApply.h"
#include "parking/CrashManager.h"
#include "parking/ParkingLayers.h"
#include "parking/RayScript.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpotLight.h"
#include "platform/ui/WorldText.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/CarCatalogue.h"
#include "support/EngineFixture.h"

namespace content::cars {
namespace {

using platform::SceneObject;

// Appends the object itself before its children, depth first, so the root is the first entry. The
// list is added to, not cleared: callers pass an empty one.
void Collect(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (platform::Transform* child : o.transform().children()) Collect(child->object(), out);
}

class CarKitsTest : public testsupport::EngineTest {
 protected:
  // The parking kit's behaviours warn that this bare scene has no object holder; that is expected.
  CarKitsTest() { engine.log().SetConsoleLevel(spdlog::level::err); }
  // A flat snapshot of raw pointers: objects added later are missing from it, and it must not be
  // used once the root is destroyed.
  static std::vector<SceneObject*> Hierarchy(SceneObject& root) {
    std::vector<SceneObject*> all;
    Collect(root, all);
    return all;
  }
};

TEST_F(CarKitsTest, TheModelIsBare) {
  for (int i = 1; i <= kCarModelCount; ++i) {
    SCOPED_TRACE("car " + std::to_string(i));
    SceneObject& root = scene().Instantiate(*CarModel(i));
    for (SceneObject* o : Hierarchy(root)) {
      // The plates alone carry their text and what shows the saved one on them.
      const auto behaviours = o->GetComponents<platform::Behaviour>();
      // The count of two rules out an extra behaviour, which the two type checks below would let
      // through. Every other object must have none at all.
      if (o->name() == "backLicensePlate" || o->name() == "frontLicensePlate") {
        EXPECT_EQ(behaviours.size(), 2u) << o->name();
        EXPECT_NE(o->GetComponent<platform::ui::WorldText>(), nullptr) << o->name();
        EXPECT_NE(o->GetComponent<customize::LicensePlateApply>(), nullptr) << o->name();
      } else {
        EXPECT_TRUE(behaviours.empty()) << o->name();
      }
      EXPECT_EQ(o->GetComponent<platform::Collider>(), nullptr) << o->name();
      EXPECT_EQ(o->tag(), SceneObject::kUntagged) << o->name();
      EXPECT_EQ(o->layer(), 0) << o->name();
    }
    // Unlike the checks above, which visit the whole hierarchy, the body is looked for on the root
    // alone.
    EXPECT_EQ(root.GetComponent<platform::physics::Rigidbody>(), nullptr);
    scene().Destroy(root);
  }
}

TEST_F(CarKitsTest, EachKitAddsItsPartsAndOnlyThose) {
  // The two flags say which parts a row must show. Most checks compare presence with a flag, so
  // the same line demands the part when its kit is on and its absence when it is not.
  struct Case {
    const char* what;
    std::vector<CarKit> kits;
    bool drives, parks;
  };
  // The last row also shows that the two kits work side by side, with the parking kit put on
  // before the drive kit.
  const Case cases[] = {
      {"drive kit", {DriveKit}, true, false},
      {"parking kit", {ParkingKit}, false, true},
      {"the city's kits", {ParkingKit, DriveKit}, true, true},
  };
  for (const Case& c : cases) {
    for (int i : {1, 14, 15, 26}) {
      SCOPED_TRACE(std::string(c.what) + ", car " + std::to_string(i));
      const CarSpec& spec = *FindCarSpec(i);
      SceneObject& root = scene().Instantiate(*CarTemplate(i, {.kits = c.kits}));
      const auto all = Hierarchy(root);

      // The count covers the whole hierarchy and the second check looks at the root. Together they
      // put the tag on the root alone: a count of 1 with the root tagged leaves no child that
      // could carry it.
      int tagged = 0;
      for (SceneObject* o : all) tagged += o->tag() == "Player2" ? 1 : 0;
      EXPECT_EQ(tagged, c.drives ? 1 : 0);
      EXPECT_EQ(root.tag() == "Player2", c.drives);
      EXPECT_EQ(root.layer() == parking::kPlayerCarLayer, c.drives || c.parks) << "the detector moves the car too";
      auto* vehicle = root.GetComponent<platform::vehicle::VehicleBody>();
      EXPECT_EQ(vehicle != nullptr, c.drives);
      EXPECT_EQ(root.GetComponent<platform::vehicle::CarController>() != nullptr, c.drives);
      EXPECT_EQ(root.GetComponent<platform::Collider>() != nullptr, c.drives);
      auto* body = root.GetComponent<platform::physics::Rigidbody>();
      // Asserted rather than expected, since the drive branch below reads through the pointer.
      ASSERT_EQ(body != nullptr, c.drives);
      if (c.drives) {
        EXPECT_EQ(body->mass, spec.massKg);
        ASSERT_EQ(vehicle->wheels.size(), 4u);
        // Wheel w of the vehicle must be the object named for slot w on this very instance. The
        // pointers are compared, so wheels in another order fail even when all four are present.
        for (int w = 0; w < kWheelCount; ++w)
          EXPECT_EQ(vehicle->wheels[static_cast<std::size_t>(w)].visual.get(),
                    root.FindChild(WheelName(spec, static_cast<WheelSlot>(w))));
      }

      // Adds up the components per object, so two detectors on one object count as two. With a
      // total of 1, the one found on RayFL below is the only one.
      int detectors = 0;
      for (SceneObject* o : all) detectors += static_cast<int>(o->GetComponents<parking::RayScript>().size());
      EXPECT_EQ(detectors, c.parks ? 1 : 0);
      EXPECT_EQ(root.GetComponent<parking::CrashManager>() != nullptr, c.parks);
      // The references are compared with objects found under this root, so one that points into
      // another instance fails.
      if (c.parks) {
        auto* detector = root.FindChild("RayFL")->GetComponent<parking::RayScript>();
        ASSERT_NE(detector, nullptr);
        EXPECT_EQ(detector->frontRightObj.get(), root.FindChild("RayFR"));
        EXPECT_EQ(detector->rearLeftObj.get(), root.FindChild("RayRL"));
        EXPECT_EQ(detector->rearRightObj.get(), root.FindChild("RayRR"));
        EXPECT_EQ(detector->player.get(), &root);
        EXPECT_GT(detector->rayDistance, spec.wheelRadius) << "the rays reach the ground from the hubs";
      }
      scene().Destroy(root);
    }
  }
}

TEST_F(CarKitsTest, TheDriveKitsBeamsShineAheadFromTheLowBeamsWhileTheLowBeamIsOn) {
  for (int i : {1, 14, 26}) {
    SCOPED_TRACE("car " + std::to_string(i));
    SceneObject& root = scene().Instantiate(*CarTemplate(i, {.kits = {DriveKit}}));
    SceneObject* beams = root.FindChild("HeadlightBeams");
    ASSERT_NE(beams, nullptr);
    auto& controller = *root.GetComponent<platform::vehicle::CarController>();
    EXPECT_EQ(controller.lowBeamLights.get(), beams);
    EXPECT_FALSE(beams->activeInHierarchy()) << "dark at the start";

    // These are the bounds of the lens mesh itself, not world bounds, so the spots are placed from
    // local positions below to match.
    const platform::render::Bounds lamps =
        root.FindChild("LowBeam")->GetComponent<platform::render::MeshRenderer>()->mesh->bounds;
    std::vector<platform::render::SpotLight*> spots;
    for (SceneObject* o : Hierarchy(*beams))
      for (auto* spot : o->GetComponents<platform::render::SpotLight>()) spots.push_back(spot);
    ASSERT_EQ(spots.size(), 2u);
    // Each spot is at least 0.3 of the lamp half-width from the middle, so the sum comes to zero
    // only with one on each side: 0.6 and -0.6 give 0, while two at 0.6 give 1.2 and fail.
    float sideSum = 0.0f;
    for (const platform::render::SpotLight* spot : spots) {
      // The spot's offset plus its parent's gives the place in the grandparent's frame, which
      // holds as long as the parent is neither turned nor scaled.
      const glm::vec3 at = spot->transform().localPosition() + spot->transform().parent()->localPosition();
      EXPECT_GT(std::abs(at.x), 0.3f * lamps.max.x) << "at a lamp, not between them";
      EXPECT_LT(std::abs(at.x), lamps.max.x);
      EXPECT_NEAR(at.y, lamps.center().y, 0.05f);
      EXPECT_GT(at.z, lamps.max.z) << "ahead of the lens";
      // For a unit vector, z above 0.95 means within about 18 degrees of straight ahead, and y
      // below -0.03 means a dip of at least about 1.7 degrees.
      const glm::vec3 along = spot->transform().forward();
      EXPECT_GT(along.z, 0.95f) << "ahead";
      EXPECT_LT(along.y, -0.03f) << "a little down, onto the road";
      EXPECT_GE(spot->range, 20.0f);
      sideSum += at.x;
    }
    EXPECT_NEAR(sideSum, 0.0f, 1e-4f) << "one on each side";

    // The switch is a plain flag, so a frame has to run after each change before the beams are
    // looked at. Turning it off again catches beams that only ever switch on.
    controller.lowBeamHeadlightsOn = true;
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(beams->activeInHierarchy());
    controller.lowBeamHeadlightsOn = false;
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(beams->activeInHierarchy());
    scene().Destroy(root);
    engine.Frame(1.0f / 60.0f);
  }
}

TEST_F(CarKitsTest, ATemplatePutsTheKitsOnInOrderAndStandsTheCarAtItsStart) {
  std::vector<std::string> seen;
  // Records the root's name, the car's index and whether a vehicle body is there yet. Placed
  // before and after the drive kit, it gives "7" first and "7 drivable" second only if the kits
  // run in list order. It holds a reference to the list above, which must outlive every
  // Instantiate of the template.
  const CarKit scenesOwn = [&seen](SceneObject& root, const CarSpec& spec) {
    seen.push_back(root.name() + " " + std::to_string(spec.index) +
                   (root.GetComponent<platform::vehicle::VehicleBody>() != nullptr ? " drivable" : ""));
  };
  platform::PrefabRef car = CarTemplate(
      7, {.kits = {scenesOwn, DriveKit, scenesOwn}, .positionWS = {3.0f, 0.5f, -30.0f}, .headingDegrees = 90.0f});
  ASSERT_NE(car, nullptr);
  SceneObject& first = scene().Instantiate(*car);
  SceneObject& second = scene().Instantiate(*car);
  EXPECT_NE(&first, &second);
  const std::string name(state::FindCar(7)->drivingField);
  // Four entries for two instances: the kits run afresh for each car, not once when the template
  // is made.
  EXPECT_EQ(seen, (std::vector<std::string>{name + " 7", name + " 7 drivable", name + " 7", name + " 7 drivable"}));
  for (SceneObject* root : {&first, &second}) {
    // The position must match exactly, while the facing goes through a rotation and gets a small
    // tolerance.
    EXPECT_EQ(root->transform().position(), glm::vec3(3.0f, 0.5f, -30.0f));
    EXPECT_NEAR(root->transform().forward().x, 1.0f, 1e-5f) << "a yaw of 90 faces +x";
  }
  // The nearest indices on either side of the valid 1 to 26 give no template, whatever kits are
  // asked for.
  for (int bad : {0, 27}) EXPECT_EQ(CarTemplate(bad, {.kits = {DriveKit}}), nullptr) << bad;
}

}  // namespace
}  // namespace content::cars
