// The city's car-park barriers as the scene gets them: all seven, each opening and closing with its
// own clips, and none standing in the clear ground of a bay's way in.

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "content/city/CityLayout.h"
#include "content/city/GroundRect.h"
#include "content/city/ParkBarriers.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "state/ContentNames.h"
#include "support/EngineFixture.h"
#include "support/SharedCity.h"

namespace {

using content::city::GroundRect;
using platform::SceneObject;

// Drops the height: world x and z become x and y of the ground plane.
glm::vec2 Ground(glm::vec3 p) { return {p.x, p.z}; }

class ParkBarriersTest : public testsupport::SharedCity<testsupport::EngineTest> {
 protected:
  ParkBarriersTest() {
    // The authoring scope lasts until the constructor returns, so the barriers are added while it
    // is open. AddParkBarriers returns the hinges, and the tests reach boom, post and clips from
    // there.
    auto authoring = scene().BeginAuthoring();
    barriers = content::city::AddParkBarriers(scene(), Layout());
  }
  // The ground the boom (closed, or wherever it is) and the post stand on.
  static std::vector<GroundRect> Footprints(SceneObject& hinge) {
    SceneObject* boom = hinge.FindChild("ParkBarrierBoom");
    const auto* box = boom->GetComponent<platform::physics::BoxCollider>();
    // The two ends of the box's long axis go through the boom's transform, so the rectangle
    // follows the boom's heading and its present angle.
    const glm::vec3 a = boom->transform().TransformPoint(box->center + glm::vec3(0.5f * box->size.x, 0.0f, 0.0f));
    const glm::vec3 b = boom->transform().TransformPoint(box->center - glm::vec3(0.5f * box->size.x, 0.0f, 0.0f));
    // The post is a sibling of the hinge, not a child, so it stays put when the hinge turns and
    // has to be found through the parent.
    SceneObject* post = hinge.transform().parent()->object().FindChild("ParkBarrierPost");
    const auto* postBox = post->GetComponent<platform::physics::BoxCollider>();
    const glm::vec2 at = Ground(post->transform().position());
    // Along takes a centre line and half a width. The boom's line runs from end to end; the post's
    // runs along world z through its centre, with half its x size to either side.
    return {GroundRect::Along(Ground(a), Ground(b), 0.5f * box->size.z),
            GroundRect::Along(at - glm::vec2(0.0f, 0.5f * postBox->size.z),
                              at + glm::vec2(0.0f, 0.5f * postBox->size.z), 0.5f * postBox->size.x)};
  }
  float TipHeightAboveHinge(SceneObject& hinge) {
    SceneObject* boom = hinge.FindChild("ParkBarrierBoom");
    const auto* box = boom->GetComponent<platform::physics::BoxCollider>();
    // The box starts at the hinge, so twice its centre is the far end: a boom 4 m long has its
    // centre 2 m out and its tip at 4 m. Raised to 85 degrees the tip is 4 * sin 85, about 3.98 m,
    // above the hinge.
    return boom->transform().TransformPoint(box->center * 2.0f).y - hinge.transform().position().y;
  }

  std::vector<SceneObject*> barriers;
};

TEST_F(ParkBarriersTest, SevenBarriersThatRiseAndLowerWithTheirOwnClips) {
  const char* names[] = {"ParkBarrier",  "ParkBarrier2", "ParkBarrier3", "ParkBarrier4",
                         "ParkBarrier5", "ParkBarrier6", "ParkBarrier7"};
  // The loop below indexes seven entries, so a wrong count must stop the test here.
  ASSERT_EQ(barriers.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    SceneObject& hinge = *barriers[i];
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(hinge.name(), names[i]);
    EXPECT_EQ(hinge.FindChild("ParkBarrierBoom")->tag(), state::kObstacleTag);
    auto& animation = *hinge.GetComponent<platform::anim::Animation>();
    // The first barrier has no number and the others count from 2: index 1 gives BarrierParkAnim2
    // and BarrierParkExitAnim2.
    const std::string suffix = i == 0 ? "" : std::to_string(i + 1);
    const std::string entry = "BarrierParkAnim" + suffix;
    const std::string exit = "BarrierParkExitAnim" + suffix;
    ASSERT_TRUE(animation.HasClip(entry));
    ASSERT_TRUE(animation.HasClip(exit));
    EXPECT_NEAR(animation.Clip(entry)->length, 1.0f, 0.25f);

    const float length = hinge.FindChild("ParkBarrierBoom")->GetComponent<platform::physics::BoxCollider>()->size.x;
    EXPECT_NEAR(TipHeightAboveHinge(hinge), 0.0f, 0.05f) << "down before anything plays";
    // Play selects the clip, SetTime jumps to its end and Sample applies that pose at once, so no
    // frames need to run. The limit of 0.98 of the length is reached from about 78.5 degrees.
    animation.Play(entry);
    animation.SetTime(entry, animation.Clip(entry)->length);
    animation.Sample();
    // Up at about 85 degrees: sin 80..88 of the boom's length.
    EXPECT_GT(TipHeightAboveHinge(hinge), 0.98f * length);
    animation.Play(exit);
    animation.SetTime(exit, animation.Clip(exit)->length);
    animation.Sample();
    EXPECT_NEAR(TipHeightAboveHinge(hinge), 0.0f, 0.05f) << "down again";
  }
}

TEST_F(ParkBarriersTest, NoBarrierStandsInTheClearGroundOfABaysWayIn) {
  const content::city::City& city = Layout();
  for (SceneObject* hinge : barriers) {
    SCOPED_TRACE(hinge->name());
    // No clip has been played in this test, so the footprints are those of closed booms, which
    // reach furthest across the ground.
    for (const GroundRect& f : Footprints(*hinge)) {
      // Places are numbered from 1, so the loop includes size() itself.
      for (int n = 1; n <= static_cast<int>(city.places().size()); ++n) {
        const content::city::Access& a = city.AccessTo(n);
        const glm::vec2 road = Ground(a.roadPointWS), target = Ground(a.targetWS), approach = Ground(a.approachWS);
        // The way in is two lines of no width, road to target and target to approach, so
        // kClearance alone sets how far a barrier must keep from them. The two end points of the
        // second line need the room for manoeuvring as well.
        EXPECT_GT(Distance(f, GroundRect::Along(road, target, 0.0f)), content::city::kClearance) << "place " << n;
        EXPECT_GT(Distance(f, GroundRect::Along(target, approach, 0.0f)), content::city::kClearance) << "place " << n;
        EXPECT_GT(f.DistanceTo(target), content::city::kManoeuvreRoom) << "place " << n;
        EXPECT_GT(f.DistanceTo(approach), content::city::kManoeuvreRoom) << "place " << n;
      }
      // Off every carriageway.
      for (const content::city::Street& s : city.Streets())
        EXPECT_GT(Distance(f, GroundRect::Along(s.fromXZ, s.toXZ, 0.5f * s.width)), 0.0f);
    }
  }
}

}  // namespace
