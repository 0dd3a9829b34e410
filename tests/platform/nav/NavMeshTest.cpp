// Baking and querying a navigation mesh, and its saved form: what comes back is the same mesh, and
// anything damaged or foreign is refused with its reason.
#include "platform/nav/NavMesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/nav/NavFixture.h"

namespace {

using platform::nav::NavMesh;
using platform::nav::NavPath;
using platform::nav::PathStatus;
using testsupport::NavWorld;

// Ground distance from (x, z) to the wall's footprint.
float DistanceToWall(const glm::vec3& p) {
  // The wall reaches 1 m in x and 20 m in z from the origin. abs folds all four quarters into one,
  // and max drops an axis on which the point lies within the wall: (4, 24) becomes (3, 4), a
  // distance of 5, and a point inside gives 0.
  const glm::vec2 d = glm::max(glm::abs(glm::vec2(p.x, p.z)) - glm::vec2(1.0f, 20.0f), glm::vec2(0.0f));
  return glm::length(d);
}

// Sums the legs between neighbouring corners; an empty list or a single corner gives 0, as the
// loop starts at 1.
float Length(const std::vector<glm::vec3>& corners) {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

TEST(NavMeshBake, PathGoesRoundTheWallAndKeepsTheAgentsRadiusFromIt) {
  const auto mesh = NavWorld::Mesh();
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->tileCount(), 4);  // the fixture spans several tiles
  // The straight way is 30 m but crosses the wall. Each half of the detour is at least the
  // diagonal of 15 and 20, which is 25 m, so the path must exceed 50 m less 1 m of slack for
  // snapped ends.
  const NavPath path = mesh->FindPath(NavWorld::kWest, NavWorld::kEast);
  ASSERT_EQ(path.status, PathStatus::Complete);
  // A path straight across would have two corners; a bend needs a third.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(glm::distance(path.corners.front(), NavWorld::kWest), 0.3f);
  EXPECT_LT(glm::distance(path.corners.back(), NavWorld::kEast), 0.3f);
  // Round an end of the wall: at least to z = 20 and back.
  EXPECT_GT(Length(path.corners), 2.0f * glm::length(glm::vec2(15.0f, 20.0f)) - 1.0f);
  // Corners may be clear of the wall while the leg between them cuts through it, so each leg is
  // sampled at about a hundred points. On a 25 m leg that is one every 0.25 m.
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
      const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
      // The radius is 1 m; the grid of 0.25 m cells may take a little off it.
      EXPECT_GT(DistanceToWall(p), 0.7f) << "segment " << i << " at " << t;
    }
}

TEST(NavMeshBake, NoWayToTheIslandAndNoneFromOffTheMesh) {
  const auto mesh = NavWorld::Mesh();
  ASSERT_TRUE(mesh);
  const NavPath toIsland = mesh->FindPath(NavWorld::kWest, NavWorld::kIsland);
  // Partial means both ends lie on the mesh but no ground joins them; None, further down, is for
  // an end with no mesh near it.
  EXPECT_EQ(toIsland.status, PathStatus::Partial);
  ASSERT_FALSE(toIsland.corners.empty());
  // The main square stops at x = 30 and the island begins at 70, so the path has to end on the
  // near side of the gap.
  EXPECT_LT(toIsland.corners.back().x, 30.0f);  // as near as the ground goes
  // On the island itself a path is found.
  EXPECT_EQ(mesh->FindPath(NavWorld::kIsland, NavWorld::kIsland + glm::vec3(5.0f, 0.0f, 3.0f)).status,
            PathStatus::Complete);
  // Far from any ground.
  EXPECT_EQ(mesh->FindPath({0.0f, 0.0f, 300.0f}, NavWorld::kEast).status, PathStatus::None);
  EXPECT_TRUE(mesh->FindPath({0.0f, 0.0f, 300.0f}, NavWorld::kEast).corners.empty());
}

