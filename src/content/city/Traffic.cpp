#include "content/city/Traffic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/CarMaterials.h"
#include "content/cars/CarModels.h"
#include "content/cars/CarParts.h"
#include "content/city/CityLayout.h"
#include "content/city/CityPlan.h"
#include "content/city/GroundRect.h"
#include "content/city/Parts.h"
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

// A piece of a signal: no shadow (too thin to cast one that shows), not drawn past a few blocks.
MeshRenderer& Part(Scene& scene, SceneObject& parent, const char* name, const MeshRef& mesh,
                   const MaterialRef& material, glm::vec3 positionLS, glm::vec3 eulerLS = glm::vec3(0.0f),
                   glm::vec3 scaleLS = glm::vec3(1.0f)) {
  MeshRenderer& r = AddPart(scene, parent, name, mesh, material, positionLS, eulerLS, scaleLS);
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

// A catalogue model as the traffic draws it: every part of the model that shows merged into one mesh
// of two submeshes — the paint, and everything else with each part's colour in its vertices — so a
// traffic car costs two draws instead of the model's thirty, and a third of its triangles: the
// inside is left out and the wheels are plain ones of few sides. Built once per model from an
// instance of it, which is taken away again; plates show blank and the wheels do not turn, as the
// cars are seen from a distance.
struct TrafficModel {
  MeshRef mesh;
  Bounds bounds;
};

MeshRef MergedForTraffic(SceneObject& root) {
  const std::vector<MaterialRef>& paints = cars::BodyPaints();
  auto isPaint = [&paints](const Material* m) {
    for (const MaterialRef& p : paints)
      if (p.get() == m) return true;
    return false;
  };
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "TrafficCar";
  std::vector<std::uint32_t> paintIndices, restIndices;
  std::vector<MeshPart> wheels;
  const glm::mat4 toRoot = root.transform().worldToLocal();
  std::vector<SceneObject*> open{&root};
  while (!open.empty()) {
    SceneObject* o = open.back();
    open.pop_back();
    for (platform::Transform* child : o->transform().children()) open.push_back(&child->object());
    const auto* r = o->GetComponent<MeshRenderer>();
    if (r == nullptr || !r->enabled() || !o->activeInHierarchy() || !r->mesh ||
        o->GetComponent<platform::ui::WorldText>())
      continue;
    // The inside is hardly seen through the glass: left out.
    const std::string& name = o->name();
    if (name == "PlateText" || name == "Seats" || name == "Dashboard" || name == "SteeringWheel" ||
        name.ends_with("BodyInterior"))
      continue;
    const glm::mat4 m = toRoot * o->transform().localToWorld();
    // A wheel: a plain one of few sides in its place, tyre-dark with a lighter hub face.
    if (const cars::CarParts* parts = root.GetComponent<cars::CarParts>()) {
      bool wheel = false;
      for (const auto& w : parts->wheels) wheel = wheel || w.get() == r;
      if (wheel) {
        const Bounds b = r->mesh->bounds;
        const float radius = 0.5f * (b.max.y - b.min.y), width = b.max.x - b.min.x;
        static const MeshRef plain = MeshBuilder::Wheel(1.0f, 1.0f, 10);
        wheels.push_back({plain.get(),
                          m * glm::translate(glm::mat4(1.0f), 0.5f * (b.min + b.max)) *
                              glm::scale(glm::mat4(1.0f), {width, radius, radius}),
                          glm::vec4(0.09f, 0.09f, 0.10f, 1.0f)});
        continue;
      }
    }
    const Mesh& part = *r->mesh;
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    for (int sub = 0; sub < part.submeshCount(); ++sub) {
      const Material* material = r->MaterialFor(sub);
      const bool paint = isPaint(material);
      const glm::vec4 colour = material == nullptr ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)
                               : paint             ? glm::vec4(1.0f)
                                                   : glm::vec4(glm::vec3(material->baseColor), 1.0f);
      const auto base = static_cast<std::uint32_t>(mesh->positions.size());
      for (std::size_t v = 0; v < part.positions.size(); ++v) {
        mesh->positions.push_back(glm::vec3(m * glm::vec4(part.positions[v], 1.0f)));
        mesh->normals.push_back(v < part.normals.size() ? glm::normalize(n * part.normals[v]) : glm::vec3(0, 1, 0));
        mesh->colors.push_back(v < part.colors.size() ? part.colors[v] * colour : colour);
      }
      const SubMesh range = part.submesh(sub);
      std::vector<std::uint32_t>& into = paint ? paintIndices : restIndices;
      for (std::uint32_t k = range.firstIndex; k < range.firstIndex + range.indexCount; ++k)
        into.push_back(base + part.indices[k]);
    }
  }
  if (const MeshRef plainWheels = MeshBuilder::Merge(wheels)) {
    const auto base = static_cast<std::uint32_t>(mesh->positions.size());
    for (std::size_t v = 0; v < plainWheels->positions.size(); ++v) {
      mesh->positions.push_back(plainWheels->positions[v]);
      mesh->normals.push_back(v < plainWheels->normals.size() ? plainWheels->normals[v] : glm::vec3(0, 1, 0));
      mesh->colors.push_back(v < plainWheels->colors.size() ? plainWheels->colors[v] : glm::vec4(1.0f));
    }
    for (std::uint32_t k : plainWheels->indices) restIndices.push_back(base + k);
  }
  mesh->indices = paintIndices;
  mesh->indices.insert(mesh->indices.end(), restIndices.begin(), restIndices.end());
  mesh->submeshes = {{0, static_cast<std::uint32_t>(paintIndices.size())},
                     {static_cast<std::uint32_t>(paintIndices.size()), static_cast<std::uint32_t>(restIndices.size())}};
  mesh->RecalculateBounds();
  return mesh;
}

