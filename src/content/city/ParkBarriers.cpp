/*
 * Chooses places for gated yards along the city's streets and builds them as scene objects.
 * ParkBarrierSites walks candidate points outwards from each street's middle and keeps the first
 * that passes the distance tests and then the ground test. AddParkBarriers turns every chosen site
 * into paving, a post, a hinged boom with its two clips, and a trigger volume wired to the boom's
 * Animation. ParkBarrierFootprints describes the same post and lowered boom as ground rectangles,
 * so its geometry has to stay in step with the built objects.
 */
#include "content/city/ParkBarriers.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityPlan.h"
#include "content/city/ClearZones.h"
#include "content/city/Parts.h"
#include "content/city/SpeedCameras.h"
#include "content/city/StreetGrid.h"
#include "parking/BarrierParkSensor.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "state/ContentNames.h"

namespace content::city {

namespace {

using platform::Scene;
using platform::SceneObject;
using namespace platform::render;

constexpr float kFromCrossings = 35.0f;  // yard mouth to any crossing
constexpr float kFromDriveways = 30.0f;  // to any place's road point
constexpr float kFromCameras = 30.0f;    // to a speed camera's volume
constexpr float kBetweenBarriers = 120.0f;
constexpr float kCandidateStep = 10.0f;
constexpr float kPropGap = 0.6f;  // between the yard and a prop or building

constexpr float kPostHalf = 0.25f;
constexpr float kPostHeight = 1.1f;
constexpr float kPostX = kDrivewayHalfWidth + 0.5f;  // the post's centre, right of the driveway
constexpr float kHingeHeight = 0.95f;
// The hinge sits 3.05 from the driveway's middle (2.8 + 0.5 - 0.25), so a 6.5 boom ends at -3.45,
// 0.65 past the far edge.
constexpr float kBoomLength = 2.0f * kDrivewayHalfWidth + 0.9f;  // from the hinge past the far side
constexpr float kBoomThickness = 0.12f;
constexpr int kStripes = 8;
constexpr float kPaving = 0.04f;  // the paving's thickness, its top just above the ground

// Heading 0 gives +z and 90 gives +x, the inverse of the atan2(x, z) in ParkBarrierSites.
glm::vec2 Forward(float heading) { return {std::sin(glm::radians(heading)), std::cos(glm::radians(heading))}; }
// For the way in (0, 1) this gives (1, 0), which matches local +x in the yard's frame.
glm::vec2 RightOf(glm::vec2 d) { return {d.y, -d.x}; }

// The driveway and the yard, from just off the carriageway to the yard's back.
GroundRect YardGround(const ParkBarrierSite& site) {
  const glm::vec2 in = Forward(site.heading);
  // The kerb lies kGateSetback before the gate, so the rectangle begins ClearZones::kOffStreet
  // plus 0.1 beyond it. The yard's full half width is used along the driveway too, which reserves
  // more ground than the driveway paves.
  const float from = -kGateSetback + ClearZones::kOffStreet + 0.1f;
  const glm::vec2 lo = site.gateXZ + in * from;
  const glm::vec2 hi = site.gateXZ + in * kYardDepth;
  return GroundRect::Along(lo, hi, kYardHalfWidth);
}

bool GroundFree(const City& city, const GroundRect& yard) {
  if (!city.clearZones().Allows(yard)) return false;
  for (const glm::vec2& c : yard.Corners())
    if (!city.edge().Contains(c, -5.0f)) return false;
  // Only what stands within reach is measured exactly (props are a few metres across at most).
  const float reach = glm::length(yard.half) + kPropGap;
  // Allowance for how far a prop reaches from its position. A prop reaching further could be
  // passed over without the exact test, so raise this if larger props are added.
  constexpr float kLargestProp = 5.0f;
  for (const CityPlan::Prop& p : city.plan().props())
    if (glm::distance(p.at, yard.centre) < reach + kLargestProp && Distance(CityPlan::FootprintOf(p), yard) < kPropGap)
      return false;
  // Here the quick test uses the building's own half diagonal, so size alone never makes it skip a
  // building that is too near.
  for (const CityPlan::Building& b : city.plan().buildings())
    if (glm::distance(b.footprint.centre, yard.centre) < reach + glm::length(b.footprint.half) &&
        Distance(b.footprint, yard) < kPropGap)
      return false;
  return true;
}

bool FarFromEverything(const City& city, glm::vec2 mouth, const std::vector<SpeedCameraSite>& cameras,
                       const std::vector<ParkBarrierSite>& chosen) {
  for (glm::vec2 j : city.Junctions())
    if (glm::distance(j, mouth) < kFromCrossings) return false;
  // Place numbers start at 1, hence the inclusive upper bound.
  for (int n = 1; n <= static_cast<int>(city.places().size()); ++n) {
    const glm::vec3 road = city.AccessTo(n).roadPointWS;
    if (glm::distance(glm::vec2(road.x, road.z), mouth) < kFromDriveways) return false;
  }
  for (const SpeedCameraSite& c : cameras)
    if (glm::distance(c.centreXZ, mouth) < kFromCameras) return false;
  // Measured from a chosen gate to the new yard's mouth, not gate to gate. The new gate stands 8 m
  // behind its mouth, so two gates may be as near as 112 m.
  for (const ParkBarrierSite& s : chosen)
    if (glm::distance(s.gateXZ, mouth) < kBetweenBarriers) return false;
  return true;
}

struct Look {
  MeshRef post = MeshBuilder::Box({2.0f * kPostHalf, kPostHeight, 2.0f * kPostHalf});
  MeshRef cap = MeshBuilder::Box({2.0f * kPostHalf + 0.06f, 0.08f, 2.0f * kPostHalf + 0.06f});
  MeshRef stripe = MeshBuilder::Box({kBoomLength / kStripes, kBoomThickness, kBoomThickness});
  MeshRef hub = MeshBuilder::Cylinder(0.16f, 0.1f, 16);
  MeshRef driveway = MeshBuilder::Box({2.0f * kDrivewayHalfWidth, kPaving, kGateSetback});
  MeshRef yard = MeshBuilder::Box({2.0f * kYardHalfWidth, kPaving, kYardDepth});
  MeshRef line = MeshBuilder::Box({2.0f * kDrivewayHalfWidth, 0.01f, 0.3f});
  MaterialRef box = NewMaterial({0.93f, 0.76f, 0.12f, 1.0f}, 0.4f, 40.0f);
  MaterialRef metal = NewMaterial({0.45f, 0.47f, 0.50f, 1.0f}, 0.5f, 48.0f);
  MaterialRef red = NewMaterial({0.85f, 0.08f, 0.07f, 1.0f}, 0.3f, 32.0f);
  MaterialRef white = NewMaterial({0.96f, 0.96f, 0.96f, 1.0f}, 0.3f, 32.0f);
  MaterialRef paving = NewMaterial({0.36f, 0.36f, 0.38f, 1.0f}, 0.05f, 8.0f);
  MaterialRef paint = NewMaterial({0.95f, 0.95f, 0.92f, 1.0f}, 0.1f, 8.0f);
};

// Built on the first call and shared by all the barriers, so a change to one of these materials
// would show on every yard.
const Look& TheLook() {
  static const Look look;
  return look;
}

// The boom lies along the hinge's local -x; turning the hinge about its z raises the free end.
void AddClips(platform::anim::Animation& animation, const parking::ParkBarrierClips& clips) {
  using platform::anim::AnimationClip;
  using platform::anim::Interp;
  // Axis 2 is z. A turn of -85 degrees takes the boom's direction from (-1, 0) to about (-0.09,
  // 1.0), nearly upright. Each clip starts at the angle where the other ends, so the pair joins
  // without a jump.
  animation.AddClip(AnimationClip(std::string(clips.entry), kBoomSeconds)
                        .Turn(2, {{0.0f, 0.0f}, {kBoomSeconds, -kBoomOpenDegrees}}, Interp::Smooth));
  animation.AddClip(AnimationClip(std::string(clips.exit), kBoomSeconds)
                        .Turn(2, {{0.0f, -kBoomOpenDegrees}, {kBoomSeconds, 0.0f}}, Interp::Smooth));
}

}  // namespace

std::vector<GroundRect> ParkBarrierFootprints(const ParkBarrierSite& site) {
  const glm::vec2 in = Forward(site.heading);
  const glm::vec2 right = RightOf(in);
  // The hinge is on the post's driveway face, the same offset that AddParkBarriers gives the hinge
  // object.
  const glm::vec2 hinge = site.gateXZ + right * (kPostX - kPostHalf);
  const GroundRect post{site.gateXZ + right * kPostX, right, in, glm::vec2(kPostHalf)};
  const GroundRect boom = GroundRect::Along(hinge, hinge - right * kBoomLength, 0.5f * kBoomThickness);
  return {post, boom};
}

// A street gets at most one yard, and earlier streets and chosen sites limit later ones, so the
// result depends on street order. Fewer than kParkBarrierCount sites come back when too few
// candidates pass.
std::vector<ParkBarrierSite> ParkBarrierSites(const City& city) {
  const std::vector<SpeedCameraSite> cameras = SpeedCameraSites(city);
  std::vector<ParkBarrierSite> chosen;
  for (const Street& street : city.Streets()) {
    const float length = glm::distance(street.fromXZ, street.toXZ);
    // Skips streets too short to use and keeps the division below away from zero.
    if (length < 1.0f) continue;
    const glm::vec2 d = (street.toXZ - street.fromXZ) / length;
    const glm::vec2 middle = 0.5f * (street.fromXZ + street.toXZ);
    const int steps = static_cast<int>(0.5f * length / kCandidateStep);
    bool placed = false;
    for (int k = 0; k <= 2 * steps && !placed; ++k) {
      if (static_cast<int>(chosen.size()) == kParkBarrierCount) return chosen;
      // Alternates about the middle: k = 0, 1, 2, 3, 4 gives 0, -10, 10, -20, 20. A 100 m street
      // has 5 steps, so k runs to 10 and the offsets reach 50 either way; points near the ends are
      // left for the crossing test to reject.
      const float along = static_cast<float>((k + 1) / 2) * kCandidateStep * (k % 2 == 0 ? 1.0f : -1.0f);
      const glm::vec2 at = middle + d * along;
      for (float side : {1.0f, -1.0f}) {
        const glm::vec2 out = RightOf(d) * side;
        const glm::vec2 mouth = at + out * StreetGrid::kHalfWidth;
        // The point distances are tested before the ground, which has to look through the props
        // and buildings.
        if (!FarFromEverything(city, mouth, cameras, chosen)) continue;
        const ParkBarrierSite site{mouth + out * kGateSetback, glm::degrees(std::atan2(out.x, out.y))};
        if (!GroundFree(city, YardGround(site))) continue;
        chosen.push_back(site);
        placed = true;
        break;
      }
    }
  }
  return chosen;
}

std::vector<SceneObject*> AddParkBarriers(Scene& scene, const City& city) {
  const Look& look = TheLook();
  SceneObject& group = scene.CreateObject("ParkBarriers");
  std::vector<SceneObject*> barriers;
  const std::vector<ParkBarrierSite> sites = ParkBarrierSites(city);
  for (std::size_t i = 0; i < sites.size(); ++i) {
    const ParkBarrierSite& site = sites[i];
    // Site i takes entry i of the clip table. ParkBarrierSites returns no more than
    // kParkBarrierCount sites, so the table needs at least that many entries.
    const parking::ParkBarrierClips& clips = parking::kParkBarriers[i];
    // Local +z runs into the yard, +x to the post's side; the origin is under the boom.
    SceneObject& yard = scene.CreateObject("ParkBarrierYard", &group);
    yard.transform().SetPosition({site.gateXZ.x, kStreetY, site.gateXZ.y});
    yard.transform().SetEulerAngles({0.0f, site.heading, 0.0f});
    // The driveway covers z from -8 to 0 and the yard paving 0 to 12, so they meet under the boom
    // without overlapping.
    AddPart(scene, yard, "ParkBarrierDriveway", look.driveway, look.paving, {0.0f, 0.0f, -0.5f * kGateSetback});
    AddPart(scene, yard, "ParkBarrierYardPaving", look.yard, look.paving, {0.0f, 0.0f, 0.5f * kYardDepth});
    // The paving is centred on the ground, so its top is at 0.02; the 0.01 thick line centred at
    // 0.025 rests on it.
    AddPart(scene, yard, "ParkBarrierStopLine", look.line, look.paint, {0.0f, 0.5f * kPaving + 0.005f, -0.6f});

    SceneObject& post = scene.CreateObject("ParkBarrierPost", &yard);
    post.SetTag(std::string(state::kObstacleTag));
    post.transform().SetLocalPosition({kPostX, 0.0f, 0.0f});
    auto& postBox = post.AddComponent<platform::physics::BoxCollider>();
    postBox.size = {2.0f * kPostHalf, kPostHeight, 2.0f * kPostHalf};
    postBox.center = {0.0f, 0.5f * kPostHeight, 0.0f};
    AddPart(scene, post, "ParkBarrierPostBox", look.post, look.box, {0.0f, 0.5f * kPostHeight, 0.0f});
    AddPart(scene, post, "ParkBarrierPostCap", look.cap, look.metal, {0.0f, kPostHeight + 0.04f, 0.0f});

    // The hinge on the post's face towards the driveway, turning about the way in.
    SceneObject& hinge = scene.CreateObject(std::string(clips.barrier), &yard);
    hinge.transform().SetLocalPosition({kPostX - kPostHalf, kHingeHeight, 0.0f});
    // The quarter turn about x lays the cylinder's axis along z, the axis the boom turns about.
    AddPart(scene, hinge, "ParkBarrierHub", look.hub, look.metal, {0.0f, 0.0f, -0.18f}, {90.0f, 0.0f, 0.0f});
    // As the hinge's child, the boom carries its collider and stripes along when the clips turn
    // the hinge.
    SceneObject& boom = scene.CreateObject("ParkBarrierBoom", &hinge);
    boom.SetTag(std::string(state::kObstacleTag));
    auto& boomBox = boom.AddComponent<platform::physics::BoxCollider>();
    boomBox.size = {kBoomLength, kBoomThickness, kBoomThickness};
    // The hinge is at the boom's end, so the box is shifted half a length to span x from 0 to
    // -6.5.
    boomBox.center = {-0.5f * kBoomLength, 0.0f, 0.0f};
    constexpr float stripe = kBoomLength / kStripes;
    // Stripes are 0.8125 long, centred from -0.41 to -6.09, red at the hinge and white at the free
    // end.
    for (int s = 0; s < kStripes; ++s)
      AddPart(scene, boom, "ParkBarrierStripe", look.stripe, s % 2 == 0 ? look.red : look.white,
              {-(static_cast<float>(s) + 0.5f) * stripe, 0.0f, 0.0f});
    AddClips(hinge.AddComponent<platform::anim::Animation>(), clips);

    // From the kerb to a little way into the yard, across the driveway.
    SceneObject& sensor = scene.CreateObject("ParkBarrierSensor", &yard);
    auto& volume = sensor.AddComponent<platform::physics::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {2.0f * kDrivewayHalfWidth, 3.0f, kGateSetback + kSensorPastBoom};
    // A length of 13 centred at -1.5 covers z from -8, the kerb, to 5 behind the boom.
    volume.center = {0.0f, 1.5f, 0.5f * (kSensorPastBoom - kGateSetback)};
    // The Animation must already be on the hinge, because the result of GetComponent is
    // dereferenced at once.
    sensor.AddComponent<parking::BarrierParkSensor>().barrierParkAnimObj =
        *hinge.GetComponent<platform::anim::Animation>();
    barriers.push_back(&hinge);
  }
  return barriers;
}

}  // namespace content::city
