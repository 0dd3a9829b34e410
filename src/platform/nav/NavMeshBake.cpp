// NavMesh::Bake: Recast over square tiles, each baked on its own (on several threads) and handed to
// Detour. Per tile: rasterise the drivable triangles, drop what the agent cannot stand on or under,
// mark the obstacles' footprints undrivable, then shrink the drivable area by the agent's radius (so
// the mesh keeps clear of edges and obstacles alike), build regions, contours and polygons.
#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshImpl.h"

namespace platform::nav {

namespace {

// Changes whenever the bake makes a different mesh from the same input, so older caches go stale.
constexpr std::uint64_t kBakerVersion = 1;
// Detour's polygon references are 32 bits here; at least 10 of them are the salt.
constexpr int kReferenceBits = 22;

// The freeing function is part of the type, so the pointers below carry no state and release their
// Recast object on any early return from a bake.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// An obstacle seen from above. The marking takes the corners as one convex outline and the heights
// as a range; the extent serves to find the tiles it reaches.
struct Footprint {
  std::array<glm::vec3, 4> corners;  // round the box at its foot (y is unused by the marking)
  float yMin = 0.0f, yMax = 0.0f;
  glm::vec2 lo{0.0f}, hi{0.0f};  // x, z extent
};

// Everything the tiles share.
struct Plan {
  // Points at the caller's input, which must outlive the plan.
  const NavBakeInput* input = nullptr;
  rcConfig base{};  // all but the tile's bounds
  glm::vec3 bmin{0.0f}, bmax{0.0f};
  float tileWorld = 0.0f;
  int tilesX = 0, tilesZ = 0;
  std::vector<int> triangles;  // as Recast takes them
  // One list per tile, at z * tilesX + x; a triangle near a tile's edge is in several.
  std::vector<std::vector<int>> trianglesOfTile;
  std::vector<Footprint> footprints;
  std::vector<std::vector<int>> footprintsOfTile;
};

Footprint FootprintOf(const NavBox& box) {
  const float yaw = glm::radians(box.yawDegrees);
  // Yaw 0 gives along (0, 1) and across (1, 0); yaw 90 gives along (1, 0) and across (0, -1).
  const glm::vec2 along(std::sin(yaw), std::cos(yaw));  // the box's z
  const glm::vec2 across(along.y, -along.x);            // its x
  const glm::vec2 c(box.centreWS.x, box.centreWS.z);
  Footprint f;
  // Neighbouring entries differ in one sign only, so the corners run round the outline instead of
  // crossing it.
  const glm::vec2 signs[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p = c + across * (signs[i].x * box.halfExtents.x) + along * (signs[i].y * box.halfExtents.z);
    f.corners[static_cast<std::size_t>(i)] = {p.x, box.centreWS.y, p.y};
  }
  f.lo = f.hi = c;
  for (const glm::vec3& p : f.corners) {
    f.lo = glm::min(f.lo, glm::vec2(p.x, p.z));
    f.hi = glm::max(f.hi, glm::vec2(p.x, p.z));
  }
  f.yMin = box.centreWS.y - box.halfExtents.y;
  f.yMax = box.centreWS.y + box.halfExtents.y;
  return f;
}

// Indices of the tiles an x, z extent reaches into, each tile grown by `border`.
template <class F>
void ForTilesUnder(const Plan& plan, glm::vec2 lo, glm::vec2 hi, float border, F&& f) {
  // Widening the extent by the border equals growing each tile. With tiles of 32 and a border of
  // 2, an extent from 30 to 31 past the origin gives floor(28 / 32) = 0 and floor(33 / 32) = 1, so
  // both tiles get it. An extent off the grid leaves the first index past the last, and f is not
  // called.
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - border - plan.bmin.x) / plan.tileWorld)));
  const int x1 =
      std::min(plan.tilesX - 1, static_cast<int>(std::floor((hi.x + border - plan.bmin.x) / plan.tileWorld)));
  const int z0 = std::max(0, static_cast<int>(std::floor((lo.y - border - plan.bmin.z) / plan.tileWorld)));
  const int z1 =
      std::min(plan.tilesZ - 1, static_cast<int>(std::floor((hi.y + border - plan.bmin.z) / plan.tileWorld)));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) f(z * plan.tilesX + x);
}

