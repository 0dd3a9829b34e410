#include "content/city/Traffic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/geometric.hpp>

#include "content/cars/CarMaterials.h"
#include "content/cars/CarModels.h"
#include "content/cars/CarParts.h"
#include "content/city/CityLayout.h"
#include "content/city/CityPlan.h"
#include "content/city/GroundRect.h"
#include "customize/LicensePlateApply.h"
#include "parking/ParkingLayers.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/traffic/SignalController.h"
#include "platform/ui/WorldText.h"
#include "state/ContentNames.h"

namespace content::city {

namespace {

using platform::Scene;
using platform::SceneObject;
using platform::traffic::TrafficLight;
using platform::traffic::TrafficNetwork;
using namespace platform::render;

constexpr float kTurnSpeedRight = 5.0f;  // m/s
constexpr float kTurnSpeedLeft = 6.5f;
constexpr float kConflictClearance = 2.6f;  // paths of two cars closer than this cross
constexpr float kFromStandPoints = 40.0f;   // a signalled junction from the start and the safe points

glm::vec2 RightOf(glm::vec2 d) { return {d.y, -d.x}; }
glm::vec3 OnStreet(glm::vec2 xz) { return {xz.x, kStreetY, xz.y}; }

// A quadratic curve from `a` to `b` with control point `c`, as points.
std::vector<glm::vec3> Curve(glm::vec2 a, glm::vec2 c, glm::vec2 b, int samples) {
  std::vector<glm::vec3> points;
  for (int k = 0; k <= samples; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(samples);
    points.push_back(OnStreet((1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b));
  }
  return points;
}

// The grid's nodes' neighbours along kept segments: for node n, the unit directions and far nodes.
struct Way {
  int to = -1;
  glm::vec2 direction{0.0f};
};

std::vector<std::vector<Way>> WaysOut(const StreetGrid& grid) {
  const int nodes = static_cast<int>(grid.linesX().size() * grid.linesZ().size());
  std::vector<std::vector<Way>> ways(static_cast<std::size_t>(nodes));
  for (const StreetGrid::Segment& s : grid.segments()) {
    if (!s.kept) continue;
    const glm::vec2 d = glm::normalize(grid.NodeAt(s.to) - grid.NodeAt(s.from));
    ways[static_cast<std::size_t>(s.from)].push_back({s.to, d});
    ways[static_cast<std::size_t>(s.to)].push_back({s.from, -d});
  }
  return ways;
}

std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// ---- The look of a light head on its mast ---------------------------------------------------------

struct SignalLook {
  MeshRef pole = MeshBuilder::Cylinder(0.1f, 1.0f, 10);
  MeshRef arm = MeshBuilder::Box({1.0f, 0.12f, 0.12f});
  MeshRef housing = MeshBuilder::Box({0.42f, 1.12f, 0.30f});
  MeshRef backplate = MeshBuilder::Box({0.62f, 1.32f, 0.03f});
  MeshRef lamp = MeshBuilder::Cylinder(0.135f, 0.04f, 16);
  MeshRef visor = MeshBuilder::Box({0.34f, 0.03f, 0.22f});
  MaterialRef metal = NewMaterial({0.42f, 0.44f, 0.46f, 1.0f}, 0.4f, 40.0f);
  MaterialRef body = NewMaterial({0.10f, 0.11f, 0.10f, 1.0f}, 0.3f, 24.0f);
  MaterialRef plate = NewMaterial({0.95f, 0.82f, 0.12f, 1.0f}, 0.2f, 16.0f);
  MaterialRef glass = NewMaterial({0.12f, 0.12f, 0.12f, 1.0f}, 0.8f, 96.0f);
};

const SignalLook& Look() {
  static const SignalLook look;
  return look;
}

constexpr float kMastFromCentre = StreetGrid::kHalfWidth + 0.9f;  // on the sidewalk past the kerb
constexpr float kMastHeight = 5.9f;
constexpr float kHeadHeight = 5.0f;  // the head's middle over the lane

MeshRenderer& Part(Scene& scene, SceneObject& parent, const char* name, const MeshRef& mesh,
                   const MaterialRef& material, glm::vec3 positionLS, glm::vec3 eulerLS = glm::vec3(0.0f),
                   glm::vec3 scaleLS = glm::vec3(1.0f)) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetLocalPosition(positionLS);
  o.transform().SetLocalEulerAngles(eulerLS);
  o.transform().SetLocalScale(scaleLS);
  auto& r = o.AddComponent<MeshRenderer>(mesh, material);
  r.castShadows = false;
  r.cullDistance = 320.0f;
  return r;
}

// A light head facing the traffic of one approach, hanging from an arm over its lane. The object's
// local +z faces the oncoming cars and +x runs from the mast towards the lane.
TrafficLight& LightHead(Scene& scene, SceneObject& parent, glm::vec2 mastXZ, glm::vec2 facing, float armLength) {
  const SignalLook& look = Look();
  SceneObject& head = scene.CreateObject("TrafficLightHead", &parent);
  head.transform().SetPosition(OnStreet(mastXZ));
  head.transform().SetEulerAngles({0.0f, glm::degrees(std::atan2(facing.x, facing.y)), 0.0f});

  // The mast, a hit when run into.
  SceneObject& mast = scene.CreateObject("TrafficLightMast", &head);
  mast.SetTag(std::string(state::kObstacleTag));
  auto& box = mast.AddComponent<platform::physics::BoxCollider>();
  box.size = {0.3f, kMastHeight, 0.3f};
  box.center = {0.0f, 0.5f * kMastHeight, 0.0f};
  Part(scene, mast, "Pole", look.pole, look.metal, {0.0f, 0.5f * kMastHeight, 0.0f}, {}, {1.0f, kMastHeight, 1.0f});
  Part(scene, mast, "Arm", look.arm, look.metal, {0.5f * armLength, kMastHeight - 0.25f, 0.0f}, {},
       {armLength, 1.0f, 1.0f});

  const glm::vec3 at{armLength, kHeadHeight, 0.0f};
  Part(scene, head, "Backplate", look.backplate, look.plate, at + glm::vec3(0.0f, 0.0f, -0.17f));
  Part(scene, head, "Housing", look.housing, look.body, at);
  auto& light = head.AddComponent<TrafficLight>();
  const char* names[3] = {"RedLamp", "AmberLamp", "GreenLamp"};
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 lampAt = at + glm::vec3(0.0f, 0.34f * static_cast<float>(1 - i), 0.16f);
    MeshRenderer& lamp = Part(scene, head, names[i], look.lamp, look.glass, lampAt, {90.0f, 0.0f, 0.0f});
    Part(scene, head, "Visor", look.visor, look.body, lampAt + glm::vec3(0.0f, 0.15f, 0.1f));
    (i == 0 ? light.redLamp : i == 1 ? light.amberLamp : light.greenLamp) = lamp;
  }
  return light;
}

// A traffic car answers to none of the names the game looks the player's car up by (its wheel
// markers, lamps, plates, cameras), and wears a plate of its own, small, as it is seen from afar.
void Anonymous(SceneObject& car, int number) {
  std::string plate = "T";
  for (int k = 0, v = 3571 * (number + 11); k < 5; ++k, v /= 7) plate += static_cast<char>('0' + (v % 10));
  std::vector<SceneObject*> open{&car};
  while (!open.empty()) {
    SceneObject* o = open.back();
    open.pop_back();
    for (platform::Transform* child : o->transform().children()) {
      child->object().SetName("Traffic" + child->object().name());
      open.push_back(&child->object());
    }
    if (auto* apply = o->GetComponent<customize::LicensePlateApply>()) apply->SetEnabled(false);
    if (auto* text = o->GetComponent<platform::ui::WorldText>()) {
      text->pixelSize = {160, 32};
      text->SetText(plate);
    }
  }
}

}  // namespace

