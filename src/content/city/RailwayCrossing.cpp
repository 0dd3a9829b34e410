#include "content/city/RailwayCrossing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/ClearZones.h"
#include "content/city/Parts.h"
#include "content/city/StreetGrid.h"
#include "parking/TrainLights.h"
#include "parking/TrainLightsAnimationStop.h"
#include "parking/TrainSensor.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "state/ContentNames.h"

namespace content::city {

namespace {

using platform::Scene;
using platform::SceneObject;
using namespace platform::render;

constexpr float kCandidateStep = 10.0f;
constexpr float kOffCarriageway = StreetGrid::kHalfWidth + ClearZones::kOffStreet + 0.1f;
constexpr float kCorridorHalfWidth = 8.0f;  // the line and its tunnel mouths
constexpr float kSidesHalfLength = 55.0f;   // the street's sides kept round the crossing
constexpr float kSidesReach = 13.0f;        // from the centreline, past the sidewalk

// The line. Heights are above street level.
constexpr float kGauge = 1.435f;
constexpr float kRailWidth = 0.072f;
constexpr float kBedHalfWidth = 1.9f;
constexpr float kStreetPanel = 11.0f;  // the crossing's concrete panel: the carriageway and sidewalks
constexpr float kSleeperSpacing = 0.7f;
constexpr float kEdgeTunnelFace = -kEdgeOffset + 2.0f;  // the edge tunnel's face (z)
constexpr float kHeadwallDepth = 2.5f;
constexpr float kEdgeTunnelEnd = -kEdgeOffset - 18.0f;  // its walls reach this far into the bank
constexpr float kHeadwallHalfWidth = 7.0f;
constexpr float kHeadwallHeight = 7.5f;
constexpr float kOpeningHalfWidth = 2.6f;
constexpr float kOpeningHeight = 5.6f;
constexpr float kHillTopHeight = 9.0f;
constexpr float kHillSlope = 8.0f;  // the hill's slopes, measured on the ground

// The train: a locomotive and two carriages coupled `kCoupling` apart; its origin is the locomotive's
// front, at the rails' top.
constexpr float kLocoLength = 16.0f;
constexpr float kCarriageLength = 14.5f;
constexpr float kCoupling = 1.0f;
constexpr int kCarriages = 2;
constexpr float kTrainLength = kLocoLength + kCarriages * (kCarriageLength + kCoupling);
constexpr float kTrainWidth = 3.0f;
constexpr float kTrainHeight = 4.3f;
// Its front hidden in the bank's tunnel, and its rear hidden in the hill's, where the slope covers it.
constexpr float kTrainFrontAtStart = kEdgeTunnelEnd - 4.0f;
constexpr float kTrainFrontAtEnd = kRailInnerTunnel + 6.0f + kTrainLength;
constexpr float kTrainSets = kRailBoomsDownBy;  // the train sets off once the booms are down
constexpr float kTrainArrives = kRailSequenceSeconds - 0.5f;

// The booms (half barriers) and the lights.
constexpr float kBoomMountZ = StreetGrid::kHalfWidth + 1.2f;
constexpr float kBoomLength = kBoomMountZ + 0.5f;  // across the lane into the crossing, past the centreline
constexpr float kBoomThickness = 0.14f;
constexpr float kHingeHeight = 1.0f;
constexpr float kBoomUpDegrees = -85.0f;  // about the hinge's x: the free end raised
constexpr float kBoomsLowerFrom = 0.5f;
constexpr float kBoomsRiseFrom = 10.8f;
constexpr float kBoomsUpBy = 13.3f;
constexpr int kStripes = 9;
constexpr float kLightPostX = kRailBoomX + 1.8f;
constexpr float kLightPostZ = StreetGrid::kHalfWidth + 2.4f;
constexpr float kLightPostHeight = 4.4f;
constexpr float kLampHeight = 3.0f;
constexpr float kLampSpacing = 0.32f;  // each lamp from the post's axis
constexpr float kLampRadius = 0.15f;
constexpr float kFlashSeconds = 1.0f;  // one lamp of the pair, then the other
constexpr glm::vec3 kLampOff{0.02f};

glm::vec2 RightOf(glm::vec2 d) { return {d.y, -d.x}; }

// A rectangle given in the crossing's frame.
GroundRect LocalRect(const RailwaySite& site, glm::vec2 lo, glm::vec2 hi) {
  return {RailwayPoint(site, 0.5f * (lo + hi)), RightOf(site.along), site.along, 0.5f * (hi - lo)};
}

bool Fits(const ClearZones& zones, const RailwaySite& site, const Edge& edge) {
  const GroundRect strip =
      LocalRect(site, {-kCorridorHalfWidth, -kEdgeOffset + 0.5f}, {kCorridorHalfWidth, -kOffCarriageway});
  const GroundRect block = LocalRect(site, {-kCorridorHalfWidth, kOffCarriageway}, {kCorridorHalfWidth, kRailHillEnd});
  const GroundRect hill = LocalRect(site, {-kRailHillHalfWidth, kRailInnerTunnel}, {kRailHillHalfWidth, kRailHillEnd});
  const GroundRect nearSide =
      LocalRect(site, {-kLightPostX - 1.0f, -kSidesReach}, {kLightPostX + 1.0f, -kOffCarriageway});
  const GroundRect farSide = LocalRect(site, {-kLightPostX - 1.0f, kOffCarriageway}, {kLightPostX + 1.0f, kSidesReach});
  for (const GroundRect& r : {strip, block, hill, nearSide, farSide})
    if (!zones.Allows(r)) return false;
  for (const glm::vec2& c : hill.Corners())
    if (!edge.Contains(c, -5.0f)) return false;
  return true;
}

// How far `at` keeps from what a crossing must stay away from, beyond each distance asked for;
// negative when too near to one of them.
float Room(const StreetGrid& grid, std::span<const Access> access, const Pose& start, std::span<const Pose> safePoints,
           glm::vec2 at) {
  float room = std::numeric_limits<float>::max();
  const int nodes = static_cast<int>(grid.linesX().size() * grid.linesZ().size());
  for (int n = 0; n < nodes; ++n)
    if (grid.Degree(n) > 0) room = std::min(room, glm::distance(grid.NodeAt(n), at) - kRailFromCrossings);
  for (const Access& a : access)
    room = std::min(room, glm::distance(glm::vec2(a.roadPointWS.x, a.roadPointWS.z), at) - kRailFromDriveways);
  auto stand = [&](const Pose& p) {
    room = std::min(room, glm::distance(glm::vec2(p.positionWS.x, p.positionWS.z), at) - kRailFromStandPoints);
  };
  stand(start);
  for (const Pose& p : safePoints) stand(p);
  return room;
}

// ---- The look ------------------------------------------------------------------------------------

struct Look {
  MeshRef box = MeshBuilder::Box({1.0f, 1.0f, 1.0f});
  MeshRef lampLens = MeshBuilder::Cylinder(kLampRadius, 0.04f, 20);
  MeshRef lampGlow = MeshBuilder::Cylinder(kLampRadius * 0.96f, 0.04f, 20);
  MeshRef pole = MeshBuilder::Cylinder(0.07f, kLightPostHeight, 12);
  MeshRef wheel = MeshBuilder::Wheel(0.45f, 0.12f, 16);
  MaterialRef painted = NewMaterial(glm::vec4(1.0f), 0.3f, 32.0f);  // vertex colours
  MaterialRef concrete = NewMaterial({0.62f, 0.60f, 0.56f, 1.0f}, 0.05f, 8.0f);
  MaterialRef grass = NewMaterial(glm::vec4(1.0f), 0.04f, 12.0f);
  MaterialRef darkness = [] {
    auto m = NewMaterial({0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, 1.0f);
    m->unlit = true;
    return m;
  }();
  MaterialRef lens = NewMaterial({0.22f, 0.03f, 0.03f, 1.0f}, 0.6f, 64.0f);
  MaterialRef glow = [] {
    auto m = NewMaterial({1.0f, 0.12f, 0.08f, 1.0f}, 0.2f, 16.0f);
    m->emissive = {1.0f, 0.15f, 0.08f};
    m->emissiveOn = true;
    return m;
  }();
  MaterialRef metal = NewMaterial({0.55f, 0.57f, 0.60f, 1.0f}, 0.5f, 48.0f);
};

const Look& TheLook() {
  static const Look look;
  return look;
}

glm::mat4 BoxAt(glm::vec3 centre, glm::vec3 size) { return glm::scale(glm::translate(glm::mat4(1.0f), centre), size); }

// Boxes of one mesh, each with its colour: merged into one drawn piece.
class Boxes {
 public:
  void Add(glm::vec3 centre, glm::vec3 size, glm::vec3 colour) {
    parts_.push_back({TheLook().box.get(), BoxAt(centre, size), glm::vec4(colour, 1.0f)});
  }
  void Add(const Mesh& mesh, const glm::mat4& transform, glm::vec3 colour) {
    parts_.push_back({&mesh, transform, glm::vec4(colour, 1.0f)});
  }
  MeshRef Merge() const { return MeshBuilder::Merge(parts_); }

