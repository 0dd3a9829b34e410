// The parking city's nav mesh: every route target is reached from the car's start, and so is every
// bay on its pad; no path runs through a building, prop or parked car; the cache in the data
// directory is used only when it holds this very mesh, and anything else is baked again and
// replaced, with the log saying why; a scene gets the mesh without waiting for it.

#include "content/city/CityNav.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "content/city/CityLayout.h"
#include "content/city/GroundRect.h"
#include "platform/log/Log.h"
#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/EngineFixture.h"
#include "support/SharedCity.h"
#include "support/SharedCityNav.h"

namespace {

namespace city = content::city;
using platform::nav::NavMesh;
using platform::nav::NavPath;
using platform::nav::PathStatus;

// Drops the height and puts world z into y, so distances between two such points are measured on
// the plan and a ramp or pad adds nothing to them.
glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

class CityNavTest : public testsupport::SharedCity<> {
 protected:
  static const NavMesh& Mesh() {
    // The local pointer is gone on return, so callers rely on the mesh being held elsewhere for as
    // long as they use the reference.
    const auto mesh = testsupport::SharedCityNav(Layout());
    EXPECT_TRUE(mesh);
    return *mesh;
  }
  static glm::vec3 Start() { return Layout().CarStart().positionWS; }
};

TEST_F(CityNavTest, EveryRouteTargetIsReachedFromTheStart) {
  const NavMesh& mesh = Mesh();
  for (int n = 1; n <= city::kPlaceCount; ++n) {
    const glm::vec3 target = Layout().PlaceAt(n).targetWS;
    const NavPath path = mesh.FindPath(Start(), target);
    ASSERT_EQ(path.status, PathStatus::Complete) << "place " << n;
    const auto onMesh = mesh.Project(target);
    ASSERT_TRUE(onMesh) << "place " << n;
    // Measured on the plan, so a mesh surface slightly above or below the paving does not count
    // against the target.
    EXPECT_LT(glm::distance(Ground(*onMesh), Ground(target)), 0.5f)
        << "place " << n << ": the target is off the paving";
    // The path's end is compared with the projected point, not with the target itself, because a
    // path can only end on the mesh.
    EXPECT_LT(glm::distance(path.corners.back(), *onMesh), 2.0f) << "place " << n;
    EXPECT_LT(glm::distance(path.corners.front(), Start()), 1.0f) << "place " << n;
    // Never the long way round: the streets' centrelines and the driveway are a way a car can take.
    const std::vector<glm::vec2> streets = Layout().RouteAlongStreets(Ground(Start()), Ground(target));
    // Upper bound for the path: straight from the start to the first street point, along the
    // centrelines, then straight from the last one to the target. With legs of 10 m and 5 m and
    // 200 m of centreline, the path must stay under 220 m.
    float byStreets = glm::distance(Ground(Start()), streets.front()) + glm::distance(streets.back(), Ground(target));
    for (std::size_t i = 1; i < streets.size(); ++i) byStreets += glm::distance(streets[i - 1], streets[i]);
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i) length += glm::distance(path.corners[i - 1], path.corners[i]);
    EXPECT_LT(length, byStreets + 5.0f) << "place " << n;
    // Lower bound: no path is shorter than the straight line on the plan. The 2 m allow for path
    // ends that sit a little off the start and the target.
    EXPECT_GT(length, glm::distance(Ground(Start()), Ground(target)) - 2.0f) << "place " << n;
  }
}

TEST_F(CityNavTest, EveryBayIsReachedUpItsPad) {
  const NavMesh& mesh = Mesh();
  for (int n = 1; n <= city::kPlaceCount; ++n) {
    const glm::vec3 bay = Layout().AccessTo(n).bayCentreWS;
    const NavPath path = mesh.FindPath(Start(), bay);
    ASSERT_EQ(path.status, PathStatus::Complete) << "place " << n;
    EXPECT_LT(glm::distance(Ground(path.corners.back()), Ground(bay)), 0.5f) << "place " << n;
    // The plan check above cannot tell a raised pad from the ground beneath it. For a bay 0.6 m
    // above the street, a path ending at street level passes that check and fails here.
    EXPECT_NEAR(path.corners.back().y, bay.y, 0.3f) << "place " << n;
  }
}

