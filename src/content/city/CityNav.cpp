/*
 * Gathers a city's drivable ground and its obstacles into one bake input, then turns that into a
 * navigation mesh on a worker thread. The city is read only while CityNavInput runs, on the
 * calling thread; the job gets the finished input and works from that alone. The input's content
 * hash ties a cache file to the geometry it came from, so a changed layout leads to a new bake
 * without anyone deleting the file. Cache trouble costs time and a log line, but only a failed
 * bake leaves the delivery without a mesh.
 */
#include "content/city/CityNav.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityPlan.h"
#include "content/city/CitySurface.h"
#include "content/city/MeshSink.h"
#include "content/city/StreetGrid.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"

namespace content::city {

namespace {

using platform::LogLine;
using platform::nav::NavBakeInput;
using platform::nav::NavBox;
using platform::nav::NavMesh;
using platform::nav::NavMeshDelivery;

// The triangles of `mesh` into the bake's input (its other attributes are not wanted).
void Append(NavBakeInput& in, const platform::render::Mesh& mesh) {
  // Taken before the vertices go in: a mesh's indices count from its own first vertex, so each is
  // shifted by what is already there. With 100 vertices present, index 2 becomes 102.
  const auto base = static_cast<std::uint32_t>(in.vertices.size());
  in.vertices.insert(in.vertices.end(), mesh.positions.begin(), mesh.positions.end());
  for (std::uint32_t i : mesh.indices) in.indices.push_back(base + i);
}

// The box stands on kStandY and rises by `height`, hence the centre half way up. The yaw is the
// angle of axisV from +z towards +x: (0, 1) gives 0 degrees and (1, 0) gives 90.
NavBox BoxOver(const GroundRect& footprint, float height) {
  const float yaw = glm::degrees(std::atan2(footprint.axisV.x, footprint.axisV.y));
  return {{footprint.centre.x, CityPlan::kStandY + height * 0.5f, footprint.centre.y},
          {footprint.half.x, height * 0.5f, footprint.half.y},
          yaw};
}

double MillisecondsSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

// On a 7 m driveway the radius leaves 7 - 2 * 2.4 = 2.2 m for the path to run in.
platform::nav::NavAgentSettings CityNavAgent() {
  return {.radius = 2.4f, .height = 2.0f, .maxClimb = 0.3f, .maxSlopeDegrees = 30.0f};
}

NavBakeInput CityNavInput(const City& city) {
  NavBakeInput in;
  in.agent = CityNavAgent();
  in.bake.cellSize = 0.5f;
  // Fine enough to resolve the agent's climb: 0.3 m is three of these steps.
  in.bake.cellHeight = 0.1f;
  in.bake.tileSize = 128.0f;
  // Half the machine: the game goes on drawing meanwhile.
  in.bake.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));

  // The streets and each place's paving at street level, written as the ground writes them.
  platform::render::Mesh paving;
  // MeshSink wants a colour for what it writes; Append drops it again.
  const glm::vec4 unused(1.0f);
  for (const GroundRect& street : city.grid().Carriageways()) MeshSink::FlatRect(paving, street, kStreetY, unused);
  const CitySurface& surface = city.surface();
  // Places are numbered from 1, the surface's pads from 0, hence the n - 1 below.
  for (int n = 1; n <= static_cast<int>(city.places().size()); ++n) {
    const Access& a = city.AccessTo(n);
    const glm::vec2 road(a.roadPointWS.x, a.roadPointWS.z);
    const glm::vec2 target(a.targetWS.x, a.targetWS.z);
    const glm::vec2 approach(a.approachWS.x, a.approachWS.z);
    constexpr float kHalf = CityMeshes::kDrivewayHalfWidth;
    // Two points within 10 cm of each other get no strip between them; the discs below still pave
    // round both.
    if (glm::distance(road, target) > 0.1f)
      MeshSink::FlatRect(paving, GroundRect::Along(road, target, kHalf), kStreetY, unused);
    if (glm::distance(target, approach) > 0.1f)
      MeshSink::FlatRect(paving, GroundRect::Along(target, approach, kHalf), kStreetY, unused);
    MeshSink::FlatDisc(paving, target, CityMeshes::kTargetRoom, kStreetY, unused);
    MeshSink::FlatDisc(paving, approach, CityMeshes::kApproachRoom, kStreetY, unused);
    const CitySurface::Pad& pad = surface.pads()[static_cast<std::size_t>(n - 1)];
    // A pad marked as a repeat adds no lot of its own, though its driveway and discs are written
    // like the others.
    if (!pad.repeat) MeshSink::FlatRoundedRect(paving, pad.top, CityMeshes::LotRound(pad.reach), kStreetY, unused);
  }
  Append(in, paving);
  // The pads stand on the lots: where they are higher than a car, the paving under them is no way.
  for (const MeshTile& pad : city.meshes().PadColliders()) Append(in, *pad.mesh);