 private:
  std::vector<MeshPart> parts_;
};

constexpr glm::vec3 kSteel{0.46f, 0.44f, 0.42f};
constexpr glm::vec3 kBallast{0.44f, 0.41f, 0.38f};
constexpr glm::vec3 kSleeper{0.60f, 0.58f, 0.55f};
constexpr glm::vec3 kPanel{0.34f, 0.34f, 0.35f};
constexpr glm::vec3 kPaint{0.95f, 0.95f, 0.92f};
constexpr glm::vec3 kRed{0.85f, 0.08f, 0.07f};
constexpr glm::vec3 kWhite{0.96f, 0.96f, 0.96f};
constexpr glm::vec3 kLivery{0.10f, 0.24f, 0.50f};
constexpr glm::vec3 kWarning{0.98f, 0.80f, 0.10f};
constexpr glm::vec3 kGlass{0.10f, 0.12f, 0.15f};
constexpr glm::vec3 kRoof{0.55f, 0.56f, 0.58f};
constexpr glm::vec3 kUnderframe{0.14f, 0.14f, 0.15f};

// Rails on the crossing's panel level with the street; beyond it, rails and sleepers set in a
// gravel bed at ground level, so the rails' top is the same everywhere.
MeshRef TrackMesh() {
  Boxes b;
  const float top = kRailTopAboveStreet;
  b.Add({0.0f, 0.001f, 0.0f}, {2.0f * kBedHalfWidth, 0.01f, 2.0f * kStreetPanel}, kPanel);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 0.5f * (kGauge + kRailWidth);
    b.Add({x, 0.5f * top, 0.0f}, {kRailWidth, top, 2.0f * kStreetPanel}, kSteel);
    // The panel's flangeways, dark beside each rail's inner side.
    b.Add({x - side * 0.07f, 0.007f, 0.0f}, {0.07f, 0.002f, 2.0f * kStreetPanel}, kUnderframe);
  }
  // Stop lines across the lane into the crossing on each side.
  b.Add({-kRailStopLineX, 0.007f, -0.5f * StreetGrid::kHalfWidth}, {0.4f, 0.002f, StreetGrid::kHalfWidth}, kPaint);
  b.Add({kRailStopLineX, 0.007f, 0.5f * StreetGrid::kHalfWidth}, {0.4f, 0.002f, StreetGrid::kHalfWidth}, kPaint);
  const float lo[2] = {kEdgeTunnelEnd, kStreetPanel};
  const float hi[2] = {-kStreetPanel, kRailHillEnd - 4.0f};
  for (int s = 0; s < 2; ++s) {
    const float length = hi[s] - lo[s];
    const float mid = 0.5f * (lo[s] + hi[s]);
    b.Add({0.0f, -0.04f, mid}, {2.0f * kBedHalfWidth, 0.1f, length}, kBallast);
    for (float z = lo[s] + 0.5f * kSleeperSpacing; z < hi[s]; z += kSleeperSpacing)
      b.Add({0.0f, top - 0.03f, z}, {2.5f, 0.05f, 0.24f}, kSleeper);
    for (float side : {-1.0f, 1.0f})
      b.Add({side * 0.5f * (kGauge + kRailWidth), top - 0.06f, mid}, {kRailWidth, 0.12f, length}, kSteel);
  }
  return b.Merge();
}

// One vehicle, centred on its length, standing on the rails' top.
MeshRef VehicleMesh(float length, bool locomotive) {
  const Look& look = TheLook();
  Boxes b;
  const float half = 0.5f * length;
  b.Add({0.0f, 1.0f, 0.0f}, {2.7f, 0.5f, length - 1.0f}, kUnderframe);
  for (float end : {-1.0f, 1.0f}) {
    const float bogie = end * (half - 2.6f);
    b.Add({0.0f, 0.55f, bogie}, {2.2f, 0.45f, 2.9f}, kUnderframe);
    for (float axle : {-0.9f, 0.9f})
      for (float side : {-1.0f, 1.0f})
        b.Add(*look.wheel, glm::translate(glm::mat4(1.0f), {side * 0.5f * kGauge, 0.45f, bogie + axle}),
              {0.1f, 0.1f, 0.1f});
  }
  const float bodyLow = 1.25f, bodyHigh = 4.05f;
  b.Add({0.0f, 0.5f * (bodyLow + bodyHigh), 0.0f}, {kTrainWidth, bodyHigh - bodyLow, length}, kLivery);
  b.Add({0.0f, 1.75f, 0.0f}, {kTrainWidth + 0.02f, 0.18f, length - 0.02f}, kWhite);
  b.Add({0.0f, bodyHigh + 0.12f, 0.0f}, {kTrainWidth - 0.3f, 0.25f, length - 0.5f}, kRoof);
  if (locomotive) {
    // The cab at the front: side windows, a yellow nose and the windscreen.
    b.Add({0.0f, 3.05f, half - 1.6f}, {kTrainWidth + 0.03f, 0.8f, 1.6f}, kGlass);
    b.Add({0.0f, 1.95f, half + 0.02f}, {kTrainWidth - 0.02f, 1.4f, 0.05f}, kWarning);
    b.Add({0.0f, 3.1f, half + 0.02f}, {kTrainWidth - 0.5f, 0.9f, 0.05f}, kGlass);
    for (float side : {-1.0f, 1.0f}) b.Add({side * 0.95f, 1.7f, half + 0.05f}, {0.28f, 0.2f, 0.05f}, kWhite);
    // Grilles along the engine room.
    for (int g = 0; g < 4; ++g)
      b.Add({0.0f, 2.9f, half - 4.5f - 2.6f * static_cast<float>(g)}, {kTrainWidth + 0.03f, 0.7f, 1.6f},
            kLivery * 0.6f);
  } else {
    b.Add({0.0f, 2.95f, 0.0f}, {kTrainWidth + 0.03f, 0.85f, length - 2.4f}, kGlass);
    // Window pillars and a door on each side near either end.
    for (float z = -half + 2.2f; z <= half - 2.2f; z += 1.7f)
      b.Add({0.0f, 2.95f, z}, {kTrainWidth + 0.04f, 0.86f, 0.14f}, kLivery);
    for (float end : {-1.0f, 1.0f}) b.Add({0.0f, 2.3f, end * (half - 1.0f)}, {kTrainWidth + 0.04f, 2.0f, 1.1f}, kRoof);
  }
  // The gangway to the next vehicle.
  b.Add({0.0f, 2.6f, -half - 0.25f}, {1.2f, 2.2f, 0.5f}, kUnderframe);
  return b.Merge();
}

// A hill: a frustum with flat faces from the foot `lo`..`hi` (x, z) up to a top `slope` in.
MeshRef HillMesh(glm::vec2 lo, glm::vec2 hi, float height, float slope) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "RailwayHill";
  const glm::vec3 b[4] = {{lo.x, 0.0f, lo.y}, {hi.x, 0.0f, lo.y}, {hi.x, 0.0f, hi.y}, {lo.x, 0.0f, hi.y}};
  const glm::vec3 t[4] = {{lo.x + slope, height, lo.y + slope},
                          {hi.x - slope, height, lo.y + slope},
                          {hi.x - slope, height, hi.y - slope},
                          {lo.x + slope, height, hi.y - slope}};
  const glm::vec3 centre(0.5f * (lo.x + hi.x), 0.0f, 0.5f * (lo.y + hi.y));
  auto quad = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec4 colour) {
    glm::vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
    const glm::vec3 mid = 0.25f * (p0 + p1 + p2 + p3);
    if (glm::dot(n, mid - centre) < 0.0f) {  // keep the winding's normal outward
      std::swap(p1, p3);
      n = -n;
    }
    const auto first = static_cast<std::uint32_t>(mesh->positions.size());
    for (const glm::vec3& p : {p0, p1, p2, p3}) {
      mesh->positions.push_back(p);
      mesh->normals.push_back(n);
      mesh->uvs.push_back({p.x * 0.1f, p.z * 0.1f});
      mesh->colors.push_back(colour);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(first + i);
  };
  const glm::vec4 side(0.38f, 0.52f, 0.30f, 1.0f), top(0.42f, 0.56f, 0.33f, 1.0f);
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    quad(b[i], b[j], t[j], t[i], side);
  }
  quad(t[0], t[1], t[2], t[3], top);
  mesh->RecalculateBounds();
  return mesh;
}

