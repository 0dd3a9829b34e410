// The stages that put a city into a scene: objects for its shared tile meshes (CityMeshes) with the
// city's three materials, and the colliders — flat ground and pads tagged "Road", one box per building,
// tree, lamp, bench, bin and parked car tagged "Obstacle" (plain boxes gathered on a few objects, the
// tiles draw them). Depends on CityLayout, CityMeshes, CityPlan, core Scene and the render and physics
// components.

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "content/city/CityLayout.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityPlan.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Billboard.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "state/ContentNames.h"

namespace content::city {

namespace {

using platform::Scene;
using platform::SceneObject;
using platform::render::MaterialRef;
using platform::render::MeshRef;
using platform::render::MeshRenderer;
using platform::render::NewMaterial;

// Beyond these the tiles are not drawn (fog has hidden them long before).
constexpr float kFlatCullDistance = 700.0f;
constexpr float kPropCullDistance = 240.0f;

struct CityMaterials {
  // Ground, streets, lots: vertex colours; one per ground layer, each drawn after the one under it
  // and after everything standing on the ground (which hides some of it).
  std::vector<MaterialRef> surfaces;
  MaterialRef buildings;  // vertex colours times the window texture
  MaterialRef props;
};

CityMaterials MakeMaterials(const CityMeshes& meshes) {
  CityMaterials m;
  for (int layer = 0; layer < CityMeshes::kGroundLayers; ++layer) {
    auto surface = NewMaterial(glm::vec4(1.0f), 0.04f, 12.0f);
    surface->drawOrder = 1 + layer;
    m.surfaces.push_back(std::move(surface));
  }
  auto buildings = NewMaterial(glm::vec4(1.0f), 0.25f, 48.0f);
  buildings->texture = meshes.WindowTexture();
  m.buildings = std::move(buildings);
  m.props = NewMaterial(glm::vec4(1.0f), 0.2f, 32.0f);
  return m;
}

SceneObject& Group(Scene& scene, const char* name) {
  SceneObject* city = scene.FindIncludingInactive("City");
  if (city == nullptr) city = &scene.CreateObject("City");
  return scene.CreateObject(name, city);
}

// One object per tile; `materials` go one per submesh (the last one serves the rest).
void Draw(Scene& scene, SceneObject& parent, const char* name, const std::vector<MeshTile>& tiles,
          const std::vector<MaterialRef>& materials, bool shadows, float cullDistance) {
  for (const MeshTile& tile : tiles) {
    SceneObject& o = scene.CreateObject(name, &parent);
    auto& renderer = o.AddComponent<MeshRenderer>(tile.mesh);
    renderer.materials = materials;
    renderer.castShadows = shadows;
    renderer.cullDistance = cullDistance;
  }
}

void Road(Scene& scene, SceneObject& parent, const char* name, const MeshRef& mesh,
          const platform::physics::MeshCollider::PreparedRef& prepared) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.SetTag(std::string(state::kRoadTag));
  auto& collider = o.AddComponent<platform::physics::MeshCollider>();
  collider.mesh = mesh;
  collider.prepared = prepared;
}

// The obstacles of one kind: one object per 100 m square of ground, holding a box collider for each
// obstacle in it (boxes stand square to the streets, so they need no object of their own).
class ObstacleObjects {
 public:
  ObstacleObjects(Scene& scene, SceneObject& parent, const char* name) : scene_(scene), parent_(parent), name_(name) {}

  void Add(glm::vec2 at, float headingDegrees, glm::vec3 size) {
    const glm::ivec2 key(glm::floor(at / kSquare));
    SceneObject*& o = objects_[{key.x, key.y}];
    if (o == nullptr) {
      o = &scene_.CreateObject(name_, &parent_);
      o->SetTag(std::string(state::kObstacleTag));
    }
    const bool quarterTurned = (static_cast<int>(std::lround(headingDegrees / 90.0f)) & 1) != 0;
    auto& box = o->AddComponent<platform::physics::BoxCollider>();
    box.size = quarterTurned ? glm::vec3(size.z, size.y, size.x) : size;
    box.center = {at.x, CityPlan::kStandY + size.y * 0.5f, at.y};
  }