TEST_F(CityNavTest, PathsKeepOutOfEveryObstacle) {
  const NavMesh& mesh = Mesh();
  // The obstacles' footprints in 20 m buckets.
  constexpr float kCell = 20.0f;
  std::vector<city::GroundRect> boxes;
  std::map<std::pair<int, int>, std::vector<std::size_t>> buckets;
  for (const platform::nav::NavBox& b : city::CityNavInput(Layout()).obstacles) {
    const float yaw = glm::radians(b.yawDegrees);
    // Yaw 0 gives an along axis of (0, 1), which is world +z, and a width axis of (1, 0); yaw 90
    // gives (1, 0) and (0, -1). Half extent x therefore belongs to the width axis and z to the
    // along axis, in the order the next line passes them.
    const glm::vec2 along(std::sin(yaw), std::cos(yaw));
    boxes.push_back({Ground(b.centreWS), {along.y, -along.x}, along, {b.halfExtents.x, b.halfExtents.z}});
    const auto extent = boxes.back().Extent();
    // A box goes into every bucket its extent touches, so a lookup by a point's own bucket finds
    // any box covering that point. Floor keeps negative coordinates apart: x from -5 to 25 covers
    // columns -1, 0 and 1, while a plain cast would turn -0.25 into 0.
    for (int i = static_cast<int>(std::floor(extent[0].x / kCell));
         i <= static_cast<int>(std::floor(extent[1].x / kCell)); ++i)
      for (int j = static_cast<int>(std::floor(extent[0].y / kCell));
           j <= static_cast<int>(std::floor(extent[1].y / kCell)); ++j)
        buckets[{i, j}].push_back(boxes.size() - 1);
  }
  // With no boxes the loops below would check nothing and pass.
  ASSERT_GT(boxes.size(), 100u);
  for (int n = 1; n <= city::kPlaceCount; ++n) {
    const NavPath path = mesh.FindPath(Start(), Layout().PlaceAt(n).targetWS);
    for (std::size_t s = 1; s < path.corners.size(); ++s) {
      const glm::vec2 a = Ground(path.corners[s - 1]);
      const glm::vec2 b = Ground(path.corners[s]);
      // Samples lie no more than 0.25 m apart: a 1 m segment gives 5 steps of 0.2 m. The added 1
      // also keeps the division below valid when two corners coincide.
      const int steps = static_cast<int>(glm::distance(a, b) / 0.25f) + 1;
      for (int k = 0; k <= steps; ++k) {
        const glm::vec2 p = glm::mix(a, b, static_cast<float>(k) / static_cast<float>(steps));
        const auto it =
            buckets.find({static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.y / kCell))});
        if (it == buckets.end()) continue;
        for (std::size_t i : it->second)
          // The agent's radius is 1.1 m; cells of 0.5 m may take a little off it.
          ASSERT_GT(boxes[i].DistanceTo(p), 0.5f)
              << "place " << n << ", segment " << s << " at (" << p.x << ", " << p.y << ")";
      }
    }
  }
}

// ---- The cache ----------------------------------------------------------------------------------------

class CityNavCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder;
    // clearing it first removes anything left under a reused id.
    dir_ = std::filesystem::temp_directory_path() / ("curbside-nav-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path File() const { return city::CityNavCacheFile(dir_, "Small World"); }
  // Level and text must match on the same line, and the level exactly: a warning with the right
  // words does not count as info.
  static bool Said(const platform::nav::NavMeshDelivery& d, spdlog::level::level_enum level, const std::string& part) {
    for (const platform::LogLine& line : d.log)
      if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::filesystem::path dir_;
};

TEST_F(CityNavCacheTest, UsesOnlyAMeshOfThisInputAndReplacesAnythingElse) {
  const auto input = testsupport::NavWorld::Input();
  auto other = input;
  // Moving one obstacle is enough to give a well-formed mesh whose content hash differs from that
  // of the input under test.
  other.obstacles[0].centreWS.x += 3.0f;
  const std::vector<std::uint8_t> good = testsupport::NavWorld::Mesh()->Save();
  const std::vector<std::uint8_t> stale = NavMesh::Bake(other).mesh->Save();
  EXPECT_EQ(File().filename(), "Small_World.navmesh");

  struct Case {
    const char* name;
    std::optional<std::vector<std::uint8_t>> file;  // none: no file
    spdlog::level::level_enum level;
    const char* says;
    bool bakes;
  };
  // A missing or outdated cache is expected in normal use and logged as info; a file that cannot
  // be read as a mesh is a warning.
  const Case cases[] = {
      {"no cache yet", std::nullopt, spdlog::level::info, "yet; baking it", true},
      {"garbage", std::vector<std::uint8_t>(300, 0x5a), spdlog::level::warn, "cannot be used (not a nav mesh", true},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
       spdlog::level::warn, "cut short", true},
      {"made from other content", stale, spdlog::level::info, "other content", true},
      {"this mesh", good, spdlog::level::info, "loaded from", false},
  };
  for (const Case& c : cases) {
    // Each round leaves a mesh behind, which would otherwise be found by a case that needs no
    // file.
    std::filesystem::remove(File());
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the loader opens the file.
    if (c.file)
      std::ofstream(File(), std::ios::binary)
          .write(reinterpret_cast<const char*>(c.file->data()), static_cast<std::streamsize>(c.file->size()));
    const auto delivery = city::LoadOrBakeCityNav(input, File());
    ASSERT_TRUE(delivery.mesh) << c.name;
    EXPECT_EQ(delivery.mesh->contentHash(), input.ContentHash()) << c.name;
    EXPECT_TRUE(Said(delivery, c.level, c.says))
        << c.name << ": " << (delivery.log.empty() ? "" : delivery.log[0].text);
    // Checked both ways: the good file must not be baked again, and the other cases must be.
    EXPECT_EQ(Said(delivery, spdlog::level::info, "nav mesh baked"), c.bakes) << c.name;
    // What is left in the data directory is this mesh.
    const auto reloaded = NavMesh::LoadFile(File());
    ASSERT_TRUE(reloaded.mesh) << c.name << ": " << reloaded.error;
    EXPECT_EQ(reloaded.mesh->contentHash(), input.ContentHash()) << c.name;
  }
}