TEST(NavMeshBake, ProjectFindsTheSurfaceUnderAndOverAPoint) {
  const auto mesh = NavWorld::Mesh();
  ASSERT_TRUE(mesh);
  // Just below the ground, on it, and 2 m above it.
  for (float dy : {-0.3f, 0.0f, 2.0f}) {
    const auto p = mesh->Project(NavWorld::kWest + glm::vec3(0.0f, dy, 0.0f));
    ASSERT_TRUE(p) << dy;
    // The surface height comes in steps of 0.1 m, the bake's cell height.
    EXPECT_NEAR(p->y, 0.0f, 0.15f) << dy;
    EXPECT_NEAR(p->x, NavWorld::kWest.x, 0.01f);
  }
  // Inside the wall: the nearest drivable point is a radius away from it.
  const auto beside = mesh->Project({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(beside);
  // Half the wall's width plus the agent's radius is 1 + 1 = 2. Both sides are equally near, so
  // the sign of x is left open.
  EXPECT_NEAR(std::abs(beside->x), 2.0f, 0.35f);
  EXPECT_FALSE(mesh->Project({0.0f, 0.0f, 300.0f}));
}

TEST(NavMeshBake, ContentHashFollowsWhatShapesTheMesh) {
  const auto in = NavWorld::Input();
  auto moved = in;
  // Half a metre of obstacle, or 0.2 m of radius further down, changes what is drivable, so either
  // must give a new hash.
  moved.obstacles[0].centreWS.x += 0.5f;
  auto wider = in;
  wider.agent.radius = 1.2f;
  auto otherThreads = in;
  // The thread count changes how the bake is run and not its result, so it must stay out of the
  // hash.
  otherThreads.bake.threads = 1;
  EXPECT_NE(in.ContentHash(), moved.ContentHash());
  EXPECT_NE(in.ContentHash(), wider.ContentHash());
  EXPECT_EQ(in.ContentHash(), otherThreads.ContentHash());
  // The mesh carries the hash of its input, so a saved one can be matched against the world it was
  // baked from.
  EXPECT_EQ(NavWorld::Mesh()->contentHash(), in.ContentHash());
}

TEST(NavMeshBake, RefusesInputItCannotBake) {
  platform::nav::NavBakeInput empty;
  EXPECT_NE(NavMesh::Bake(empty).error.find("no whole triangles"), std::string::npos);
  auto badIndex = NavWorld::Input();
  // The fixture has two squares of four vertices, so valid indices end at 7.
  badIndex.indices[1] = 999;
  EXPECT_NE(NavMesh::Bake(badIndex).error.find("past the"), std::string::npos);
  // Everything under obstacles: nothing drivable is left.
  auto covered = NavWorld::Input();
  // The half extents of 200 m in x and z reach past both squares, the island's far edge being at x
  // = 90.
  covered.obstacles = {{{0.0f, 0.0f, 0.0f}, {200.0f, 5.0f, 200.0f}, 0.0f}};
  const auto none = NavMesh::Bake(covered);
  EXPECT_FALSE(none.mesh);
  EXPECT_NE(none.error.find("nothing is drivable"), std::string::npos) << none.error;
}

TEST(NavMeshBake, StopsWhenAsked) {
  // Set before the bake begins, so the outcome does not depend on timing.
  std::atomic<bool> stop{true};
  const auto stopped = NavMesh::Bake(NavWorld::Input(), &stop);
  EXPECT_FALSE(stopped.mesh);
  EXPECT_EQ(stopped.error, "the bake was stopped");
}

TEST(NavMeshBake, YawedBoxBlocksItsTurnedFootprint) {
  // A long thin box turned 90 degrees lies along x, across the way from south to north.
  auto in = NavWorld::Input();
  // The half extents are 1 m in x and 25 m in z. Turned, the box spans x from -25 to 25 and leaves
  // 5 m of ground at each end. Each half of the way round is then at least the diagonal of 25 and
  // 15, about 29.2 m, against 30 m for the whole straight line.
  in.obstacles = {{{0.0f, 1.5f, 0.0f}, {1.0f, 1.5f, 25.0f}, 90.0f}};
  const auto baked = NavMesh::Bake(in);
  ASSERT_TRUE(baked.mesh) << baked.error;
  const NavPath path = baked.mesh->FindPath({0.0f, 0.0f, -15.0f}, {0.0f, 0.0f, 15.0f});
  ASSERT_EQ(path.status, PathStatus::Complete);
  EXPECT_GT(Length(path.corners), 2.0f * glm::length(glm::vec2(25.0f, 15.0f)) - 1.0f);
}

// ---- The saved form ---------------------------------------------------------------------------------

TEST(NavMeshFormat, RoundTripGivesTheSameMesh) {
  const auto mesh = NavWorld::Mesh();
  ASSERT_TRUE(mesh);
  const std::vector<std::uint8_t> bytes = mesh->Save();
  const auto loaded = NavMesh::Load(bytes);
  ASSERT_TRUE(loaded.mesh) << loaded.error;
  EXPECT_EQ(loaded.mesh->contentHash(), mesh->contentHash());
  EXPECT_EQ(loaded.mesh->tileCount(), mesh->tileCount());
  EXPECT_EQ(loaded.mesh->polygonCount(), mesh->polygonCount());
  EXPECT_EQ(loaded.mesh->agent().radius, mesh->agent().radius);
  // Saving again gives identical bytes, so loading loses nothing and Save does not vary between
  // calls.
  EXPECT_EQ(loaded.mesh->Save(), bytes);
  const NavPath a = mesh->FindPath(NavWorld::kWest, NavWorld::kEast);
  const NavPath b = loaded.mesh->FindPath(NavWorld::kWest, NavWorld::kEast);
  EXPECT_EQ(a.status, b.status);
  ASSERT_EQ(a.corners.size(), b.corners.size());
  // Compared exactly: the same tiles put through the same query must give the same floats.
  for (std::size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]);
}

// Recomputes the checksum over everything after the header and stores it in the 8 bytes at offset
// 32. A case that alters the payload calls this last, so that Load gets past the checksum to the
// check being tested.
void PutChecksum(std::vector<std::uint8_t>& bytes) {
  const std::uint64_t sum =
      platform::nav::NavChecksum(std::span<const std::uint8_t>(bytes).subspan(NavMesh::kHeaderSize));
  std::memcpy(bytes.data() + 32, &sum, 8);
}

TEST(NavMeshFormat, RefusesDamagedOrForeignBytesWithTheReason) {
  const std::vector<std::uint8_t> good = NavWorld::Mesh()->Save();
  // Where the first tile's Detour header starts: the payload's description is 12 values of 4 bytes,
  // then the tile's size.
  constexpr std::size_t kFirstTile = NavMesh::kHeaderSize + 12 * 4 + 4;
  struct Case {
    const char* name;
    // Takes the bytes by value, so each case damages its own copy and the good bytes stay whole.
    // The one-line cases use the comma operator: damage first, then return b.
    std::vector<std::uint8_t> (*make)(std::vector<std::uint8_t>);
    const char* reason;
  };
  const Case cases[] = {
      {"empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; }, "too few"},
      {"header cut", [](std::vector<std::uint8_t> b) { return b.resize(20), b; }, "too few"},
      {"payload cut", [](std::vector<std::uint8_t> b) { return b.resize(b.size() - 100), b; }, "cut short"},
      {"trailing byte", [](std::vector<std::uint8_t> b) { return b.push_back(0), b; }, "padded"},
      {"wrong magic", [](std::vector<std::uint8_t> b) { return b[0] = 'X', b; }, "wrong magic"},
      {"other version", [](std::vector<std::uint8_t> b) { return b[8] = 2, b; }, "version 2"},
      {"flipped byte", [](std::vector<std::uint8_t> b) { return b[b.size() / 2] ^= 0x10, b; }, "checksum"},
      {"garbage",
       [](std::vector<std::uint8_t> b) {
         // The first byte comes out as 0 * 131 + 7 = 7. The expected reason shows that the magic
         // is judged before the checksum, which garbage would fail too.
         for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 131 + 7);
         return b;
       },
       "wrong magic"},
      // Damage that a checksum made afresh hides: the structure is still checked.
      {"tile count",
       [](std::vector<std::uint8_t> b) {
         // Overwrites the last of the 12 description values, at offset 44 of the payload.
         const std::uint32_t many = 100000;
         std::memcpy(b.data() + NavMesh::kHeaderSize + 11 * 4, &many, 4);
         PutChecksum(b);
         return b;
       },
       "out of range"},
      {"tile polygon count",
       [](std::vector<std::uint8_t> b) {
         std::int32_t polys;
         std::memcpy(&polys, b.data() + kFirstTile + 6 * 4, 4);  // dtMeshHeader::polyCount
         // The stored tile size is left alone, so the header now claims one polygon more than its
         // bytes hold.
         polys += 1;
         std::memcpy(b.data() + kFirstTile + 6 * 4, &polys, 4);
         PutChecksum(b);
         return b;
       },
       "does not match its header"},
      {"tile size",
       [](std::vector<std::uint8_t> b) {
         // The size sits in the 4 bytes ahead of the tile. At over two thousand million it runs
         // far past the end of the data, so it has to be compared with what is left.
         const std::uint32_t huge = 0x7fffffff;
         std::memcpy(b.data() + kFirstTile - 4, &huge, 4);
         PutChecksum(b);
         return b;
       },
       "cut short"},
  };
  for (const Case& c : cases) {
    const auto loaded = NavMesh::Load(c.make(good));
    EXPECT_FALSE(loaded.mesh) << c.name;
    // The reason is checked as well, since a refusal on other grounds would mean that the intended
    // check was never reached.
    EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << c.name << ": " << loaded.error;
  }
}

TEST(NavMeshFormat, FilesAreWrittenWholeAndReadBack) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "nav-format-test";
  // Clears what an interrupted earlier run may have left, because the first load expects no file.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "world.navmesh";
  EXPECT_NE(NavMesh::LoadFile(file).error.find("cannot be opened"), std::string::npos);
  // SaveFile returns nothing on success and the reason on failure.
  ASSERT_EQ(NavWorld::Mesh()->SaveFile(file), std::nullopt);
  // No partly written companion may remain once the save has succeeded.
  EXPECT_FALSE(std::filesystem::exists(dir / "world.navmesh.part"));
  const auto loaded = NavMesh::LoadFile(file);
  ASSERT_TRUE(loaded.mesh) << loaded.error;
  EXPECT_EQ(loaded.mesh->contentHash(), NavWorld::Mesh()->contentHash());
  // A folder that is not there: the reason, no file.
  EXPECT_TRUE(NavWorld::Mesh()->SaveFile(dir / "missing" / "world.navmesh").has_value());
  std::filesystem::remove_all(dir);
}

}  // namespace
