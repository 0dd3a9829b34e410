#include "content/city/SpeedCameras.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityPlan.h"
#include "content/city/ClearZones.h"
#include "content/city/GroundRect.h"
#include "content/city/Parts.h"
#include "content/city/StreetGrid.h"
#include "content/ui/Painter.h"
#include "parking/SpeedCameraScript.h"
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

constexpr float kFromCrossings = 40.0f;    // trigger centre to any crossing on its street
constexpr float kFromDriveways = 30.0f;    // to any place's road point
constexpr float kFromStandPoints = 60.0f;  // to the car's start and the safe points
constexpr float kBetweenCameras = 150.0f;
constexpr float kCandidateStep = 10.0f;
constexpr float kPostHalf = 0.25f;     // the posts' footprint, half a side
constexpr float kPropGap = 0.6f;       // between a post and a prop or building
constexpr float kCameraHeight = 5.0f;  // the camera box's underside above the street
constexpr float kSignHeight = 2.7f;    // the sign's centre
constexpr float kSignDiameter = 0.9f;

glm::vec2 RightOf(glm::vec2 d) { return {d.y, -d.x}; }

bool PostFits(const City& city, glm::vec2 at) {
  const GroundRect footprint = GroundRect::AxisAligned(at - glm::vec2(kPostHalf), at + glm::vec2(kPostHalf));
  if (!city.clearZones().Allows(footprint)) return false;
  // Props are a few metres across at most: only the near ones are measured exactly.
  constexpr float kNearProp = 12.0f;
  for (const CityPlan::Prop& p : city.plan().props())
    if (glm::distance(p.at, at) < kNearProp && Distance(CityPlan::FootprintOf(p), footprint) < kPropGap) return false;
  for (const CityPlan::Building& b : city.plan().buildings())
    if (glm::distance(b.footprint.centre, at) < glm::length(b.footprint.half) + kNearProp &&
        Distance(b.footprint, footprint) < kPropGap)
      return false;
  return true;
}

bool FarFromEverything(const City& city, glm::vec2 at, const std::vector<SpeedCameraSite>& chosen) {
  for (glm::vec2 j : city.Junctions())
    if (glm::distance(j, at) < kFromCrossings) return false;
  for (int n = 1; n <= static_cast<int>(city.places().size()); ++n) {
    const glm::vec3 road = city.AccessTo(n).roadPointWS;
    if (glm::distance(glm::vec2(road.x, road.z), at) < kFromDriveways) return false;
  }
  const glm::vec3 start = city.CarStart().positionWS;
  if (glm::distance(glm::vec2(start.x, start.z), at) < kFromStandPoints) return false;
  for (const Pose& p : city.SafePoints())
    if (glm::distance(glm::vec2(p.positionWS.x, p.positionWS.z), at) < kFromStandPoints) return false;
  for (const SpeedCameraSite& s : chosen)
    if (glm::distance(s.centreXZ, at) < kBetweenCameras) return false;
  return true;
}

// ---- The look ------------------------------------------------------------------------------------

// A digit as seven strokes in a cell of `size` (x right, y down): top, upper right, lower right,
// bottom, lower left, upper left, middle. The distance from `p` to the nearest stroke of `digit`.
float DigitDistance(int digit, glm::vec2 p, glm::vec2 size) {
  static constexpr unsigned char kStrokes[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  static constexpr glm::vec2 kEnds[7][2] = {{{0, 0}, {1, 0}},      {{1, 0}, {1, 0.5f}}, {{1, 0.5f}, {1, 1}},
                                            {{0, 1}, {1, 1}},      {{0, 0.5f}, {0, 1}}, {{0, 0}, {0, 0.5f}},
                                            {{0, 0.5f}, {1, 0.5f}}};
  float best = 1e9f;
  for (int s = 0; s < 7; ++s)
    if ((kStrokes[digit] >> s) & 1u)
      best = std::min(best, ui::SegmentDistance(p, kEnds[s][0] * size, kEnds[s][1] * size));
  return best;
}

// The round sign: a red ring round a white face with the limit in black.
ImageRef LimitSignPicture(int limit) {
  const std::string digits = std::to_string(std::clamp(limit, 0, 999));
  return ui::Paint(128, [digits](glm::vec2 painted) {
    // Painted upside down: the sign's face has its first row at the bottom.
    const glm::vec2 p(painted.x, 1.0f - painted.y);
    const float r = glm::length(p - glm::vec2(0.5f));
    if (r > 0.49f) return glm::vec4(0.0f);
    if (r > 0.37f) return glm::vec4(0.82f, 0.06f, 0.06f, 1.0f);
    const glm::vec2 cell(0.16f, 0.30f);
    const float gap = 0.09f;
    const auto count = static_cast<float>(digits.size());
    const float total = count * cell.x + (count - 1.0f) * gap;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      const glm::vec2 origin(0.5f - 0.5f * total + static_cast<float>(i) * (cell.x + gap), 0.5f - 0.5f * cell.y);
      if (DigitDistance(digits[i] - '0', p - origin, cell) < 0.032f) return glm::vec4(0.05f, 0.05f, 0.05f, 1.0f);
    }
    return glm::vec4(0.97f, 0.97f, 0.97f, 1.0f);
  });
}