 private:
  static constexpr float kSquare = 100.0f;
  Scene& scene_;
  SceneObject& parent_;
  const char* name_;
  std::map<std::pair<int, int>, SceneObject*> objects_;
};

void GroundAndStreets(Scene& scene, const City& city, const CityMaterials& m) {
  SceneObject& group = Group(scene, "Streets");
  Road(scene, group, "GroundCollider", city.meshes().GroundCollider(), city.meshes().GroundColliderShape());
  Draw(scene, group, "GroundTile", city.meshes().GroundTiles(), m.surfaces, false, kFlatCullDistance);
}

void Pads(Scene& scene, const City& city) {
  SceneObject& group = Group(scene, "Lots");
  const std::vector<MeshTile>& pads = city.meshes().PadColliders();
  for (std::size_t i = 0; i < pads.size(); ++i)
    Road(scene, group, "PadCollider", pads[i].mesh, city.meshes().PadColliderShapes()[i]);
}

void Buildings(Scene& scene, const City& city, const CityMaterials& m) {
  SceneObject& group = Group(scene, "Buildings");
  Draw(scene, group, "BuildingTile", city.meshes().BuildingTiles(), {m.buildings}, true, 0.0f);
  ObstacleObjects buildings(scene, group, "Building");
  for (const CityPlan::Building& b : city.plan().buildings())
    buildings.Add(b.footprint.centre, 0.0f,
                  {b.footprint.half.x * 2.0f, b.height + (kStreetY - CityPlan::kStandY), b.footprint.half.y * 2.0f});
}

void PropsAndParkedCars(Scene& scene, const City& city, const CityMaterials& m) {
  SceneObject& group = Group(scene, "Props");
  Draw(scene, group, "PropTile", city.meshes().PropTiles(), {m.props}, true, kPropCullDistance);
  // Past the props' reach each tree stands on as a sprite turned to the camera, drawn in one batch.
  SceneObject& far = Group(scene, "FarTrees");
  for (const CityPlan::Prop& p : city.plan().props()) {
    if (p.kind != CityPlan::PropKind::Tree) continue;
    SceneObject& tree = scene.CreateObject("FarTree", &far);
    tree.SetLayer(kFarTreeLayer);
    tree.transform().SetPosition({p.at.x, CityPlan::kStandY + 3.6f * p.scale, p.at.y});
    auto& sprite = tree.AddComponent<platform::render::Billboard>();
    sprite.image = city.meshes().TreeSprite();
    sprite.size = glm::vec2(4.6f, 7.2f) * p.scale;
    sprite.color = glm::vec4(p.colour * 0.9f, 1.0f);
    sprite.keepUpright = true;
    sprite.showBeyond = kPropCullDistance - 15.0f;
  }
  for (int k = 0; k < CityPlan::kPropKindCount; ++k) {
    const auto kind = static_cast<CityPlan::PropKind>(k);
    ObstacleObjects obstacles(scene, group, CityPlan::NameOf(kind));
    for (const CityPlan::Prop& p : city.plan().props())
      if (p.kind == kind) obstacles.Add(p.at, p.heading, CityPlan::ColliderSize(kind));
  }
}

// The barrier round the city and its bank. The barrier's colliders stand well above it, so no car
// climbs over; they carry no tag: running into the edge of the city stops the car and is no hit.
void EdgeOfTheCity(Scene& scene, const City& city, const CityMaterials& m) {
  SceneObject& group = Group(scene, "CityEdge");
  Draw(scene, group, "EdgeTile", city.meshes().EdgeTiles(), {m.props}, false, kFlatCullDistance);
  // Thick, so that not even a car at full speed is pushed through in one physics step.
  constexpr float kWallHeight = 6.0f, t = 8.0f;
  const Edge& edge = city.edge();
  const glm::vec2 size = edge.hi - edge.lo;
  const glm::vec2 mid = 0.5f * (edge.lo + edge.hi);
  SceneObject& walls = scene.CreateObject("EdgeWalls", &group);
  auto wall = [&](glm::vec2 centre, glm::vec2 extent) {
    auto& box = walls.AddComponent<platform::physics::BoxCollider>();
    box.size = {extent.x, kWallHeight, extent.y};
    box.center = {centre.x, CityPlan::kStandY + 0.5f * kWallHeight, centre.y};
  };
  wall({mid.x, edge.lo.y - 0.5f * t}, {size.x + 2.0f * t, t});
  wall({mid.x, edge.hi.y + 0.5f * t}, {size.x + 2.0f * t, t});
  wall({edge.lo.x - 0.5f * t, mid.y}, {t, size.y + 2.0f * t});
  wall({edge.hi.x + 0.5f * t, mid.y}, {t, size.y + 2.0f * t});
}

}  // namespace

void AddCityStages(platform::SceneStages& stages, std::shared_ptr<CitySlot> slot) {
  // The materials of this load, made with the city in its first stage.
  auto materials = std::make_shared<CityMaterials>();
  // In drawing order: what stands up first and the ground last, so that ground hidden behind a
  // building fails the depth test instead of being lit and shaded.
  stages.Add([slot, materials](Scene& scene) {
    *materials = MakeMaterials(slot->city().meshes());
    Buildings(scene, slot->city(), *materials);
  });
  stages.Add([slot, materials](Scene& scene) {
    PropsAndParkedCars(scene, slot->city(), *materials);
    EdgeOfTheCity(scene, slot->city(), *materials);
  });
  stages.Add([slot](Scene& scene) { Pads(scene, slot->city()); });
  stages.Add([slot, materials](Scene& scene) { GroundAndStreets(scene, slot->city(), *materials); });
}

}  // namespace content::city
