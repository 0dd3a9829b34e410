// The city built into a headless scene: every obstacle collider keeps clear of the streets, the pads,
// the driveways and approaches and the points a car is stood on; the colliders carry a car where the
// surface says (level in every bay, no step on the way in); a second build from the same city shares
// the first's meshes; a district laid out from other places stands beside the parking city.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityMeshes.h"
#include "content/city/GroundRect.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "support/SharedCity.h"

namespace {

namespace city = content::city;
using content::city::Distance;
using content::city::GroundRect;

glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

class CityBuildTest : public testsupport::SharedCity<testsupport::EngineTest> {
 protected:
  void SetUp() override {
    engine.scenes().Register(
        {"City", 90, [slot = LayoutSlot()](platform::SceneStages& stages) { city::AddCityStages(stages, slot); }});
    ASSERT_TRUE(engine.scenes().LoadScene("City"));
    engine.RunFrames(1);
  }

  // The ground box of every box collider on an object tagged "Obstacle", with its object's name.
  std::vector<std::pair<GroundRect, std::string>> ObstacleBoxes() {
    std::vector<std::pair<GroundRect, std::string>> out;
    for (platform::SceneObject* o : engine.FindAllWithTag("Obstacle")) {
      const auto boxes = o->GetComponents<platform::physics::BoxCollider>();
      EXPECT_FALSE(boxes.empty()) << o->name() << " has no box collider";
      for (const auto* box : boxes) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int c = 0; c < 8; ++c) {
          const glm::vec3 corner =
              box->center + box->size * 0.5f * glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
          const glm::vec3 world = o->transform().TransformPoint(corner);
          lo = glm::min(lo, Ground(world));
          hi = glm::max(hi, Ground(world));
        }
        out.push_back({GroundRect::AxisAligned(lo, hi), o->name()});
      }
    }
    return out;
  }

  std::optional<platform::physics::RaycastHit> Down(glm::vec2 xz) {
    return platform::physics::PhysicsWorld::For(engine.activeScene()).RayCast({xz.x, 400.0f, xz.y}, {0, -1, 0}, 500.0f);
  }
};

TEST_F(CityBuildTest, ObstaclesKeepClearOfEveryWayACarNeeds) {
  const auto obstacles = ObstacleBoxes();
  ASSERT_GT(obstacles.size(), 1000u) << "buildings, trees, lamps, benches, bins, parked cars";
  std::vector<GroundRect> streets;
  for (const city::Street& s : Layout().Streets()) {
    GroundRect r = GroundRect::Along(s.fromXZ, s.toXZ, s.width * 0.5f);
    r.half.y += s.width * 0.5f;  // the crossing squares
    streets.push_back(r);
  }
  struct Keep {
    GroundRect shape;
    float clearance;
    const char* what;
    int place;
  };
  std::vector<Keep> keep;
  for (int n = 1; n <= city::kPlaceCount; ++n) {
    const city::Place& p = Layout().PlaceAt(n);
    const city::Access& a = Layout().AccessTo(n);
    const GroundRect top{Ground(p.bayWS),
                         city::BayWidthAxis(p),
                         city::BayLengthAxis(p),
                         {(city::kBayWidth + 3.0f) * 0.5f, (city::kBayLength + 4.0f) * 0.5f}};
    keep.push_back({top, city::kClearance, "the pad", n});
    keep.push_back(
        {GroundRect::Along(Ground(a.roadPointWS), Ground(a.targetWS), 0.0f), city::kClearance, "the driveway", n});
    keep.push_back(
        {GroundRect::Along(Ground(a.targetWS), Ground(a.approachWS), 0.0f), city::kClearance, "the approach", n});
    keep.push_back({GroundRect{Ground(a.targetWS)}, city::kManoeuvreRoom, "the target", n});
    keep.push_back({GroundRect{Ground(a.approachWS)}, city::kManoeuvreRoom, "the approach point", n});
  }
  keep.push_back({GroundRect{Ground(Layout().CarStart().positionWS)}, 10.0f, "the start", 0});
  for (const city::Pose& s : Layout().SafePoints())
    keep.push_back({GroundRect{Ground(s.positionWS)}, 10.0f, "a safe point", 0});

  // Whether two shapes' extents, one grown by `by`, touch: the exact test only runs where they do.
  auto near = [](const GroundRect& a, const GroundRect& b, float by) {
    const auto ea = a.Extent();
    const auto eb = b.Extent(by);
    return ea[0].x <= eb[1].x && eb[0].x <= ea[1].x && ea[0].y <= eb[1].y && eb[0].y <= ea[1].y;
  };
  for (const auto& [box, name] : obstacles) {
    // The physics world has the box where the collider says.
    const auto hit = Down(box.centre);
    ASSERT_TRUE(hit.has_value()) << name;
    EXPECT_EQ(hit->object->tag(), "Obstacle") << name << " at " << box.centre.x << ", " << box.centre.y;
    for (const GroundRect& street : streets)
      ASSERT_FALSE(content::city::Overlap(box, street)) << name << " on a street";
    for (const Keep& k : keep)
      if (near(box, k.shape, k.clearance + 1.0f)) {
        ASSERT_GT(Distance(box, k.shape), k.clearance) << name << " at " << box.centre.x << ", " << box.centre.y
                                                       << " too near " << k.what << " of place " << k.place;
      }
    // The ramps round the pads: no raised ground within the clearance.
    const auto extent = box.Extent(city::kClearance - 0.5f);
    for (float z = extent[0].y; z <= extent[1].y; z += 1.0f)
      for (float x = extent[0].x; x <= extent[1].x; x += 1.0f)
        if (const float d = box.DistanceTo({x, z}); d > 0.0f && d < city::kClearance - 0.5f) {
          ASSERT_EQ(Layout().SurfaceHeightAt({x, z}), city::kStreetY) << name << " near a ramp at " << x << ", " << z;
        }
  }
}

