#pragma once
// Inside NavMesh (nav module only): the Detour mesh, its query and the step that puts baked or
// loaded tiles together into a mesh. Depends on Detour.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <vector>

#include "platform/nav/NavMesh.h"

namespace platform::nav {

// One tile's Detour data, as dtCreateNavMeshData made it (allocated with dtAlloc).
struct TileBytes {
  unsigned char* data = nullptr;
  int size = 0;
};

struct NavMesh::Impl {
  // Large, so a search across the whole city never runs out of nodes.
  static constexpr int kNodePool = 65535;
  static constexpr int kMaxPathPolygons = 8192;
  static constexpr int kMaxCorners = 2048;

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;

  ~Impl();

  // A mesh of these tiles; takes the tiles' data (freeing it on failure too).
  static NavMeshResult Assemble(const dtNavMeshParams& params, std::vector<TileBytes> tiles, std::uint64_t contentHash,
                                const NavAgentSettings& agent);
  // Why the tile data cannot be a tile, or null: the header's magic, version and counts must
  // describe exactly `size` bytes.
  static const char* TileProblem(const unsigned char* data, int size);
};

// Polygon area and flag the bake gives every drivable polygon.
inline constexpr unsigned char kDrivableArea = 63;  // RC_WALKABLE_AREA
inline constexpr unsigned short kDrivableFlag = 1;

}  // namespace platform::nav
