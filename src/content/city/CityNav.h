#pragma once
// CityNav: the navigation mesh of a city, which the route guide's agents find their paths on. It
// covers what a car drives on to reach a bay — the streets' carriageways, every place's paving (its
// driveway, its approach, the turning room at the target and the approach point, the lot round the
// pad) and the raised pads with their ramps — and keeps the buildings, trees, lamps, benches, bins
// and parked cars out, sized for the largest car of the catalogue.
// The mesh takes seconds to bake, so it is cached in the data directory ("<name>.navmesh"), named
// inside by the content hash of what it was baked from: a cache made from other content, or one
// that cannot be loaded, is baked again and replaced (the log says why). It is got on a worker
// thread: a scene attaches it at once and its agents find their paths the frame it arrives, so no
// frame ever waits for a bake. Depends on CityLayout, CityPlan, CitySurface, StreetGrid, CityMeshes
// and the nav module.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/nav/NavBakeInput.h"
#include "platform/nav/NavMeshJob.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content::city {

class City;

// The largest car (2.02 m wide, 1.88 m high) with room to spare: a route keeps 2.4 m from the edge of
// the paving, so a car on it stays clear of kerbs and of what stands on the pavement even round the
// inside of a corner, and it still fits the 7 m driveways. It climbs the pads' ramps.
platform::nav::NavAgentSettings CityNavAgent();

// What the city's mesh is baked from. Pure data; takes a few milliseconds (the pads' collider
// triangles are made first if they are not yet).
platform::nav::NavBakeInput CityNavInput(const City& city);

// The cache file of the mesh called `name` (letters, digits, '-' and '_' kept, the rest '_').
std::filesystem::path CityNavCacheFile(const std::filesystem::path& dataDir, std::string_view name);

// The mesh of `input`: loaded from `cacheFile` when that holds the mesh of this very input, else
// baked and written there. Without a cache file it is baked each time. Pure data, on any thread;
// the lines for the log come back with the mesh.
platform::nav::NavMeshDelivery LoadOrBakeCityNav(const platform::nav::NavBakeInput& input,
                                                 const std::optional<std::filesystem::path>& cacheFile,
                                                 const std::atomic<bool>* stop = nullptr);

// The city's input made now, then LoadOrBakeCityNav on a worker. Keep the job to share the mesh
// with later loads of the scene (a retry then loads nothing again).
std::shared_ptr<platform::nav::NavMeshJob> StartCityNav(const City& city,
                                                        std::optional<std::filesystem::path> cacheFile);

// Puts the mesh into the scene: an object "NavMesh" with a NavMeshSurface fed by `job`. The scene's
// NavMeshAgents have paths from the frame the mesh is there.
platform::SceneObject& AttachCityNav(platform::Scene& scene, std::shared_ptr<platform::nav::NavMeshJob> job);
// The same with a job of its own, cached under the scene's name in the engine's data directory
// (baked every time when the engine has none).
platform::SceneObject& AttachCityNav(platform::Scene& scene, const City& city);

}  // namespace content::city
