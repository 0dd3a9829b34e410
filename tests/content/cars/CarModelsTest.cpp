// The 26 car models built in a headless engine: every object the game looks up by name is there
// once, lamps start dark (the seven cars whose brake lens hides start hidden),
// the customisation lists are complete, lighting or repainting one car leaves every other car as it
// was, the shells are closed and face outwards, wheels stand on the ground, and the models keep the
// real cars' sizes and their order.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/cars/CarMaterials.h"
#include "content/cars/CarModels.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarSpecs.h"
#include "content/cars/CarWheels.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "state/CarCatalogue.h"

namespace content::cars {
namespace {

using platform::SceneObject;
using platform::render::Bounds;
using platform::render::Mesh;
using platform::render::MeshRenderer;

// Depth first, parent before children. This order decides which object Named returns if a name
// occurs twice.
void Collect(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (platform::Transform* child : o.transform().children()) Collect(child->object(), out);
}

// Signed volume enclosed by a mesh: positive when its faces point outwards, about zero when open.
double SignedVolume(const Mesh& m) {
  // Each triangle and the origin span a tetrahedron of signed volume a·(b×c)/6. For corners
  // (1,0,0), (0,1,0), (0,0,1) that is 1/6, and swapping two corners gives -1/6, so the winding
  // sets the sign. Over a closed surface the parts outside the shape cancel, wherever the origin
  // lies. The sum is kept in double to limit rounding, and a mesh without indices gives 0.
  double v = 0.0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::dvec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                     c = m.positions[m.indices[i + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

class CarModelsTest : public ::testing::Test {
 protected:
  CarModelsTest() { engine.log().SetConsoleLevel(spdlog::level::warn); }

  // The index must be from 1 to 26, as other values have no model to instantiate. The car lives in
  // the engine's active scene, and the reference is good until the car is destroyed.
  SceneObject& Spawn(int index) {
    platform::PrefabRef prefab = CarModel(index);
    EXPECT_NE(prefab, nullptr) << index;
    return engine.activeScene().Instantiate(*prefab);
  }
  static std::vector<SceneObject*> Hierarchy(SceneObject& root) {
    std::vector<SceneObject*> all;
    Collect(root, all);
    return all;
  }
  // The match is exact and case-sensitive, so LeftBlinkerFront and LeftBlinkerFRONT are counted
  // apart.
  static int CountNamed(const std::vector<SceneObject*>& all, const std::string& name) {
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](SceneObject* o) { return o->name() == name; }));
  }
  // Gives the first match, or null when there is none. Tests that use the result at once rely on
  // the name being present, which EveryCarCarriesEachLookedUpObjectOnce checks.
  static SceneObject* Named(const std::vector<SceneObject*>& all, const std::string& name) {
    for (SceneObject* o : all)
      if (o->name() == name) return o;
    return nullptr;
  }
  // World bounds of everything drawn on the car.
  static Bounds DrawnBounds(SceneObject& root) {
    // Switched-off renderers are left out, so a brake lens that starts hidden adds nothing to the
    // size.
    Bounds b;
    for (SceneObject* o : Hierarchy(root))
      if (auto* r = o->GetComponent<MeshRenderer>(); r != nullptr && r->enabled()) b.Encapsulate(r->worldBounds());
    return b;
  }

  // GoogleTest builds a new fixture for each test, so cars that a test leaves in the scene do not
  // reach the next one.
  platform::Engine engine;
};

TEST_F(CarModelsTest, EveryCarCarriesEachLookedUpObjectOnce) {
  // clang-format off
  const std::vector<std::string> everyCar{
      "BrakeLights", "LowBeam", "HighBeam", "DayLightRunningLights", "RearLedLights", "LeftBlinker", "RightBlinker",
      "LeftBlinkerFront", "RightBlinkerFront", "backLicensePlate", "frontLicensePlate", "CubeForIconOrientation",
      "BACKUPCamera", "RayFL", "RayFR", "RayRL", "RayRR"};
  // clang-format on
  for (int i = 1; i <= kCarModelCount; ++i) {
    SCOPED_TRACE("car " + std::to_string(i));
    const CarSpec& spec = *FindCarSpec(i);
    SceneObject& root = Spawn(i);
    const auto all = Hierarchy(root);
    EXPECT_EQ(root.name(), state::FindCar(i)->drivingField);

    // The 17 common names, the body, the interior and four wheels make 23 names per car. The last
    // six differ from car to car and come from its spec.
    std::vector<std::string> names = everyCar;
    names.emplace_back(spec.bodyName);
    names.emplace_back(spec.interiorName);
    for (int w = 0; w < kWheelCount; ++w) names.push_back(WheelName(spec, static_cast<WheelSlot>(w)));
    // Exactly one: a duplicate fails just as a missing object does, since a lookup by name could
    // then find the wrong one.
    for (const std::string& name : names) EXPECT_EQ(CountNamed(all, name), 1) << name;
    // Only the Golf has the upper-case front strips, and their case matters.
    EXPECT_EQ(spec.headlampStrips, i == 14);
    EXPECT_EQ(CountNamed(all, "LeftBlinkerFRONT"), spec.headlampStrips ? 1 : 0);
    EXPECT_EQ(CountNamed(all, "RightBlinkerFRONT"), spec.headlampStrips ? 1 : 0);
    // The wheel markers are direct children of the root, as the detector's authoring expects.
    for (const char* marker : kWheelMarkerNames) EXPECT_EQ(Named(all, marker)->transform().parent(), &root.transform());
    engine.activeScene().Destroy(root);
  }
}

// The wheel names cannot be worked out from the body names: car 23 pairs PorscheMacanBody with
// MacanFL, and car 15 pairs VClassBody with MercedesVitoFL. Both are therefore spelled out.
TEST_F(CarModelsTest, FrontLeftWheelAndBodyNamesMatchTheCustomisationTable) {
  // A few rows whose letter case is easy to get wrong.
  const std::map<int, std::array<std::string, 3>> rows{
      {2, {"AudiRS62019Body", "AudiRS62019BodyInterior", "AudiRS6FL"}},
      {9, {"MercEClassBody", "MercEClassBodyInterior", "MercedesEClassFL"}},
      {11, {"mercGLEBody", "mercGLEBodyInterior", "MercGLEFL"}},
      {15, {"VClassBody", "VClassBodyInterior", "MercedesVitoFL"}},
      {21, {"AmgGTRBody", "AmgGTRBodyInterior", "AMGGTRFL"}},
      {23, {"PorscheMacanBody", "PorscheMacanBodyInterior", "MacanFL"}},
  };
  for (const auto& [index, names] : rows) {
    const CarSpec& spec = *FindCarSpec(index);
    EXPECT_EQ(spec.bodyName, names[0]);
    EXPECT_EQ(spec.interiorName, names[1]);
    EXPECT_EQ(WheelName(spec, WheelSlot::FrontLeft), names[2]);
  }
  // A set drops repeats, so two cars sharing a body or front-left wheel name would leave fewer
  // than 26 entries.
  std::set<std::string> bodies, wheels;
  for (int i = 1; i <= kCarModelCount; ++i) {
    bodies.emplace(FindCarSpec(i)->bodyName);
    wheels.insert(WheelName(*FindCarSpec(i), WheelSlot::FrontLeft));
  }
  EXPECT_EQ(bodies.size(), 26u);
  EXPECT_EQ(wheels.size(), 26u);
}

TEST_F(CarModelsTest, LampsStartDarkAndOnlyTheSevenHidingBrakeLensesStartHidden) {
  // The indices of the cars whose brake lens is not drawn until it is needed. On the others the
  // lens is drawn from the start, but unlit.
  const std::set<int> hiding{1, 6, 7, 9, 19, 22, 23};
  for (int i = 1; i <= kCarModelCount; ++i) {
    SCOPED_TRACE("car " + std::to_string(i));
    SceneObject& root = Spawn(i);
    const auto all = Hierarchy(root);
    auto* brake = Named(all, "BrakeLights")->GetComponent<MeshRenderer>();
    ASSERT_NE(brake, nullptr);
    // Hiding goes through the renderer's enabled flag and not the object's active state, which the
    // next check holds to be on.
    EXPECT_EQ(brake->enabled(), hiding.count(i) == 0);
    EXPECT_TRUE(Named(all, "BrakeLights")->activeInHierarchy());  // found by name while hidden
    for (const char* lamp : {"BrakeLights", "LowBeam", "HighBeam", "DayLightRunningLights", "RearLedLights",
                             "LeftBlinker", "RightBlinker", "LeftBlinkerFront", "RightBlinkerFront"}) {
      auto* r = Named(all, lamp)->GetComponent<MeshRenderer>();
      ASSERT_NE(r, nullptr) << lamp;
      // Stops the test before the first material is read from an empty list.
      ASSERT_FALSE(r->materials.empty()) << lamp;
      EXPECT_FALSE(r->materials[0]->emissiveOn) << lamp;
    }
    // Rear lamps at the back, front lamps at the front.
    EXPECT_LT(Named(all, "BrakeLights")->GetComponent<MeshRenderer>()->worldBounds().center().z, 0.0f);
    // The car stands unturned at the origin with its nose towards +z, so the sign of z alone tells
    // front from rear.
    EXPECT_GT(Named(all, "LowBeam")->GetComponent<MeshRenderer>()->worldBounds().center().z, 0.0f);
    engine.activeScene().Destroy(root);
  }
}

TEST_F(CarModelsTest, BlinkersHoldTheirCarsClipsAndStartDark) {
  // The clip name cannot be derived from the car: cars 1, 7 and 26 all use clips whose names begin
  // with MercGLE.
  struct Case {
    int car;
    const char* object;
    const char* clip;
  };
  const Case cases[] = {
      {1, "LeftBlinker", "MercGLELeftBlinkerWater"},        {2, "LeftBlinkerFront", "AudiRS62019LeftBlinkerFront"},
      {7, "RightBlinkerFront", "MercGLERightBlinkerWater"}, {14, "RightBlinker", "VwGolfGTIRightBlinker"},
      {20, "LeftBlinker", "AUDIR8RearLeftBlinker"},         {26, "RightBlinker", "MercGLERightBlinkerWater"},
  };
  for (const Case& c : cases) {
    SceneObject& root = Spawn(c.car);
    SceneObject* blinker = root.FindChild(c.object);
    ASSERT_NE(blinker, nullptr);
    auto* anim = blinker->GetComponent<platform::anim::Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->HasClip(c.clip)) << c.car << " " << c.object;
    // The glow is put out by shrinking it to nothing, so a scale of zero is what dark means here.
    // This first check sees the car as built, before a clip has been applied.
    EXPECT_EQ(blinker->FindChild("Glow")->transform().localScale(), glm::vec3(0.0f));
    // The clip's first frame is dark, so a stopped blinker (rewound and sampled) shows unlit.
    anim->SetTime(c.clip, 0.0f);
    // Applies the clip at the time just set. Without it the check below would only repeat the one
    // above and say nothing about the clip's first frame.
    anim->Sample();
    EXPECT_EQ(blinker->FindChild("Glow")->transform().localScale(), glm::vec3(0.0f));
    engine.activeScene().Destroy(root);
  }
}

TEST_F(CarModelsTest, PartsListsHoldTheBodyInteriorFourWheelsSixRimsAndEightPaints) {
  for (int i : {1, 2, 15, 19}) {
    const CarSpec& spec = *FindCarSpec(i);
    SceneObject& root = Spawn(i);
    auto* parts = root.GetComponent<CarParts>();
    ASSERT_NE(parts, nullptr);
    // The members read below go through both references, so the test ends here if either is empty.
    ASSERT_TRUE(parts->body && parts->interior);
    EXPECT_EQ(parts->body->object().name(), spec.bodyName);
    EXPECT_EQ(parts->interior->object().name(), spec.interiorName);
    for (int w = 0; w < kWheelCount; ++w) {
      ASSERT_TRUE(parts->wheels[static_cast<std::size_t>(w)]);
      EXPECT_EQ(parts->wheels[static_cast<std::size_t>(w)]->object().name(),
                WheelName(spec, static_cast<WheelSlot>(w)));
    }
    // The order in the list does not matter here. Putting the meshes in a set drops repeats, so
    // the second check fails if one rim is listed twice to make up six.
    ASSERT_EQ(parts->rimSets.size(), 6u);
    EXPECT_EQ(std::set<platform::render::MeshRef>(parts->rimSets.begin(), parts->rimSets.end()).size(), 6u);
    EXPECT_EQ(parts->bodyPaints.size(), 8u);
    // The body and inner panels are one painted submesh each, so one paint covers them.
    EXPECT_EQ(parts->body->mesh->submeshCount(), 1);
    EXPECT_EQ(parts->interior->mesh->submeshCount(), 1);
    // Body and inner panels hold the same material, not two alike, so a fresh car cannot show two
    // different paints.
    EXPECT_EQ(parts->body->materials[0], parts->interior->materials[0]);
    engine.activeScene().Destroy(root);
  }
  // Every car shares the same rim meshes and paints.
  SceneObject& a = Spawn(3);
  SceneObject& b = Spawn(24);
  // The lists are compared by reference, so meshes or paints built separately for each car would
  // fail even if they looked the same.
  EXPECT_EQ(a.GetComponent<CarParts>()->rimSets, b.GetComponent<CarParts>()->rimSets);
  EXPECT_EQ(a.GetComponent<CarParts>()->bodyPaints, b.GetComponent<CarParts>()->bodyPaints);
}

// Car a is changed, and three others act as witnesses: b is the same model spawned before the
// change, later is the same model spawned after it, and other is a different model. The later car
// catches a change that reached the shared model itself.
TEST_F(CarModelsTest, LightingOrRepaintingOneCarLeavesEveryOtherCarAsItWas) {
  SceneObject& a = Spawn(14);
  SceneObject& b = Spawn(14);
  SceneObject& other = Spawn(3);
  auto renderer = [](SceneObject& car, const char* name) { return car.FindChild(name)->GetComponent<MeshRenderer>(); };
  const platform::render::MaterialRef authoredPaint = b.GetComponent<CarParts>()->body->materials[0];
  // A copy of the colour taken before anything is changed, so that the shared paint can be
  // compared with it at the end.
  const glm::vec4 white = BodyPaints()[5]->baseColor;

  // OwnMaterial has to give the renderer a material of its own before it is written to. If the
  // write reached the shared one, b and later would light up too.
  for (const char* lamp : {"BrakeLights", "LowBeam", "LeftBlinkerFRONT"})
    renderer(a, lamp)->OwnMaterial().emissiveOn = true;
  CarParts& parts = *a.GetComponent<CarParts>();
  // The order matters: both parts first take the shared white paint, and only then is the body
  // tinted. The interior is left on the shared paint to show that the tint did not spread to it.
  parts.body->materials = {parts.bodyPaints[5]};
  parts.interior->materials = {parts.bodyPaints[5]};
  parts.body->OwnMaterial().baseColor = {1, 0, 1, 1};  // a tint of its own over the white

  SceneObject& later = Spawn(14);
  for (const char* lamp : {"BrakeLights", "LowBeam", "LeftBlinkerFRONT"}) {
    // MaterialFor gives the material the renderer really uses for that slot, so it sees a car's
    // own copy where there is one.
    EXPECT_TRUE(renderer(a, lamp)->MaterialFor(0)->emissiveOn) << lamp;
    EXPECT_FALSE(renderer(b, lamp)->MaterialFor(0)->emissiveOn) << lamp;
    EXPECT_FALSE(renderer(later, lamp)->MaterialFor(0)->emissiveOn) << lamp;
  }
  EXPECT_FALSE(renderer(other, "BrakeLights")->MaterialFor(0)->emissiveOn);
  EXPECT_FALSE(renderer(other, "LowBeam")->MaterialFor(0)->emissiveOn);
  for (SceneObject* car : {&b, &later}) {
    EXPECT_EQ(car->GetComponent<CarParts>()->body->materials[0], authoredPaint);
    EXPECT_EQ(car->GetComponent<CarParts>()->interior->materials[0], authoredPaint);
  }
  EXPECT_EQ(BodyPaints()[5]->baseColor, white);
  // The body was tinted through its own material, so the interior must still hold the very paint
  // from the shared list.
  EXPECT_EQ(parts.interior->materials[0], BodyPaints()[5]);
}

TEST_F(CarModelsTest, ShellsAndWheelsAreClosedAndFaceOutwards) {
  for (const auto& rim : RimSets()) {
    // The threshold comes to about 1.26. A rim with its faces turned inwards gives a negative
    // volume and fails, as does one that encloses too little.
    EXPECT_GT(SignedVolume(*rim), 0.5 * 3.14159 * 1.0 * 0.8) << rim->name;  // most of a unit-radius drum
    EXPECT_EQ(rim->submeshCount(), 2) << rim->name;                         // tyre, rim
    // An empty text means the mesh has no problem. Comparing the text makes a failure print what
    // is wrong.
    EXPECT_EQ(rim->Problem(), "");
  }
  for (int i = 1; i <= kCarModelCount; ++i) {
    SCOPED_TRACE("car " + std::to_string(i));
    const CarSpec& spec = *FindCarSpec(i);
    SceneObject& root = Spawn(i);
    SceneObject* body = root.FindChild(spec.bodyName);
    const Mesh& paint = *body->GetComponent<MeshRenderer>()->mesh;
    const Mesh& glass = *body->FindChild("Glass")->GetComponent<MeshRenderer>()->mesh;
    EXPECT_EQ(paint.Problem(), "");
    // Glass without triangles would leave the windows open, and the volume below would then mean
    // nothing.
    EXPECT_GT(glass.triangleCount(), 0u);
    // Paint and glass together close the shell; inside-out faces would make the volume negative.
    const double volume = SignedVolume(paint) + SignedVolume(glass);
    // The box round the car bounds the volume from both sides. A car 4 long, 2 wide and 1.5 high
    // has a box of 12, so its shell must enclose more than 4.2 and less than 12. The volumes use
    // raw mesh positions, so adding them is right only while the glass sits unmoved on the body.
    const double box = static_cast<double>(spec.length * spec.width * spec.height);
    EXPECT_GT(volume, 0.35 * box);
    EXPECT_LT(volume, box);
    engine.activeScene().Destroy(root);
  }
}

TEST_F(CarModelsTest, WheelsStandOnTheGroundUnderTheArchesWithTheirMarkersAtTheHubs) {
  for (int i = 1; i <= kCarModelCount; ++i) {
    SCOPED_TRACE("car " + std::to_string(i));
    const CarSpec& spec = *FindCarSpec(i);
    EXPECT_GT(RearOverhang(spec), spec.wheelRadius);
    SceneObject& root = Spawn(i);
    const Bounds body = root.FindChild(spec.bodyName)->GetComponent<MeshRenderer>()->worldBounds();
    for (int w = 0; w < kWheelCount; ++w) {
      const auto slot = static_cast<WheelSlot>(w);
      const Bounds wheel = root.FindChild(WheelName(spec, slot))->GetComponent<MeshRenderer>()->worldBounds();
      // Lowest point at 0 and height of two radii together put the hub one radius up: with a
      // radius of 0.33 the wheel spans 0 to 0.66 and its centre is at 0.33.
      EXPECT_NEAR(wheel.min.y, 0.0f, 0.01f);
      EXPECT_NEAR(wheel.size().y, 2.0f * spec.wheelRadius, 0.01f);
      // The outer face of the tyre must not stand out past the car's side. A wheel centred at 0.78
      // and 0.22 wide reaches 0.89, which just fits a car 1.78 wide.
      EXPECT_LE(std::abs(wheel.center().x) + 0.5f * wheel.size().x, 0.5f * spec.width + 0.001f);
      // The marker names are indexed by the same number as the wheel slots, so both lists must
      // keep the order front left, front right, rear left, rear right. Slot 2 is even and not
      // below 2, hence left and rear.
      const glm::vec3 marker = root.FindChild(kWheelMarkerNames[w])->transform().position();
      EXPECT_FLOAT_EQ(marker.x, wheel.center().x);
      EXPECT_FLOAT_EQ(marker.z, wheel.center().z);
      EXPECT_FLOAT_EQ(marker.y, wheel.center().y) << "at the hub, above the ground whatever the springs do";
      EXPECT_EQ(marker.x < 0.0f, w % 2 == 0);  // left wheels on -x
      EXPECT_EQ(marker.z > 0.0f, w < 2);       // front wheels on +z
    }
    EXPECT_NEAR(body.min.y, spec.groundClearance, 0.01f);
    const glm::vec3 cube = root.FindChild("CubeForIconOrientation")->transform().position();
    // The marker lies farther forward than half the car's length. It has no renderer, so it is not
    // seen and does not stretch the size that DrawnBounds measures.
    EXPECT_GT(cube.z, 0.5f * spec.length);
    EXPECT_EQ(root.FindChild("CubeForIconOrientation")->GetComponent<MeshRenderer>(), nullptr);
    SceneObject* backup = root.FindChild("BACKUPCamera");
    EXPECT_LT(backup->transform().position().z, 0.0f);
    // A forward z below -0.5 means the camera looks within 60 degrees of straight back, which
    // leaves room for a downward tilt.
    EXPECT_LT(backup->transform().forward().z, -0.5f);
    // The camera is there from the start but switched off, so spawning a car does not add an
    // active view.
    ASSERT_NE(backup->GetComponent<platform::render::Camera>(), nullptr);
    EXPECT_FALSE(backup->GetComponent<platform::render::Camera>()->enabled());
    engine.activeScene().Destroy(root);
  }
}

TEST_F(CarModelsTest, ModelsKeepTheRealSizesAndTheirOrder) {
  // All sizes are gathered first, because the comparisons below need every car measured.
  std::map<int, glm::vec3> size;
  for (int i = 1; i <= kCarModelCount; ++i) {
    SCOPED_TRACE("car " + std::to_string(i));
    const CarSpec& spec = *FindCarSpec(i);
    SceneObject& root = Spawn(i);
    size[i] = DrawnBounds(root).size();
    // Each side may differ from the spec by 5 percent, so a car 4.0 long may measure from 3.8 to
    // 4.2. The measure takes in wheels, lamps and all else that is drawn, not just the body.
    EXPECT_NEAR(size[i].x, spec.width, 0.05f * spec.width);
    EXPECT_NEAR(size[i].y, spec.height, 0.05f * spec.height);
    EXPECT_NEAR(size[i].z, spec.length, 0.05f * spec.length);
    engine.activeScene().Destroy(root);
  }
  constexpr int kAbarth = 1, kVito = 15, kHuracan = 19;
  for (int i = 1; i <= kCarModelCount; ++i) {
    // The comparisons are strict, so a car has to be left out of its own. The Vito must be both
    // the tallest and the longest.
    if (i != kVito) {
      EXPECT_GT(size[kVito].y, size[i].y) << i;
      EXPECT_GT(size[kVito].z, size[i].z) << i;
    }
    // The Abarth must be shorter than each of the others, with no tie allowed.
    if (i != kAbarth) {
      EXPECT_LT(size[kAbarth].z, size[i].z) << i;
    }
    // Only SUVs are held to this: each must stand more than 0.4 above the Huracan, so at a Huracan
    // height of 1.2 every SUV has to exceed 1.6.
    if (FindCarSpec(i)->style == BodyStyle::Suv) {
      EXPECT_LT(size[kHuracan].y, size[i].y - 0.4f) << i;
    }
  }
}

TEST_F(CarModelsTest, EachCarStaysWithinItsTriangleBudget) {
  for (int i = 1; i <= kCarModelCount; ++i) {
    SceneObject& root = Spawn(i);
    // Counts every renderer with a mesh, including switched-off ones, so a hidden brake lens uses
    // up budget too. The lower limit catches a car that has lost parts.
    std::size_t triangles = 0;
    for (SceneObject* o : Hierarchy(root))
      if (auto* r = o->GetComponent<MeshRenderer>()) triangles += r->mesh ? r->mesh->triangleCount() : 0;
    EXPECT_GT(triangles, 2000u) << i;
    EXPECT_LT(triangles, 7000u) << i;
    engine.activeScene().Destroy(root);
  }
}

// Needs no fixture, since models and specs can be asked for without an engine or a scene.
TEST(CarModelTest, OutsideTheCatalogueThereIsNoModelAndInsideItIsShared) {
  // 0 and 27 are the first values outside the catalogue on either side, and -1 and 1000 lie
  // farther out. Each gives null from both lookups, so callers can test for it.
  for (int bad : {-1, 0, 27, 1000}) {
    EXPECT_EQ(CarModel(bad), nullptr) << bad;
    EXPECT_EQ(FindCarSpec(bad), nullptr) << bad;
  }
  // Asking twice must give the same prefab, not an equal one built again. The next check makes
  // sure that sharing does not hand one model to different cars.
  EXPECT_EQ(CarModel(5), CarModel(5));
  EXPECT_NE(CarModel(5), CarModel(6));
}

}  // namespace
}  // namespace content::cars