struct Look {
  MeshRef post = MeshBuilder::Cylinder(0.11f, 1.0f, 12);
  MeshRef housing = MeshBuilder::Box({0.65f, 0.7f, 1.1f});
  MeshRef lens = MeshBuilder::Cylinder(0.14f, 0.12f, 16);
  MeshRef flash = MeshBuilder::Box({0.36f, 0.12f, 0.04f});
  MeshRef signBack = MeshBuilder::Cylinder(0.5f * kSignDiameter, 0.03f, 32);
  MeshRef signFace = MeshBuilder::Plane({kSignDiameter, kSignDiameter});
  MaterialRef metal = NewMaterial({0.55f, 0.57f, 0.60f, 1.0f}, 0.5f, 48.0f);
  MaterialRef body = NewMaterial({0.95f, 0.72f, 0.10f, 1.0f}, 0.4f, 40.0f);
  MaterialRef glass = NewMaterial({0.04f, 0.05f, 0.07f, 1.0f}, 0.9f, 96.0f);
  MaterialRef window = [] {
    auto m = NewMaterial({0.9f, 0.95f, 1.0f, 1.0f}, 0.2f, 16.0f);
    m->emissive = {0.5f, 0.55f, 0.6f};
    m->emissiveOn = true;
    return m;
  }();
};

const Look& TheLook() {
  static const Look look;
  return look;
}

// An upright post from the ground to `height`, tagged so that running into it is a hit.
SceneObject& Post(Scene& scene, SceneObject& parent, const char* name, glm::vec3 footLS, float height) {
  const float ground = CityPlan::kStandY - kStreetY;
  SceneObject& post = scene.CreateObject(name, &parent);
  post.SetTag(std::string(state::kObstacleTag));
  post.transform().SetLocalPosition(footLS);
  auto& box = post.AddComponent<platform::physics::BoxCollider>();
  box.size = {2.0f * kPostHalf, height - ground, 2.0f * kPostHalf};
  box.center = {0.0f, 0.5f * (height + ground), 0.0f};
  AddPart(scene, post, "Pole", TheLook().post, TheLook().metal, {0.0f, 0.5f * (height + ground), 0.0f}, {},
          {1.0f, height - ground, 1.0f});
  return post;
}

}  // namespace