TEST_F(CityBuildTest, TheRoadCollidersCarryACarWhereTheSurfaceSays) {
  for (int n = 1; n <= city::kPlaceCount; ++n) {
    const city::Place& p = Layout().PlaceAt(n);
    const glm::vec2 along = city::BayLengthAxis(p);
    const glm::vec2 across = city::BayWidthAxis(p);
    for (float side : {-0.85f, 0.85f})
      for (float end : {-1.65f, 1.65f}) {
        const auto hit = Down(Ground(p.bayWS) + across * side + along * end);
        ASSERT_TRUE(hit.has_value()) << "place " << n;
        EXPECT_EQ(hit->object->tag(), "Road") << "place " << n;
        EXPECT_NEAR(hit->point.y, p.bayWS.y, 0.01f) << "place " << n;
      }
    const city::Access& a = Layout().AccessTo(n);
    const glm::vec2 legs[] = {Ground(a.roadPointWS), Ground(a.targetWS), Ground(a.approachWS), Ground(a.bayCentreWS)};
    for (int leg = 0; leg < 3; ++leg) {
      const float length = glm::length(legs[leg + 1] - legs[leg]);
      for (float t = 0.0f; t <= length; t += 1.0f) {
        const glm::vec2 xz = glm::mix(legs[leg], legs[leg + 1], length > 0.0f ? t / length : 0.0f);
        const auto hit = Down(xz);
        ASSERT_TRUE(hit.has_value()) << "place " << n;
        EXPECT_EQ(hit->object->tag(), "Road") << "place " << n << " at " << xz.x << ", " << xz.y;
        EXPECT_NEAR(hit->point.y, Layout().SurfaceHeightAt(xz), 0.04f)
            << "place " << n << " at " << xz.x << ", " << xz.y;
      }
    }
  }
}

TEST_F(CityBuildTest, ADistrictOfOtherPlacesStandsBesideTheParkingCity) {
  // Rows 41..60 of the table as places 1..20 of a smaller city.
  std::vector<city::Place> places(city::Places().begin() + 40, city::Places().begin() + 60);
  for (std::size_t i = 0; i < places.size(); ++i) places[i].number = static_cast<int>(i) + 1;
  auto district = std::make_shared<const city::City>(places);
  engine.scenes().Register(
      {"District", 91, [slot = std::make_shared<city::CitySlot>(district)](platform::SceneStages& stages) {
         city::AddCityStages(stages, slot);
       }});

  // Raised places of the parking city that the district leaves out.
  const int leftOut[] = {6, 7, 71};
  for (int n : leftOut) {
    const glm::vec2 bay = Ground(city::PlaceAt(n).bayWS);
    ASSERT_GT(city::PlaceAt(n).bayWS.y, city::kStreetY + 0.5f);
    EXPECT_EQ(Layout().SurfaceHeightAt(bay), city::PlaceAt(n).bayWS.y) << "place " << n;
    EXPECT_EQ(district->SurfaceHeightAt(bay), city::kStreetY) << "place " << n << " in the district";
  }
  ASSERT_TRUE(engine.scenes().LoadScene("District"));
  engine.RunFrames(1);
  for (int n : leftOut) {
    const auto hit = Down(Ground(city::PlaceAt(n).bayWS));
    ASSERT_TRUE(hit.has_value()) << "place " << n;
    EXPECT_NE(hit->object->name(), "PadCollider") << "place " << n << " has a pad in the district";
  }
  for (const city::Place& p : district->places()) {
    const city::Access& a = district->AccessTo(p.number);
    EXPECT_EQ(a.bayCentreWS, p.bayWS) << "place " << p.number;
    const auto hit = Down(Ground(p.bayWS));
    ASSERT_TRUE(hit.has_value()) << "place " << p.number;
    EXPECT_EQ(hit->object->tag(), "Road") << "place " << p.number;
    EXPECT_NEAR(hit->point.y, p.bayWS.y, 0.01f) << "place " << p.number;
  }
  EXPECT_EQ(Layout().places().size(), 100u) << "the parking city keeps its own places";
}