SceneObject& Drawn(Scene& scene, SceneObject& parent, const char* name, const MeshRef& mesh,
                   const MaterialRef& material, glm::vec3 positionLS, glm::vec3 eulerLS = glm::vec3(0.0f)) {
  return AddPart(scene, parent, name, mesh, material, positionLS, eulerLS).object();
}

void Solid(SceneObject& o, glm::vec3 size, glm::vec3 centre, bool counts) {
  if (counts) o.SetTag(std::string(state::kObstacleTag));
  auto& box = o.AddComponent<platform::physics::BoxCollider>();
  box.size = size;
  box.center = centre;
}

// A tunnel mouth whose face is at `faceZ`, its opening towards `-facing` (1: the tunnel runs to +z).
// The dark inside is a plug just behind the face, which also stops a car that drives in.
void TunnelMouth(Scene& scene, SceneObject& root, float faceZ, float facing, float wallsTo) {
  const Look& look = TheLook();
  SceneObject& mouth = scene.CreateObject("TunnelMouth", &root);
  mouth.transform().SetLocalPosition({0.0f, 0.0f, faceZ});
  const float depth = facing * kHeadwallDepth;
  Boxes wall;
  const float pier = kHeadwallHalfWidth - kOpeningHalfWidth;
  for (float side : {-1.0f, 1.0f})
    wall.Add({side * (kOpeningHalfWidth + 0.5f * pier), 0.5f * kHeadwallHeight - 0.2f, 0.5f * depth},
             {pier, kHeadwallHeight + 0.4f, kHeadwallDepth}, glm::vec3(1.0f));
  wall.Add({0.0f, 0.5f * (kOpeningHeight + kHeadwallHeight), 0.5f * depth},
           {2.0f * kOpeningHalfWidth, kHeadwallHeight - kOpeningHeight, kHeadwallDepth}, glm::vec3(1.0f));
  wall.Add({0.0f, kHeadwallHeight + 0.15f, 0.5f * depth},
           {2.0f * kHeadwallHalfWidth + 0.4f, 0.3f, kHeadwallDepth + 0.4f}, glm::vec3(0.8f));
  if (std::abs(wallsTo) > kHeadwallDepth) {
    // The tunnel's walls and roof where the ground over it is still lower than the train.
    const float from = depth, length = std::abs(wallsTo - depth);
    const float mid = 0.5f * (from + wallsTo);
    for (float side : {-1.0f, 1.0f})
      wall.Add({side * (kOpeningHalfWidth + 0.4f), 0.5f * kOpeningHeight + 0.3f, mid},
               {0.8f, kOpeningHeight + 0.6f, length}, glm::vec3(0.9f));
    wall.Add({0.0f, kOpeningHeight + 0.3f, mid}, {2.0f * kOpeningHalfWidth + 1.6f, 0.6f, length}, glm::vec3(0.9f));
  }
  SceneObject& walls = Drawn(scene, mouth, "TunnelHeadwall", wall.Merge(), look.concrete, glm::vec3(0.0f));
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& pierObject = scene.CreateObject("TunnelPier", &walls);
    Solid(pierObject, {pier, kHeadwallHeight, kHeadwallDepth},
          {side * (kOpeningHalfWidth + 0.5f * pier), 0.5f * kHeadwallHeight, 0.5f * depth}, false);
  }
  const float plugZ = facing * 0.4f;
  SceneObject& plug =
      Drawn(scene, mouth, "TunnelDark", look.box, look.darkness, {0.0f, 0.5f * kOpeningHeight, plugZ + facing * 0.05f});
  plug.transform().SetLocalScale({2.0f * kOpeningHalfWidth, kOpeningHeight, 0.1f});
  SceneObject& stop = scene.CreateObject("TunnelEnd", &mouth);
  const float stopDepth = kHeadwallDepth - 0.4f;
  Solid(stop, {2.0f * kOpeningHalfWidth, kOpeningHeight, stopDepth},
        {0.0f, 0.5f * kOpeningHeight, plugZ + facing * 0.5f * stopDepth}, false);
}

