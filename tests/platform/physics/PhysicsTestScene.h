/*
 * Each builder creates an object in the given scene, adds its components and returns a reference,
 * so a test can go on to change the object or attach a ContactLog. Grounds and boxes without mass
 * get no Rigidbody and stay where they are put. The log only gathers what the engine delivers
 * while frames run, so read it after running them.
 */
#pragma once
// Small builders shared by the physics and vehicle tests: a flat grid ground mesh, boxes, and a
// behaviour that records the contacts it receives.

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"

namespace testsupport {

// A flat square grid in the XZ plane, centred on the origin.
inline std::shared_ptr<platform::render::Mesh> GridMesh(float sizeX, float sizeZ, int cellsX, int cellsZ) {
  // Both cell counts must be at least 1, since every coordinate is divided by them.
  auto mesh = std::make_shared<platform::render::Mesh>();
  for (int z = 0; z <= cellsZ; ++z)
    for (int x = 0; x <= cellsX; ++x)
      mesh->positions.push_back({-sizeX / 2 + sizeX * x / cellsX, 0.0f, -sizeZ / 2 + sizeZ * z / cellsZ});
  // Vertices lie row by row along x, with cellsX + 1 in a row: for 10 cells, (2, 1) is vertex 1 *
  // 11 + 2 = 13.
  auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cellsX + 1) + x); };
  // Each cell gives two triangles, wound so that their normals point up along +y.
  for (int z = 0; z < cellsZ; ++z)
    for (int x = 0; x < cellsX; ++x)
      mesh->indices.insert(mesh->indices.end(),
                           {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
  return mesh;
}

inline platform::SceneObject& MeshGround(platform::Scene& scene, float size = 200.0f, int cells = 20) {
  auto& ground = scene.CreateObject("Ground");
  ground.AddComponent<platform::physics::MeshCollider>().mesh = GridMesh(size, size, cells, cells);
  return ground;
}

inline platform::SceneObject& Box(platform::Scene& scene, std::string name, glm::vec3 position, glm::vec3 size,
                                  float mass = 0.0f) {
  auto& o = scene.CreateObject(std::move(name));
  o.transform().SetPosition(position);
  o.AddComponent<platform::physics::BoxCollider>().size = size;
  // With the default mass of 0 the box is a collider alone and does not fall.
  if (mass > 0) o.AddComponent<platform::physics::Rigidbody>().mass = mass;
  return o;
}

struct ContactLog : platform::Behaviour {
  std::vector<std::string> enters, exits, collisions;
  // Filled together with `collisions`, so the same index in both means the same contact.
  std::vector<platform::Collision> hits;
  void OnTriggerEnter(platform::Collider& other) override { enters.push_back(other.object().name()); }
  void OnTriggerExit(platform::Collider& other) override { exits.push_back(other.object().name()); }
  void OnCollisionEnter(const platform::Collision& c) override {
    collisions.push_back(c.object->name());
    hits.push_back(c);
  }
  int CollisionsWith(const std::string& name) const {
    int n = 0;
    for (const auto& c : collisions) n += c == name ? 1 : 0;
    return n;
  }
};

}  // namespace testsupport