int TrafficCarCount(TrafficDensity density) {
  switch (density) {
    case TrafficDensity::Off: return 0;
    case TrafficDensity::Low: return 16;
    case TrafficDensity::Normal: return 40;
  }
  return 0;
}

std::vector<SignalSite> SignalSites(const City& city) {
  const StreetGrid& grid = city.grid();
  std::vector<glm::vec2> standPoints{{city.CarStart().positionWS.x, city.CarStart().positionWS.z}};
  for (const Pose& p : city.SafePoints()) standPoints.push_back({p.positionWS.x, p.positionWS.z});
  std::vector<SignalSite> sites;
  for (int i = 0; i < static_cast<int>(grid.linesX().size()); ++i) {
    for (int j = 0; j < static_cast<int>(grid.linesZ().size()); ++j) {
      const int node = grid.NodeIndex(i, j);
      if (grid.Degree(node) != 4 || (i + j) % 2 != 0) continue;
      const glm::vec2 at = grid.NodeAt(node);
      bool clear = true;
      for (glm::vec2 p : standPoints)
        if (glm::distance(p, at) < kFromStandPoints) clear = false;
      if (clear) sites.push_back({node, at});
    }
  }
  return sites;
}

std::shared_ptr<TrafficNetwork> BuildTrafficNetwork(const City& city,
                                                    const std::vector<platform::Ref<TrafficLight>>& approachLights,
                                                    const std::vector<TrafficStop>& stops) {
  const StreetGrid& grid = city.grid();
  auto network = std::make_shared<TrafficNetwork>();
  const std::vector<std::vector<Way>> ways = WaysOut(grid);
  const int nodes = static_cast<int>(ways.size());
  constexpr float reach = kStopLineFromJunction;
  constexpr float lane = StreetGrid::kLaneOffset;

  // Road lanes: one each way along every kept stretch, from stop line to stop line.
  std::vector<std::vector<int>> outOf(static_cast<std::size_t>(nodes)), into(static_cast<std::size_t>(nodes));
  std::vector<std::vector<glm::vec2>> intoDirection(static_cast<std::size_t>(nodes));
  for (int n = 0; n < nodes; ++n) {
    for (const Way& w : ways[static_cast<std::size_t>(n)]) {
      const glm::vec2 a = grid.NodeAt(n), b = grid.NodeAt(w.to);
      const glm::vec2 side = RightOf(w.direction) * lane;
      const int id = network->AddLane(
          {OnStreet(a + w.direction * reach + side), OnStreet(b - w.direction * reach + side)}, kTrafficSpeed);
      if (id < 0) continue;
      outOf[static_cast<std::size_t>(n)].push_back(id);
      into[static_cast<std::size_t>(w.to)].push_back(id);
      intoDirection[static_cast<std::size_t>(w.to)].push_back(w.direction);
    }
  }
  // Movements across each junction: every way in to every way out but back.
  for (int n = 0; n < nodes; ++n) {
    const glm::vec2 centre = grid.NodeAt(n);
    const int junction = network->AddJunction(centre, glm::vec2(StreetGrid::kHalfWidth));
    for (std::size_t a = 0; a < into[static_cast<std::size_t>(n)].size(); ++a) {
      const int in = into[static_cast<std::size_t>(n)][a];
      const glm::vec2 d1 = intoDirection[static_cast<std::size_t>(n)][a];
      for (const int out : outOf[static_cast<std::size_t>(n)]) {
        const TrafficNetwork::Lane& outLane = network->lane(out);
        const glm::vec2 d2 = glm::normalize(
            glm::vec2(outLane.points[1].x - outLane.points[0].x, outLane.points[1].z - outLane.points[0].z));
        const float turn = d1.x * d2.y - d1.y * d2.x;  // > 0: a left turn
        if (glm::dot(d1, d2) < -0.5f) continue;        // no turning back
        const glm::vec3 from3 = network->lane(in).points.back();
        const glm::vec2 from{from3.x, from3.z}, to{outLane.points[0].x, outLane.points[0].z};
        std::vector<glm::vec3> points;
        float speed = kTrafficSpeed, weight = 2.0f;
        if (std::abs(turn) < 0.5f) {
          points = {OnStreet(from), OnStreet(to)};
        } else {
          // The corner where the two lanes' lines meet.
          const glm::vec2 corner = glm::abs(d1.x) > 0.5f ? glm::vec2(to.x, from.y) : glm::vec2(from.x, to.y);
          points = Curve(from, corner, to, 10);
          speed = turn > 0.0f ? kTurnSpeedLeft : kTurnSpeedRight;
          weight = 1.0f;
        }
        const int movement = network->AddLane(std::move(points), speed, junction);
        if (movement < 0) continue;
        network->Connect(in, movement, weight);
        network->Connect(movement, out);
      }
    }
  }
  network->Finish(kConflictClearance);

  // Stops: the signalled approaches, in the order AddTrafficSignals lays out their lights.
  std::size_t next = 0;
  for (const SignalSite& site : SignalSites(city)) {
    for (const int in : into[static_cast<std::size_t>(site.node)]) {
      if (next < approachLights.size()) network->AddStop(in, network->lane(in).length(), approachLights[next]);
      ++next;
    }
  }
  // Other stops: on the nearest road lane running their way.
  for (const TrafficStop& stop : stops) {
    int best = -1;
    float bestS = 0.0f, bestOff = 4.0f;
    for (int l = 0; l < network->laneCount(); ++l) {
      const TrafficNetwork::Lane& road = network->lane(l);
      if (road.junction >= 0) continue;
      const glm::vec2 a{road.points.front().x, road.points.front().z}, b{road.points.back().x, road.points.back().z};
      const glm::vec2 d = glm::normalize(b - a);
      if (glm::dot(d, stop.direction) < 0.9f) continue;
      const float s = glm::dot(stop.atXZ - a, d);
      const float off = std::abs(glm::dot(stop.atXZ - a, RightOf(d)));
      if (s < 0.0f || s > road.length() || off > bestOff) continue;
      best = l;
      bestS = s;
      bestOff = off;
    }
    if (best >= 0) network->AddStop(best, bestS, stop.light);
  }
  return network;
}

