#pragma once
// The props the small driving levels are built from: painted slabs for roads, lots and lines, solid
// blocks the car bumps into (houses, walls, parked cars made of boxes), traffic cones and trees.
// Everything solid is tagged "Obstacle", so hitting it counts as a crash. Depends on core Scene and
// render (materials, meshes).

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content::city {

// An opaque, lightly shiny paint.
platform::render::MaterialRef LevelPaint(glm::vec3 colour, float specular = 0.1f, float shininess = 24.0f);

// A flat ground of `size` metres at y = 0 that the car drives on.
platform::SceneObject& LevelGround(platform::Scene& scene, float size, glm::vec3 colour);

// A drawn slab (road, lot, line) with no collider, `size` metres, its centre at `centreWS`, turned by
// `heading` degrees.
platform::SceneObject& Slab(platform::Scene& scene, const char* name, glm::vec3 size, glm::vec3 centreWS,
                            const platform::render::MaterialRef& paint, float heading = 0.0f);

// A solid block standing on the ground, its footprint centred at `baseWS`.
platform::SceneObject& Block(platform::Scene& scene, const char* name, glm::vec3 size, glm::vec3 baseWS,
                             const platform::render::MaterialRef& paint, float heading = 0.0f);

// A small house: a block with a pitched roof of `roof` colour, a door and two windows on its front
// (facing +z before `heading`).
platform::SceneObject& House(platform::Scene& scene, glm::vec3 size, glm::vec3 baseWS, glm::vec3 wall, glm::vec3 roof,
                             float heading = 0.0f);

// A parked car made of boxes (body, cabin, wheels), facing `heading`.
platform::SceneObject& BoxCar(platform::Scene& scene, glm::vec3 baseWS, float heading, glm::vec3 colour);

// An orange traffic cone with a white band.
platform::SceneObject& Cone(platform::Scene& scene, glm::vec3 baseWS);

// A round tree: a trunk and a crown of `leaves` colour.
platform::SceneObject& Tree(platform::Scene& scene, glm::vec3 baseWS, glm::vec3 leaves, float scale = 1.0f);

// The white outline of a bay `width` x `length` metres lying on the ground, its long side turned by
// `heading` (0: along z).
void BayLines(platform::Scene& scene, glm::vec3 centreWS, float heading, float width, float length);

}  // namespace content::city
