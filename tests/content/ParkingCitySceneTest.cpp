// The parking city lays its city out once for each game: loading the scene again (a retry) builds it
// from the city the first load laid out, meshes and all, while another game beside it lays out a city
// of its own.

#include <gtest/gtest.h>

#include <vector>

#include "content/scenes/SceneTable.h"
#include "platform/Backends.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "state/ContentNames.h"
#include "support/GameFixture.h"

namespace {

using platform::render::MeshRef;

// The meshes of the city's drawn tiles in the active scene.
std::vector<MeshRef> TileMeshes(platform::Engine& game) {
  std::vector<MeshRef> out;
  for (const auto& o : game.activeScene().objects())
    if (o->name() == "BuildingTile" || o->name() == "PropTile" || o->name() == "GroundTile")
      out.push_back(o->GetComponent<platform::render::MeshRenderer>()->mesh);
  return out;
}

class ParkingCitySceneTest : public testsupport::GameTest {};

TEST_F(ParkingCitySceneTest, ARetryReusesItsCityAndAnotherGameLaysOutItsOwn) {
  Load(state::kParkingCityScene);
  const std::vector<MeshRef> first = TileMeshes(engine);
  ASSERT_FALSE(first.empty());
  Load(state::kParkingCityScene);
  EXPECT_EQ(TileMeshes(engine), first) << "a retry only creates objects";

  platform::Engine other(testsupport::TestEngineConfig());
  other.log().SetConsoleLevel(spdlog::level::warn);
  platform::InstallBackends(other, HeadlessOptions());
  content::RegisterScenes(other.scenes());
  ASSERT_TRUE(other.scenes().LoadScene(state::kParkingCityScene));
  other.RunFrames(2);
  const std::vector<MeshRef> theirs = TileMeshes(other);
  ASSERT_EQ(theirs.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_NE(theirs[i], first[i]) << "tile " << i << " shared between two games";
    EXPECT_EQ(theirs[i]->positions.size(), first[i]->positions.size()) << "tile " << i << " of the same city";
  }
}

}  // namespace