std::vector<SpeedCameraSite> SpeedCameraSites(const City& city) {
  std::vector<Street> streets = city.Streets();
  std::stable_sort(streets.begin(), streets.end(), [](const Street& a, const Street& b) {
    return glm::distance(a.fromXZ, a.toXZ) > glm::distance(b.fromXZ, b.toXZ);
  });
  std::vector<SpeedCameraSite> chosen;
  for (const Street& street : streets) {
    if (static_cast<int>(chosen.size()) == kSpeedCameraCount) break;
    const float length = glm::distance(street.fromXZ, street.toXZ);
    const glm::vec2 d = (street.toXZ - street.fromXZ) / length;
    const glm::vec2 middle = 0.5f * (street.fromXZ + street.toXZ);
    // From the middle outwards, so a camera stands as far from the ends as the street allows.
    const int steps = static_cast<int>(0.5f * length / kCandidateStep);
    bool placed = false;
    for (int k = 0; k <= 2 * steps && !placed; ++k) {
      const float along = static_cast<float>((k + 1) / 2) * kCandidateStep * (k % 2 == 0 ? 1.0f : -1.0f);
      const glm::vec2 at = middle + d * along;
      if (!FarFromEverything(city, at, chosen)) continue;
      for (float side : {1.0f, -1.0f}) {
        const glm::vec2 across = RightOf(d) * side * kSpeedCameraPostOffset;
        if (!PostFits(city, at + across) || !PostFits(city, at + across - d * kSpeedSignBefore)) continue;
        chosen.push_back({at, glm::degrees(std::atan2(d.x, d.y)), side});
        placed = true;
        break;
      }
    }
  }
  return chosen;
}

std::vector<SceneObject*> AddSpeedCameras(Scene& scene, const City& city, const SpeedCameraHud& hud) {
  const Look& look = TheLook();
  static const ImageRef sign = LimitSignPicture(kCitySpeedLimit);
  auto face = std::make_shared<Material>();
  face->texture = sign;
  face->transparent = true;
  face->specularStrength = 0.1f;

  SceneObject& group = scene.CreateObject("SpeedCameras");
  std::vector<SceneObject*> cameras;
  for (const SpeedCameraSite& site : SpeedCameraSites(city)) {
    // Local +z runs with the street, +x to the posts' side.
    SceneObject& camera = scene.CreateObject("SpeedCamera", &group);
    camera.transform().SetPosition({site.centreXZ.x, kStreetY, site.centreXZ.y});
    camera.transform().SetEulerAngles({0.0f, site.heading + (site.side > 0.0f ? 0.0f : 180.0f), 0.0f});
    cameras.push_back(&camera);

    auto& volume = camera.AddComponent<platform::physics::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {2.0f * StreetGrid::kHalfWidth, 4.0f, kSpeedCameraZoneLength};
    volume.center = {0.0f, 2.0f, 0.0f};
    auto& script = camera.AddComponent<parking::SpeedCameraScript>();
    script.speedLimit = kCitySpeedLimit;
    script.speedCameraFlashSoundEffect = hud.flashSound;
    script.wallet = hud.wallet;
    if (hud.flashImage != nullptr) script.speedCameraFlashImage = *hud.flashImage;
    if (hud.ticket300 != nullptr) script.speedTicket300 = *hud.ticket300;
    if (hud.ticket500 != nullptr) script.speedTicket500 = *hud.ticket500;
    if (hud.ticket700 != nullptr) script.speedTicket700 = *hud.ticket700;

    // The camera on its post, looking back down the street at the traffic coming in +z, its
    // housing leaning out over the kerb.
    SceneObject& mast = Post(scene, camera, "SpeedCameraPost", {kSpeedCameraPostOffset, 0.0f, 0.0f}, kCameraHeight);
    AddPart(scene, mast, "SpeedCameraHousing", look.housing, look.body, {-0.2f, kCameraHeight + 0.35f, 0.0f});
    AddPart(scene, mast, "SpeedCameraLens", look.lens, look.glass, {-0.2f, kCameraHeight + 0.45f, -0.58f},
            {90.0f, 0.0f, 0.0f});
    AddPart(scene, mast, "SpeedCameraFlashWindow", look.flash, look.window, {-0.2f, kCameraHeight + 0.15f, -0.56f});

    // The limit, a little before the camera and facing the same traffic.
    SceneObject& signPost =
        Post(scene, camera, "SpeedLimitPost", {kSpeedCameraPostOffset, 0.0f, -kSpeedSignBefore}, kSignHeight);
    // In front of the pole, the face just before its metal back.
    AddPart(scene, signPost, "SpeedLimitSignBack", look.signBack, look.metal, {0.0f, kSignHeight, -0.13f},
            {90.0f, 0.0f, 0.0f});
    AddPart(scene, signPost, "SpeedLimitSign", look.signFace, face, {0.0f, kSignHeight, -0.15f}, {-90.0f, 0.0f, 0.0f});
  }
  return cameras;
}

}  // namespace content::city