// Checks the input and fills the plan; returns the reason for a refusal, or an empty string when
// the plan can be used.
std::string MakePlan(const NavBakeInput& in, Plan& plan) {
  const NavBakeSettings& s = in.bake;
  const NavAgentSettings& a = in.agent;
  if (in.indices.empty() || in.indices.size() % 3 != 0) return "the input holds no whole triangles";
  // Negated comparisons, so that a NaN is refused too.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.tileSize >= s.cellSize * 16.0f))
    return "the bake's cells and tiles must be positive, a tile at least 16 cells";
  if (!(a.radius >= 0.0f) || !(a.height > 0.0f) || !(a.maxClimb >= 0.0f) || !(a.maxSlopeDegrees > 0.0f) ||
      !(a.maxSlopeDegrees < 90.0f))
    return "the agent's radius, height, climb and slope are out of range";
  // All indices are checked before a vertex is read through them below.
  for (std::uint32_t i : in.indices)
    if (i >= in.vertices.size()) return fmt::format("triangle index {} is past the {} vertices", i, in.vertices.size());
  plan.input = &in;
  // The bounds come from the vertices the triangles use, so a stray unused vertex does not stretch
  // the grid.
  plan.bmin = plan.bmax = in.vertices[in.indices[0]];
  for (std::uint32_t i : in.indices) {
    const glm::vec3& v = in.vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not a finite number";
    plan.bmin = glm::min(plan.bmin, v);
    plan.bmax = glm::max(plan.bmax, v);
  }
  plan.bmin.y -= 1.0f;
  plan.bmax.y += a.height + 1.0f;

  rcConfig& c = plan.base;
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = a.maxSlopeDegrees;
  // Rounded against the agent: with cells 0.4 high, a height of 1.5 needs ceil(3.75) = 4 cells,
  // while a climb of 0.5 allows floor(1.25) = 1.
  c.walkableHeight = static_cast<int>(std::ceil(a.height / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(a.maxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(a.radius / c.cs));
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  // Region areas are counted in cells, so a finer cellSize lets smaller patches of ground survive.
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = 6;
  // Cut to whole cells: a tileSize of 10 with cells of 0.3 gives 33 cells, and tileWorld below
  // becomes 9.9.
  c.tileSize = static_cast<int>(s.tileSize / c.cs);
  // The erosion has to see the ground beyond a tile's edge, or the agent's radius would be taken
  // off at the seams between tiles as if they were real edges.
  c.borderSize = c.walkableRadius + 3;
  c.width = c.height = c.tileSize + c.borderSize * 2;
  c.detailSampleDist = c.cs * 6.0f;
  c.detailSampleMaxError = c.ch;
  plan.tileWorld = static_cast<float>(c.tileSize) * c.cs;
  plan.tilesX = std::max(1, static_cast<int>(std::ceil((plan.bmax.x - plan.bmin.x) / plan.tileWorld)));
  plan.tilesZ = std::max(1, static_cast<int>(std::ceil((plan.bmax.z - plan.bmin.z) / plan.tileWorld)));
  // Multiplied as long long so that big counts do not overflow before the test. At the limit of
  // 65536 tiles, 16 of the 22 reference bits number tiles and 6 are left for polygons.
  if (plan.tilesX * static_cast<long long>(plan.tilesZ) > (1 << 16))
    return fmt::format("{} x {} tiles are too many; give bigger tiles", plan.tilesX, plan.tilesZ);

  const float border = static_cast<float>(c.borderSize) * c.cs;
  const std::size_t tileTotal = static_cast<std::size_t>(plan.tilesX * plan.tilesZ);
  plan.triangles.assign(in.indices.begin(), in.indices.end());
  plan.trianglesOfTile.assign(tileTotal, {});
  for (std::size_t t = 0; t * 3 < in.indices.size(); ++t) {
    const glm::vec3& p0 = in.vertices[in.indices[t * 3]];
    const glm::vec3& p1 = in.vertices[in.indices[t * 3 + 1]];
    const glm::vec3& p2 = in.vertices[in.indices[t * 3 + 2]];
    const glm::vec2 lo = glm::min(glm::min(glm::vec2(p0.x, p0.z), glm::vec2(p1.x, p1.z)), glm::vec2(p2.x, p2.z));
    const glm::vec2 hi = glm::max(glm::max(glm::vec2(p0.x, p0.z), glm::vec2(p1.x, p1.z)), glm::vec2(p2.x, p2.z));
    // Sorted by bounding rectangle, so a tile can be given a triangle that does not touch it;
    // rasterising clips that away.
    ForTilesUnder(plan, lo, hi, border, [&](int tile) {
      plan.trianglesOfTile[static_cast<std::size_t>(tile)].push_back(static_cast<int>(t));
    });
  }
  plan.footprintsOfTile.assign(tileTotal, {});
  for (const NavBox& box : in.obstacles) {
    const Footprint f = FootprintOf(box);
    const int index = static_cast<int>(plan.footprints.size());
    plan.footprints.push_back(f);
    ForTilesUnder(plan, f.lo, f.hi, border,
                  [&](int tile) { plan.footprintsOfTile[static_cast<std::size_t>(tile)].push_back(index); });
  }
  return {};
}

// One tile's Detour data; empty data (and no error) where the tile has nothing drivable.
TileBytes BakeTile(const Plan& plan, int tx, int tz, std::string& error) {
  const NavBakeInput& in = *plan.input;
  const std::size_t tile = static_cast<std::size_t>(tz * plan.tilesX + tx);
  const std::vector<int>& mine = plan.trianglesOfTile[tile];
  if (mine.empty()) return {};

  rcContext ctx(false);
  rcConfig cfg = plan.base;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The heightfield covers the tile and its border: with tileWorld 32 and a border of 2, tile 1
  // spans 30 to 66 from the origin.
  cfg.bmin[0] = plan.bmin.x + static_cast<float>(tx) * plan.tileWorld - border;
  cfg.bmin[1] = plan.bmin.y;
  cfg.bmin[2] = plan.bmin.z + static_cast<float>(tz) * plan.tileWorld - border;
  cfg.bmax[0] = plan.bmin.x + static_cast<float>(tx + 1) * plan.tileWorld + border;
  cfg.bmax[1] = plan.bmax.y;
  cfg.bmax[2] = plan.bmin.z + static_cast<float>(tz + 1) * plan.tileWorld + border;
  auto fail = [&](const char* step) {
    error = fmt::format("tile ({}, {}): {} failed", tx, tz, step);
    return TileBytes{};
  };

  // A copy for this tile alone, since the winding is changed in it below while other threads read
  // the plan.
  std::vector<int> tris;
  tris.reserve(mine.size() * 3);
  for (int t : mine)
    for (int k = 0; k < 3; ++k) tris.push_back(plan.triangles[static_cast<std::size_t>(t * 3 + k)]);
  const int triCount = static_cast<int>(mine.size());
  // Recast reads packed floats, so this relies on glm::vec3 having no padding. The triangles index
  // the whole vertex array, not a part cut out for the tile.
  const float* verts = &in.vertices[0].x;
  const int vertCount = static_cast<int>(in.vertices.size());

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the heightfield");
  std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), 0);
  // Either winding counts as facing up.
  for (int i = 0; i < triCount; ++i) {
    int* t = &tris[static_cast<std::size_t>(i * 3)];
    const glm::vec3& a = in.vertices[static_cast<std::size_t>(t[0])];
    const glm::vec3& b = in.vertices[static_cast<std::size_t>(t[1])];
    const glm::vec3& c = in.vertices[static_cast<std::size_t>(t[2])];
    // The y part of the cross product of two sides. With a at the origin, b one along x and c one
    // along z it is 0 * 0 - 1 * 1 = -1; swapping two corners turns the normal up, as the slope
    // test needs.
    const float normalY = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
    if (normalY < 0.0f) std::swap(t[1], t[2]);
  }
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, tris.data(), triCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris.data(), areas.data(), triCount, *solid, cfg.walkableClimb))
    return fail("rasterising");
  // The order matters: this pass makes low steps such as kerbs drivable, while the next two rule
  // out ledges and low ceilings. Run last, it could bring back spans they had ruled out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("the compact heightfield");
  // The compact form holds what the later steps need, so this memory is given back early.
  solid.reset();
  // Before the erosion, so the agent's radius keeps it off the obstacles too.
  for (int f : plan.footprintsOfTile[tile]) {
    const Footprint& fp = plan.footprints[static_cast<std::size_t>(f)];
    // Only surfaces between yMin and yMax are turned off, so a road passing above or below the box
    // stays drivable.
    rcMarkConvexPolyArea(&ctx, &fp.corners[0].x, 4, fp.yMin, fp.yMax, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding by the agent's radius");
  // The regions are grown from this field, so it must come before them, and after the erosion has
  // settled the drivable area.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("the distance field");
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("contours");
  // There were triangles but no drivable ground survived: an empty tile, not an error.
  if (contours->nconts == 0) return {};
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return fail("polygons");
  PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("the detail mesh");
  if (pmesh->npolys == 0) return {};
  // Recast marks an unused polygon slot with 0xffff, so that value cannot also be a vertex index.
  if (pmesh->nverts >= 0xffff) return fail("fitting the vertices in 16 bits");
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kDrivableFlag : 0;

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // Detour takes the agent in world units, unlike the cell counts in cfg.
  p.walkableHeight = in.agent.height;
  p.walkableRadius = in.agent.radius;
  p.walkableClimb = in.agent.maxClimb;
  p.tileX = tx;
  p.tileY = tz;
  p.tileLayer = 0;
  // The polygon mesh's bounds no longer include the border, unlike those in cfg, so neighbouring
  // tiles meet at their edges and can be joined.
  std::memcpy(p.bmin, pmesh->bmin, sizeof p.bmin);
  std::memcpy(p.bmax, pmesh->bmax, sizeof p.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  // Detour writes a block of its own, so the Recast objects can go on return; whoever ends up with
  // the block must release it with dtFree.
  TileBytes out;
  if (!dtCreateNavMeshData(&p, &out.data, &out.size)) return fail("Detour's tile data");
  return out;
}

// The fewest bits that can number `count` things: 1 needs 0, 5 needs 3, and 8 still needs 3.
int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace

// Each checksum seeds the next, so the order of the parts counts. The thread count is left out, as
// it does not affect the mesh.
std::uint64_t NavBakeInput::ContentHash() const {
  auto bytes = [](const auto& values) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(values.data()),
                                         values.size() * sizeof(values[0]));
  };
  const std::array<float, 7> settings = {agent.radius,  agent.height,    agent.maxClimb, agent.maxSlopeDegrees,
                                         bake.cellSize, bake.cellHeight, bake.tileSize};
  std::uint64_t h = NavChecksum(bytes(settings), kBakerVersion);
  h = NavChecksum(bytes(vertices), h);
  h = NavChecksum(bytes(indices), h);
  std::vector<float> boxes;
  boxes.reserve(obstacles.size() * 7);
  for (const NavBox& b : obstacles)
    boxes.insert(boxes.end(), {b.centreWS.x, b.centreWS.y, b.centreWS.z, b.halfExtents.x, b.halfExtents.y,
                               b.halfExtents.z, b.yawDegrees});
  return NavChecksum(bytes(boxes), h);
}