TEST_F(CityBuildTest, ASecondBuildSharesTheFirstsMeshes) {
  std::vector<const platform::render::Mesh*> first;
  for (const auto& o : engine.activeScene().objects())
    if (const auto* r = o->GetComponent<platform::render::MeshRenderer>()) first.push_back(r->mesh.get());
  ASSERT_FALSE(first.empty());
  ASSERT_TRUE(engine.scenes().LoadScene("City"));
  engine.RunFrames(1);
  std::vector<const platform::render::Mesh*> second;
  for (const auto& o : engine.activeScene().objects())
    if (const auto* r = o->GetComponent<platform::render::MeshRenderer>()) second.push_back(r->mesh.get());
  EXPECT_EQ(first, second);
}

}  // namespace

// A slot that builds its city ahead, on a worker, hands over the same city a slot builds in place:
// Paint and lots lie millimetres over the flat ground, and a piece may reach over into the next tile:
// each lies in its own submesh, drawn after the one under it whichever tile is nearer.
TEST_F(CityBuildTest, TheGroundsLayersAreSubmeshesDrawnInTheirOrder) {
  using Meshes = city::CityMeshes;
  int renderers = 0;
  for (const auto& o : engine.activeScene().objects()) {
    if (o->name() != "GroundTile") continue;
    const auto* renderer = o->GetComponent<platform::render::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ++renderers;
    const platform::render::Mesh& mesh = *renderer->mesh;
    ASSERT_LE(mesh.submeshCount(), Meshes::kGroundLayers);
    // Every layer over the one before it: the lowest point of a layer is above the flat ground.
    float groundTop = -1e9f;
    for (int layer = 0; layer < mesh.submeshCount(); ++layer) {
      const platform::render::SubMesh range = mesh.submesh(layer);
      float low = 1e9f, high = -1e9f;
      for (std::uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
        low = std::min(low, mesh.positions[mesh.indices[i]].y);
        high = std::max(high, mesh.positions[mesh.indices[i]].y);
      }
      if (range.indexCount == 0) continue;
      if (layer == Meshes::kGroundLayerBase)
        groundTop = high;
      else
        EXPECT_GT(low, groundTop) << "layer " << layer << " of a ground tile reaches down into the ground";
      const platform::render::Material* material = renderer->MaterialFor(layer);
      ASSERT_NE(material, nullptr);
      EXPECT_GT(material->drawOrder, 0) << "the ground draws after what stands on it";
      if (layer > 0) {
        EXPECT_GT(material->drawOrder, renderer->MaterialFor(layer - 1)->drawOrder);
      }
    }
  }
  EXPECT_GT(renderers, 10);
}

// every mesh family with the same triangles.
TEST(CitySlotTest, ACityBuiltAheadIsTheCityBuiltInPlace) {
  std::vector<city::Place> places(city::Places().begin() + 40, city::Places().begin() + 60);
  for (std::size_t i = 0; i < places.size(); ++i) places[i].number = static_cast<int>(i) + 1;
  city::CitySlot ahead(places);
  ahead.BuildAhead();
  ahead.BuildAhead();  // already on its way: nothing more
  city::CitySlot inPlace(places);
  const city::City& a = ahead.city();
  const city::City& b = inPlace.city();
  EXPECT_EQ(&a, &ahead.city()) << "the slot keeps the city it was handed";
  ASSERT_EQ(a.places().size(), b.places().size());
  using Tiles = const std::vector<city::MeshTile>& (city::CityMeshes::*)() const;
  for (Tiles family : {&city::CityMeshes::GroundTiles, &city::CityMeshes::PadColliders,
                       &city::CityMeshes::BuildingTiles, &city::CityMeshes::PropTiles}) {
    const auto& ta = (a.meshes().*family)();
    const auto& tb = (b.meshes().*family)();
    ASSERT_EQ(ta.size(), tb.size());
    for (std::size_t i = 0; i < ta.size(); ++i) {
      EXPECT_EQ(ta[i].mesh->positions, tb[i].mesh->positions) << "tile " << i;
      EXPECT_EQ(ta[i].mesh->indices, tb[i].mesh->indices) << "tile " << i;
    }
  }
  EXPECT_EQ(a.meshes().WindowTexture()->rgba, b.meshes().WindowTexture()->rgba);
}