// A light post facing the traffic of one way: a pole, a black board with a pair of red lamps whose
// lit discs the clips show and hide, and a St Andrew's cross above. Local +z faces the traffic.
platform::anim::Animation& LightPost(Scene& scene, SceneObject& root, glm::vec2 atXZ, float yaw, std::string_view clip,
                                     bool leftFirst) {
  const Look& look = TheLook();
  SceneObject& post = scene.CreateObject("TrainCrossingLight", &root);
  post.transform().SetLocalPosition({atXZ.x, 0.0f, atXZ.y});
  post.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  Solid(post, {0.3f, kLightPostHeight, 0.3f}, {0.0f, 0.5f * kLightPostHeight, 0.0f}, true);
  Drawn(scene, post, "TrainCrossingPole", look.pole, look.metal, {0.0f, 0.5f * kLightPostHeight, 0.0f});
  Boxes face;
  face.Add({0.0f, kLampHeight, 0.06f}, {2.0f * kLampSpacing + 0.5f, 0.46f, 0.05f}, {0.05f, 0.05f, 0.05f});
  face.Add({0.0f, kLampHeight, 0.03f}, {2.0f * kLampSpacing + 0.62f, 0.58f, 0.03f}, kWhite);
  for (float side : {-1.0f, 1.0f}) {
    // The St Andrew's cross: two white boards edged in red.
    const glm::mat4 turn = glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, kLightPostHeight - 0.35f, 0.06f}),
                                       glm::radians(side * 35.0f), {0.0f, 0.0f, 1.0f});
    face.Add(*look.box, turn * glm::scale(glm::mat4(1.0f), {1.5f, 0.24f, 0.03f}), kRed);
    face.Add(
        *look.box,
        glm::translate(turn, {0.0f, 0.0f, 0.02f + 0.005f * side}) * glm::scale(glm::mat4(1.0f), {1.42f, 0.16f, 0.02f}),
        kWhite);
  }
  Drawn(scene, post, "TrainCrossingBoard", face.Merge(), look.painted, glm::vec3(0.0f));
  for (int i = 0; i < 2; ++i) {
    const float x = (i == 0 ? -1.0f : 1.0f) * kLampSpacing;
    Drawn(scene, post, "TrainCrossingLens", look.lampLens, look.lens, {x, kLampHeight, 0.1f}, {90.0f, 0.0f, 0.0f});
    SceneObject& glow = Drawn(scene, post, i == 0 ? "CrossingLampA" : "CrossingLampB", look.lampGlow, look.glow,
                              {x, kLampHeight, 0.115f}, {90.0f, 0.0f, 0.0f});
    glow.transform().SetLocalScale(kLampOff);
  }
  using platform::anim::AnimationClip;
  using platform::anim::Interp;
  const glm::vec3 on(1.0f);
  const char* first = leftFirst ? "CrossingLampA" : "CrossingLampB";
  const char* second = leftFirst ? "CrossingLampB" : "CrossingLampA";
  const float h = 0.5f * kFlashSeconds;
  auto& animation = post.AddComponent<platform::anim::Animation>();
  // Both dark on the first frame, so a stopped light shows nothing lit.
  animation.AddClip(AnimationClip(std::string(clip), kFlashSeconds)
                        .Loop()
                        .Scale({{0.0f, kLampOff}, {0.04f, on}, {h, kLampOff}}, Interp::Constant, first)
                        .Scale({{0.0f, kLampOff}, {h, on}, {kFlashSeconds, kLampOff}}, Interp::Constant, second));
  return animation;
}