// Threads draw tile numbers from a shared counter and write to that tile's own slot, so the order
// of the result does not depend on timing. Until Assemble takes it, the tiles' data belongs to
// this function.
NavMeshResult NavMesh::Bake(const NavBakeInput& input, const std::atomic<bool>* stop) {
  Plan plan;
  if (std::string why = MakePlan(input, plan); !why.empty()) return {nullptr, "cannot bake: " + why};

  const int tileTotal = plan.tilesX * plan.tilesZ;
  std::vector<TileBytes> tiles(static_cast<std::size_t>(tileTotal));
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  std::mutex errorMutex;
  std::string error;
  auto work = [&] {
    for (int i = next++; i < tileTotal; i = next++) {
      // Looked at between tiles only, so a stop still waits for the tiles in hand.
      if (failed || (stop != nullptr && stop->load())) return;
      std::string why;
      TileBytes t = BakeTile(plan, i % plan.tilesX, i / plan.tilesX, why);
      if (!why.empty()) {
        const std::lock_guard lock(errorMutex);
        // Several tiles can fail at about the same time; the first reason to get here is kept.
        if (error.empty()) error = why;
        failed = true;
      }
      tiles[static_cast<std::size_t>(i)] = t;
    }
  };
  const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Zero or less asks for the hardware's count, and threads beyond one per tile would have no
  // work. The calling thread is one of them, so 4 threads start 3 workers.
  const int threads = std::clamp(input.bake.threads > 0 ? input.bake.threads : hardware, 1, tileTotal);
  std::vector<std::thread> workers;
  for (int i = 1; i < threads; ++i) workers.emplace_back(work);
  work();
  // After the joins no thread writes to the tiles or the error, so both are read below without the
  // lock.
  for (std::thread& t : workers) t.join();

  std::vector<TileBytes> made;
  int maxPolys = 1;
  for (TileBytes& t : tiles)
    if (t.data != nullptr) {
      // The header opens the tile data. The largest polygon count found decides how the reference
      // bits are split, as all tiles share one layout.
      dtMeshHeader header;
      std::memcpy(&header, t.data, sizeof header);
      maxPolys = std::max(maxPolys, header.polyCount);
      made.push_back(t);
    }
  auto freeMade = [&] {
    for (TileBytes& t : made) dtFree(t.data);
  };
  // Tested before the failure, so a stopped bake is reported as stopped even if a tile failed too
  // or all were done.
  if (stop != nullptr && stop->load()) {
    freeMade();
    return {nullptr, "the bake was stopped"};
  }
  if (failed) {
    freeMade();
    return {nullptr, "cannot bake: " + error};
  }
  if (made.empty()) return {nullptr, "cannot bake: nothing is drivable (every surface is too steep, low or narrow)"};
  // Counted over the whole grid, empty tiles included: 100 tiles take 7 bits, leaving 22 - 7 = 15,
  // so up to 32768 polygons fit in a tile.
  const int tileBits = BitsFor(tileTotal);
  if (tileBits + BitsFor(maxPolys) > kReferenceBits) {
    freeMade();
    return {nullptr, fmt::format("cannot bake: {} tiles of up to {} polygons do not fit 32-bit polygon references; "
                                 "give smaller tiles",
                                 tileTotal, maxPolys)};
  }
  dtNavMeshParams params{};
  // Must be the origin and tile size BakeTile used, since Detour works out from them which tile a
  // position is in.
  params.orig[0] = plan.bmin.x;
  params.orig[1] = plan.bmin.y;
  params.orig[2] = plan.bmin.z;
  params.tileWidth = plan.tileWorld;
  params.tileHeight = plan.tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (kReferenceBits - tileBits);
  return Impl::Assemble(params, std::move(made), input.ContentHash(), input.agent);
}

}  // namespace platform::nav