std::vector<SignalApproach> AddTrafficSignals(Scene& scene, const City& city) {
  const StreetGrid& grid = city.grid();
  const std::vector<std::vector<Way>> ways = WaysOut(grid);
  SceneObject& group = scene.CreateObject("TrafficSignals");
  std::vector<SignalApproach> approaches;
  for (const SignalSite& site : SignalSites(city)) {
    SceneObject& junction = scene.CreateObject("TrafficSignal", &group);
    junction.transform().SetPosition(OnStreet(site.centreXZ));
    auto& controller = junction.AddComponent<platform::traffic::SignalController>();
    controller.offset = static_cast<float>(Hash(static_cast<std::uint32_t>(site.node)) % 320u) * 0.1f;
    // Ways in, in the order the network lists its lanes into the node.
    for (int n = 0; n < static_cast<int>(ways.size()); ++n) {
      for (const Way& w : ways[static_cast<std::size_t>(n)]) {
        if (w.to != site.node) continue;
        const glm::vec2 d = w.direction;  // driving in
        const glm::vec2 right = RightOf(d);
        const glm::vec2 stopLine = site.centreXZ - d * kStopLineFromJunction + right * StreetGrid::kLaneOffset;
        const glm::vec2 mast = site.centreXZ - d * (kStopLineFromJunction + 0.8f) + right * kMastFromCentre;
        TrafficLight& light = LightHead(scene, junction, mast, -d, kMastFromCentre - StreetGrid::kLaneOffset);
        light.stopLineWS = OnStreet(stopLine);
        light.approachDirection = {d.x, 0.0f, d.y};
        (std::abs(d.y) > 0.5f ? controller.groupA : controller.groupB).push_back(light);
        approaches.push_back({stopLine, d, StreetGrid::kLaneOffset, &light.object()});
      }
    }
  }
  return approaches;
}