// A half barrier across the lane into the crossing: a cabinet on the kerb, the hinge on it and a
// striped boom along the hinge's +z, up while the crossing is open.
platform::anim::Animation& Barrier(Scene& scene, SceneObject& root, glm::vec2 atXZ, float yaw, const char* name,
                                   std::string_view clip) {
  const Look& look = TheLook();
  SceneObject& mount = scene.CreateObject("TrainBarrierMount", &root);
  mount.transform().SetLocalPosition({atXZ.x, 0.0f, atXZ.y});
  mount.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  SceneObject& cabinet = Drawn(scene, mount, "TrainBarrierCabinet", look.box, look.metal, {0.0f, 0.6f, -0.35f});
  cabinet.transform().SetLocalScale({0.55f, 1.2f, 0.55f});
  Solid(cabinet, glm::vec3(1.0f), glm::vec3(0.0f), true);

  SceneObject& hinge = scene.CreateObject(name, &mount);
  hinge.transform().SetLocalPosition({0.3f, kHingeHeight, 0.0f});
  hinge.transform().SetLocalEulerAngles({kBoomUpDegrees, 0.0f, 0.0f});
  Boxes boom;
  const float stripe = kBoomLength / kStripes;
  for (int s = 0; s < kStripes; ++s)
    boom.Add({0.0f, 0.0f, (static_cast<float>(s) + 0.5f) * stripe}, glm::vec3(kBoomThickness, kBoomThickness, stripe),
             s % 2 == 0 ? kRed : kWhite);
  boom.Add({0.0f, 0.0f, -0.45f}, {0.24f, 0.24f, 0.7f}, {0.3f, 0.3f, 0.32f});  // the counterweight
  SceneObject& arm = Drawn(scene, hinge, "TrainBarrierBoom", boom.Merge(), look.painted, glm::vec3(0.0f));
  Solid(arm, {kBoomThickness, kBoomThickness, kBoomLength}, {0.0f, 0.0f, 0.5f * kBoomLength}, true);

  using platform::anim::AnimationClip;
  using platform::anim::Interp;
  auto& animation = hinge.AddComponent<platform::anim::Animation>();
  animation.AddClip(AnimationClip(std::string(clip), kRailSequenceSeconds)
                        .Turn(0,
                              {{0.0f, kBoomUpDegrees},
                               {kBoomsLowerFrom, kBoomUpDegrees},
                               {kRailBoomsDownBy, 0.0f},
                               {kBoomsRiseFrom, 0.0f},
                               {kBoomsUpBy, kBoomUpDegrees},
                               {kRailSequenceSeconds, kBoomUpDegrees}},
                              Interp::Smooth));
  return animation;
}

}  // namespace