const TrafficModel* ModelForTraffic(Scene& scene, int model) {
  static std::map<int, TrafficModel> built;
  if (auto it = built.find(model); it != built.end()) return &it->second;
  const platform::PrefabRef prefab = cars::CarModel(model);
  if (prefab == nullptr) return nullptr;
  SceneObject& instance = scene.Instantiate(*prefab);
  TrafficModel look{MergedForTraffic(instance), {}};
  look.bounds = look.mesh->bounds;
  instance.SetActive(false);
  scene.Destroy(instance);
  return &built.emplace(model, std::move(look)).first->second;
}

// The one material the merged parts other than the paint share: their colours are in the vertices.
const MaterialRef& TrafficPartsMaterial() {
  static const MaterialRef material = NewMaterial({1.0f, 1.0f, 1.0f, 1.0f}, 0.35f, 40.0f);
  return material;
}

constexpr float kTrafficCullDistance = 180.0f;  // metres: farther cars are a few pixels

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

std::shared_ptr<TrafficNetwork> BuildTrafficNetwork(const City& city, const std::vector<SignalApproach>& approaches,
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

  // Stops, each on the road lane through it that runs its way (its line may be the lane's very end).
  std::vector<TrafficStop> all = stops;
  for (const SignalApproach& a : approaches)
    if (auto* light = a.lightObject != nullptr ? a.lightObject->GetComponent<TrafficLight>() : nullptr)
      all.push_back({a.site.stopLineXZ, a.site.direction, *light});
  constexpr float kAtEnd = 0.5f;
  for (const TrafficStop& stop : all) {
    int best = -1;
    float bestS = 0.0f, bestOff = 4.0f;
    for (int l = 0; l < network->laneCount(); ++l) {
      const TrafficNetwork::Lane& road = network->lane(l);
      if (road.junction >= 0) continue;
      const glm::vec2 a{road.points.front().x, road.points.front().z}, b{road.points.back().x, road.points.back().z};
      const glm::vec2 d = glm::normalize(b - a);
      if (glm::dot(d, stop.direction) < 0.9f) continue;
      const float s = glm::dot(stop.stopXZ - a, d);
      const float off = std::abs(glm::dot(stop.stopXZ - a, RightOf(d)));
      if (s < -kAtEnd || s > road.length() + kAtEnd || off > bestOff) continue;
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
        const RedLightGuardSite approach = ApproachSite(site.centreXZ, d);
        const glm::vec2 mast = site.centreXZ - d * (kStopLineFromJunction + 0.8f) + RightOf(d) * kMastFromCentre;
        TrafficLight& light = LightHead(scene, junction, mast, -d, kMastFromCentre - StreetGrid::kLaneOffset);
        light.stopLineWS = OnStreet(approach.stopLineXZ);
        light.approachDirection = {d.x, 0.0f, d.y};
        (std::abs(d.y) > 0.5f ? controller.groupA : controller.groupB).push_back(light);
        approaches.push_back({approach, &light.object()});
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
  // (Abarth 500, Audi Q7, E-Class, Audi S3, Model X, Golf, V-Class, A-Class, Macan, Model S, X4.)
  static constexpr int kModels[] = {1, 5, 9, 10, 10, 13, 14, 14, 15, 17, 17, 23, 24, 26};
  static constexpr int kPaints[] = {5, 5, 4, 4, 7, 7, 0, 2, 1, 3, 6};  // White, Black, Gray, Blue, ...
  platform::Random pick(0x7a11c);
  for (int i = 0; i < count; ++i) {
    const int model = kModels[pick.Range(0, static_cast<int>(std::size(kModels)))];
    const int paint = kPaints[pick.Range(0, static_cast<int>(std::size(kPaints)))];
    const TrafficModel* look = ModelForTraffic(scene, model);
    if (look == nullptr) continue;
    SceneObject& car = scene.CreateObject("TrafficCar");
    car.SetTag(std::string(state::kOtherCarTag));
    car.SetLayer(parking::kTrafficCarLayer);
    auto& renderer = car.AddComponent<MeshRenderer>(look->mesh, cars::BodyPaints()[static_cast<std::size_t>(paint)]);
    renderer.materials.push_back(TrafficPartsMaterial());
    renderer.cullDistance = kTrafficCullDistance;
    auto& box = car.AddComponent<platform::physics::BoxCollider>();
    box.size = look->bounds.max - look->bounds.min;
    box.center = 0.5f * (look->bounds.max + look->bounds.min);
    auto& rb = car.AddComponent<platform::physics::Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    system.AddCar(car, box.size.z, box.size.x);
  }
  return system;
}

}  // namespace content::city