platform::traffic::TrafficSystem& AddTraffic(Scene& scene, const City& city, std::shared_ptr<TrafficNetwork> network,
                                             int count, SceneObject* viewer) {
  SceneObject& root = scene.CreateObject("Traffic");
  auto& system = root.AddComponent<platform::traffic::TrafficSystem>();
  system.network = std::move(network);
  system.avoidTag = std::string(state::kPlayerCarTag);
  system.focusAtStart = {city.CarStart().positionWS.x, city.CarStart().positionWS.z};
  if (viewer != nullptr) system.viewer = *viewer;

  // Everyday cars more often than the fast ones, in the paints seen on a street.
  static constexpr int kModels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18};
  static constexpr int kPaints[] = {5, 5, 4, 4, 7, 7, 0, 2, 1, 3, 6};  // White, Black, Gray, Blue, ...
  platform::Random pick(0x7a11c);
  for (int i = 0; i < count; ++i) {
    const int model = kModels[pick.Range(0, static_cast<int>(std::size(kModels)))];
    const platform::PrefabRef prefab = cars::CarModel(model);
    if (prefab == nullptr) continue;
    SceneObject& car = scene.Instantiate(*prefab);
    car.SetName("TrafficCar");
    Anonymous(car, i);
    car.SetTag(std::string(state::kOtherCarTag));
    car.SetLayer(parking::kTrafficCarLayer);
    auto* parts = car.GetComponent<cars::CarParts>();
    Bounds body = Bounds::FromCenterSize(glm::vec3(0.0f, 0.7f, 0.0f), {1.9f, 1.4f, 4.5f});
    std::vector<platform::Ref<SceneObject>> wheels;
    float wheelRadius = 0.33f;
    if (parts != nullptr) {
      if (MeshRenderer* b = parts->body.get()) {
        const int paint = kPaints[pick.Range(0, static_cast<int>(std::size(kPaints)))];
        if (!b->materials.empty()) b->materials[0] = cars::BodyPaints()[static_cast<std::size_t>(paint)];
        if (b->mesh)
          body = b->mesh->bounds.Transformed(car.transform().worldToLocal() * b->object().transform().localToWorld());
      }
      for (const auto& w : parts->wheels)
        if (MeshRenderer* r = w.get()) {
          wheels.emplace_back(r->object());
          if (r->mesh) wheelRadius = 0.5f * (r->mesh->bounds.max.y - r->mesh->bounds.min.y);
        }
    }
    auto& box = car.AddComponent<platform::physics::BoxCollider>();
    box.size = body.max - body.min;
    box.center = 0.5f * (body.max + body.min);
    auto& rb = car.AddComponent<platform::physics::Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    system.AddCar(car, box.size.z, box.size.x, std::move(wheels), wheelRadius);
  }
  return system;
}

}  // namespace content::city