glm::vec2 RailwayPoint(const RailwaySite& site, glm::vec2 localXZ) {
  return site.crossingXZ + RightOf(site.along) * localXZ.x + site.along * localXZ.y;
}

std::optional<RailwaySite> RailwaySiteOf(const StreetGrid& grid, const ClearZones& zones,
                                         std::span<const Access> access, const Pose& start,
                                         std::span<const Pose> safePoints, const Edge& edge) {
  const std::vector<float>& xs = grid.linesX();
  const std::vector<float>& zs = grid.linesZ();
  if (xs.empty() || zs.empty()) return std::nullopt;
  struct Side {
    bool northSouth;  // the street runs along z at x = `line`
    float line;
    glm::vec2 inwards;
  };
  const Side sides[] = {{false, zs.back(), {0.0f, -1.0f}},
                        {false, zs.front(), {0.0f, 1.0f}},
                        {true, xs.front(), {1.0f, 0.0f}},
                        {true, xs.back(), {-1.0f, 0.0f}}};
  std::optional<RailwaySite> best;
  float bestRoom = 0.0f;
  for (const Side& side : sides) {
    const std::vector<float>& along = side.northSouth ? zs : xs;
    for (float t = along.front(); t <= along.back(); t += kCandidateStep) {
      const glm::vec2 at = side.northSouth ? glm::vec2(side.line, t) : glm::vec2(t, side.line);
      if (grid.Nearest(at).distance > 0.5f) continue;
      const float room = Room(grid, access, start, safePoints, at);
      if (room < 0.0f || (best && room <= bestRoom)) continue;
      const RailwaySite site{at, side.inwards};
      if (!Fits(zones, site, edge)) continue;
      best = site;
      bestRoom = room;
    }
  }
  return best;
}