  // A building's height counts from street level but its box starts at kStandY, 0.1 m lower.
  // Adding the rise puts the top where it belongs: 22 m above the street needs a box of 22.1 m.
  // Prop sizes already count from the ground they stand on.
  const float rise = kStreetY - CityPlan::kStandY;
  for (const CityPlan::Building& b : city.plan().buildings())
    in.obstacles.push_back(BoxOver(b.footprint, b.height + rise));
  for (const CityPlan::Prop& p : city.plan().props())
    in.obstacles.push_back(BoxOver(CityPlan::FootprintOf(p), CityPlan::ColliderSize(p.kind).y));
  return in;
}

std::filesystem::path CityNavCacheFile(const std::filesystem::path& dataDir, std::string_view name) {
  std::string file;
  for (char c : name) {
    // Spelled out as ASCII ranges, so the result does not hang on the locale: "Old Town 2" gives
    // "Old_Town_2.navmesh".
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    file += plain ? c : '_';
  }
  return dataDir / (file + ".navmesh");
}

// Tries the cache, then falls through to the bake when there is no file, it does not load, or its
// hash differs. Messages are collected in the delivery instead of being logged here.
NavMeshDelivery LoadOrBakeCityNav(const NavBakeInput& input, const std::optional<std::filesystem::path>& cacheFile,
                                  const std::atomic<bool>* stop) {
  NavMeshDelivery out;
  auto note = [&](spdlog::level::level_enum level, std::string text) {
    out.log.push_back({level, "nav", std::move(text)});
  };
  const std::uint64_t hash = input.ContentHash();
  if (cacheFile) {
    std::error_code error;
    // The overload with an error code does not throw: a path that cannot be examined counts as
    // absent and leads to a bake.
    if (std::filesystem::exists(*cacheFile, error)) {
      const auto from = std::chrono::steady_clock::now();
      platform::nav::NavMeshResult cached = NavMesh::LoadFile(*cacheFile);
      if (cached.mesh && cached.mesh->contentHash() == hash) {
        note(spdlog::level::info, fmt::format("nav mesh loaded from {} ({} tiles) in {:.0f} ms", cacheFile->string(),
                                              cached.mesh->tileCount(), MillisecondsSince(from)));
        out.mesh = std::move(cached.mesh);
        return out;
      }
      if (cached.mesh)
        note(spdlog::level::info,
             fmt::format("the nav mesh in {} was made from other content; baking it again", cacheFile->string()));
      else
        note(spdlog::level::warn,
             fmt::format("the nav mesh in {} cannot be used ({}); baking it again", cacheFile->string(), cached.error));
    } else {
      note(spdlog::level::info, fmt::format("no nav mesh at {} yet; baking it", cacheFile->string()));
    }
  }
  const auto from = std::chrono::steady_clock::now();
  platform::nav::NavMeshResult baked = NavMesh::Bake(input, stop);
  // The delivery goes back with the reason in its log and no mesh, and the cache file is left as
  // it was.
  if (!baked.mesh) {
    note(spdlog::level::err, "the nav mesh could not be baked: " + baked.error);
    return out;
  }
  note(spdlog::level::info, fmt::format("nav mesh baked: {} tiles, {} polygons in {:.0f} ms", baked.mesh->tileCount(),
                                        baked.mesh->polygonCount(), MillisecondsSince(from)));
  if (cacheFile) {
    // The error is dropped because a missing directory shows up again as SaveFile's own reason
    // just below.
    std::error_code ignored;
    std::filesystem::create_directories(cacheFile->parent_path(), ignored);
    // SaveFile returns a reason only when it fails. That is a warning, since the mesh in memory is
    // still good and is delivered.
    if (const auto why = baked.mesh->SaveFile(*cacheFile))
      note(spdlog::level::warn, "the nav mesh is not cached: " + *why);
  }
  // Moved out last, as the log line and the save above still read it.
  out.mesh = std::move(baked.mesh);
  return out;
}

std::shared_ptr<platform::nav::NavMeshJob> StartCityNav(const City& city,
                                                        std::optional<std::filesystem::path> cacheFile) {
  // The capture runs CityNavInput here, before the job exists, so the worker holds its own input
  // and cache path and keeps no reference to `city`.
  return std::make_shared<platform::nav::NavMeshJob>(
      [input = CityNavInput(city), cacheFile = std::move(cacheFile)](const std::atomic<bool>& stop) {
        return LoadOrBakeCityNav(input, cacheFile, &stop);
      });
}

platform::SceneObject& AttachCityNav(platform::Scene& scene, std::shared_ptr<platform::nav::NavMeshJob> job) {
  platform::SceneObject& o = scene.CreateObject("NavMesh");
  o.AddComponent<platform::nav::NavMeshSurface>().SetJob(std::move(job));
  return o;
}

platform::SceneObject& AttachCityNav(platform::Scene& scene, const City& city) {
  const auto& dataDir = scene.engine().config().dataDir;
  std::optional<std::filesystem::path> file;
  // Without a data directory `file` stays empty, which LoadOrBakeCityNav takes as no caching.
  // Scenes without a name share the file "city.navmesh".
  if (dataDir) file = CityNavCacheFile(*dataDir, scene.name().empty() ? "city" : scene.name());
  return AttachCityNav(scene, StartCityNav(city, std::move(file)));
}

}  // namespace content::city