TEST_F(CityNavCacheTest, WithoutACacheTheMeshStillComes) {
  // A folder cannot be made where a file stands.
  std::ofstream(dir_ / "file") << "x";
  // The parent of this path is a regular file, so creating the folder fails whatever permissions
  // the user has.
  const auto unwritable = city::LoadOrBakeCityNav(testsupport::NavWorld::Input(), dir_ / "file" / "x.navmesh");
  ASSERT_TRUE(unwritable.mesh);
  EXPECT_TRUE(Said(unwritable, spdlog::level::warn, "not cached"));
  const auto none = city::LoadOrBakeCityNav(testsupport::NavWorld::Input(), std::nullopt);
  ASSERT_TRUE(none.mesh);
  // Running without a cache is a valid choice, so the bake is the only thing logged, with no
  // warning.
  ASSERT_EQ(none.log.size(), 1u);
  EXPECT_TRUE(Said(none, spdlog::level::info, "nav mesh baked"));
}

// ---- In a scene ---------------------------------------------------------------------------------------

class CityNavSceneTest : public testsupport::SharedCity<CityNavCacheTest> {};

TEST_F(CityNavSceneTest, AgentsFindPathsOnceTheCachedMeshArrives) {
  // Comes before the copy, which throws if its source file does not exist yet.
  ASSERT_TRUE(testsupport::SharedCityNav(Layout()));
  // The name given here is that of the scene registered below; AttachCityNav is passed only the
  // scene and the layout, no file name.
  std::filesystem::copy_file(testsupport::CityNavTestCacheFile(), city::CityNavCacheFile(dir_, "NavCity"));
  platform::EngineConfig config = testsupport::TestEngineConfig();
  config.dataDir = dir_;
  platform::Engine engine(config);
  engine.log().SetConsoleLevel(spdlog::level::warn);
  // Attached before the scene loads, so that lines logged while the mesh is fetched are caught.
  // The console level set above only quietens the terminal.
  platform::LogCapture log(engine.log());
  engine.scenes().Register({"NavCity", 20, [](platform::SceneStages& stages) {
                              stages.Add([](platform::Scene& scene) {
                                city::AttachCityNav(scene, Layout());
                                platform::SceneObject& marker = scene.CreateObject("Capsule");
                                marker.transform().SetPosition(Layout().CarStart().positionWS);
                                // The agent is stopped so that it searches for a path without
                                // driving along it; the last check relies on this.
                                marker.AddComponent<platform::nav::NavMeshAgent>().Stop();
                              });
                            }});
  engine.scenes().LoadScene("NavCity");
  // Carries out the requested load without running a frame, so the capsule can be looked up at
  // once.
  engine.scenes().ProcessLoads();
  platform::SceneObject* marker = engine.Find("Capsule");
  ASSERT_NE(marker, nullptr);
  auto& agent = *marker->GetComponent<platform::nav::NavMeshAgent>();
  const glm::vec3 target = Layout().PlaceAt(1).targetWS;
  // If the mesh never arrives, the loop ends after 20 seconds and the hasPath check fails instead
  // of the test hanging.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!agent.hasPath() && std::chrono::steady_clock::now() < giveUp) {
    // Asked again each frame, because a request made before the mesh arrives yields no path.
    agent.SetDestination(target);
    engine.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(agent.hasPath());
  EXPECT_TRUE(log.Contains("nav mesh loaded from"));
  EXPECT_FALSE(log.Contains("baked"));
  // The repeated requests made while waiting must not count as searches: only the one that ran on
  // the mesh does.
  EXPECT_EQ(agent.searchCount(), 1);
  EXPECT_EQ(marker->transform().position(), Layout().CarStart().positionWS);
}

}  // namespace