std::vector<GroundRect> RailwayGround(const RailwaySite& site) {
  return {LocalRect(site, {-kCorridorHalfWidth, -kEdgeOffset}, {kCorridorHalfWidth, kRailHillEnd + 2.0f}),
          LocalRect(site, {-kRailHillHalfWidth - 1.0f, kRailInnerTunnel - 2.0f},
                    {kRailHillHalfWidth + 1.0f, kRailHillEnd + 2.0f}),
          LocalRect(site, {-kSidesHalfLength, -kSidesReach}, {kSidesHalfLength, kSidesReach})};
}

std::vector<TrafficStop> AddRailwayCrossing(Scene& scene, const City& city) {
  const std::optional<RailwaySite>& railway = city.railway();
  if (!railway) return {};
  const RailwaySite& site = *railway;
  const Look& look = TheLook();
  // Local +z runs along the line from the edge inwards, +x along the street.
  SceneObject& root = scene.CreateObject("RailwayCrossing");
  root.transform().SetPosition({site.crossingXZ.x, kStreetY, site.crossingXZ.y});
  root.transform().SetEulerAngles({0.0f, glm::degrees(std::atan2(site.along.x, site.along.y)), 0.0f});

  SceneObject& track = Drawn(scene, root, "RailwayTrack", TrackMesh(), look.painted, glm::vec3(0.0f));
  track.GetComponent<MeshRenderer>()->castShadows = false;
  TunnelMouth(scene, root, kEdgeTunnelFace, -1.0f, kEdgeTunnelEnd - kEdgeTunnelFace);
  TunnelMouth(scene, root, kRailInnerTunnel, 1.0f, 0.0f);
  SceneObject& hill = Drawn(
      scene, root, "RailwayHill",
      HillMesh({-kRailHillHalfWidth, kRailInnerTunnel}, {kRailHillHalfWidth, kRailHillEnd}, kHillTopHeight, kHillSlope),
      look.grass, {0.0f, -0.05f, 0.0f});
  // The hill's foot stops a car (no hit: it is the ground rising).
  Solid(hill, {2.0f * kRailHillHalfWidth - 2.0f, 3.0f, kRailHillEnd - kRailInnerTunnel - 2.0f},
        {0.0f, 1.5f, 0.5f * (kRailInnerTunnel + kRailHillEnd) + 1.0f}, false);

  // The train, a kinematic body that pushes a car in its way.
  SceneObject& train = scene.CreateObject("Train", &root);
  train.SetTag(std::string(state::kObstacleTag));
  train.transform().SetLocalPosition({0.0f, kRailTopAboveStreet, kTrainFrontAtStart});
  const MeshRef loco = VehicleMesh(kLocoLength, true);
  const MeshRef carriage = VehicleMesh(kCarriageLength, false);
  float rear = 0.0f;
  for (int v = 0; v <= kCarriages; ++v) {
    const float length = v == 0 ? kLocoLength : kCarriageLength;
    SceneObject& vehicle = Drawn(scene, train, v == 0 ? "Locomotive" : "Carriage", v == 0 ? loco : carriage,
                                 look.painted, {0.0f, 0.0f, rear - 0.5f * length});
    Solid(vehicle, {kTrainWidth, kTrainHeight - 0.4f, length}, {0.0f, 0.4f + 0.5f * (kTrainHeight - 0.4f), 0.0f}, true);
    rear -= length + kCoupling;
  }
  auto& body = train.AddComponent<platform::physics::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  body.mass = 60000.0f;

  SceneObject& controller = scene.CreateObject("TrainCrossing", &root);
  auto& lights = controller.AddComponent<parking::TrainLights>();
  auto& stop = train.AddComponent<parking::TrainLightsAnimationStop>();
  stop.trainController = controller;

  using platform::anim::AnimationClip;
  using platform::anim::Interp;
  auto& trainAnimation = train.AddComponent<platform::anim::Animation>();
  trainAnimation.AddClip(
      AnimationClip(std::string(parking::kTrainClip), kRailSequenceSeconds)
          .Curve(platform::anim::Property::LocalPositionZ, {{0.0f, kTrainFrontAtStart},
                                                            {kTrainSets, kTrainFrontAtStart},
                                                            {kTrainArrives, kTrainFrontAtEnd},
                                                            {kRailSequenceSeconds, kTrainFrontAtEnd}})
          .Event(kRailSequenceSeconds, [receiver = platform::Ref<parking::TrainLightsAnimationStop>(stop)] {
            if (receiver) receiver->TriggerEvent();
          }));

  // Way 1 drives +x (its lane at -z), way 2 drives -x (its lane at +z).
  auto& barrier1 =
      Barrier(scene, root, {-kRailBoomX, -kBoomMountZ}, 0.0f, "TrainBarrier1", parking::kTrainBarrierClip1);
  auto& barrier2 =
      Barrier(scene, root, {kRailBoomX, kBoomMountZ}, 180.0f, "TrainBarrier2", parking::kTrainBarrierClip2);
  lights.train = trainAnimation;
  lights.trainBarrier1 = barrier1;
  lights.trainBarrier2 = barrier2;
  lights.trainLight1 = LightPost(scene, root, {-kLightPostX, -kLightPostZ}, -90.0f, parking::kTrainLightClip1, true);
  lights.trainLight2 = LightPost(scene, root, {-kLightPostX, kLightPostZ}, -90.0f, parking::kTrainLightClip2, false);
  lights.trainLight3 = LightPost(scene, root, {kLightPostX, kLightPostZ}, 90.0f, parking::kTrainLightClip1, true);
  lights.trainLight4 = LightPost(scene, root, {kLightPostX, -kLightPostZ}, 90.0f, parking::kTrainLightClip2, false);

  // A sensor across the carriageway before the crossing on each side, far enough back that the booms
  // are down before a car at the speed limit reaches them.
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& sensor = scene.CreateObject("TrainSensor", &root);
    sensor.transform().SetLocalPosition({side * 0.5f * (kRailSensorNear + kRailSensorFar), 0.0f, 0.0f});
    auto& volume = sensor.AddComponent<platform::physics::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {kRailSensorFar - kRailSensorNear, 3.0f, 2.0f * StreetGrid::kHalfWidth};
    volume.center = {0.0f, 1.5f, 0.0f};
    sensor.AddComponent<parking::TrainSensor>().trainController = controller;
  }

  // For the traffic: red while that way's barrier is lowered, raised or down.
  std::vector<TrafficStop> stops;
  const glm::vec2 right = RightOf(site.along);
  const struct {
    platform::anim::Animation* barrier;
    std::string_view clip;
    glm::vec2 stopLS;
    glm::vec2 direction;
  } ways[] = {{&barrier1, parking::kTrainBarrierClip1, {-kRailStopLineX, -StreetGrid::kLaneOffset}, right},
              {&barrier2, parking::kTrainBarrierClip2, {kRailStopLineX, StreetGrid::kLaneOffset}, -right}};
  for (const auto& way : ways) {
    SceneObject& o = scene.CreateObject("CrossingTrafficLight", &way.barrier->object());
    auto& light = o.AddComponent<platform::traffic::TrafficLight>();
    light.redWhile = [barrier = platform::Ref<platform::anim::Animation>(*way.barrier), clip = way.clip] {
      return barrier && barrier->IsPlaying(clip);
    };
    const glm::vec2 stopXZ = RailwayPoint(site, way.stopLS);
    light.stopLineWS = {stopXZ.x, kStreetY, stopXZ.y};
    light.approachDirection = {way.direction.x, 0.0f, way.direction.y};
    stops.push_back({stopXZ, way.direction, light});
  }
  return stops;
}

}  // namespace content::city
