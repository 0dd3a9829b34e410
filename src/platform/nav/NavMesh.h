#pragma once
// NavMesh: a baked navigation mesh and the path queries on it. Baked with Recast from a
// NavBakeInput in square tiles (on several threads), queried with Detour. Saved as bytes in its own
// format (below) and loaded back, refusing anything it did not write with the reason why.
// Queries share one search (a large node pool, so paths across the whole mesh come back complete):
// use a mesh from one thread at a time. Recast and Detour stay out of this header.
// Depends on NavBakeInput and glm.
//
// The format, little-endian:
//   header   8 bytes magic "CURBNAV\n", u32 format version, u32 0, u64 content hash of the input,
//            u64 payload size, u64 checksum of the payload
//   payload  the mesh's origin, tile size and limits, the agent it was made for, then each tile's
//            Detour data (u32 size, the bytes, padded to 4)

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/NavBakeInput.h"

namespace platform::nav {

enum class PathStatus {
  None,      // an end is off the mesh, or there is no mesh
  Partial,   // the destination cannot be reached: the path goes as near as it can
  Complete,  // the path reaches the destination
};

struct NavPath {
  PathStatus status = PathStatus::None;
  // From the start projected onto the mesh to the end projected onto it (the nearest reachable point
  // when Partial): where the straight way turns, both ends included.
  std::vector<glm::vec3> corners;
};

class NavMesh;

// A mesh, or why there is none.
struct NavMeshResult {
  std::shared_ptr<const NavMesh> mesh;
  std::string error;  // empty when `mesh` is set
};

class NavMesh {
 public:
  static constexpr char kMagic[8] = {'C', 'U', 'R', 'B', 'N', 'A', 'V', '\n'};
  static constexpr std::uint32_t kFormatVersion = 1;
  static constexpr std::size_t kHeaderSize = 40;
  // How far around a point (metres, half sizes) the nearest polygon is looked for: generous in
  // height, so points a little under or over the surface still find it, and wide enough to reach
  // from a pavement to the street.
  static constexpr glm::vec3 kSearchExtents{8.0f, 6.0f, 8.0f};

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Bakes the input's mesh. `stop`, when given and set, makes the bake give up between tiles.
  static NavMeshResult Bake(const NavBakeInput& input, const std::atomic<bool>* stop = nullptr);
  // A mesh from bytes Save wrote; anything else (another magic or format version, a checksum that
  // does not match, a short or malformed payload) is refused with the reason.
  static NavMeshResult Load(std::span<const std::uint8_t> bytes);
  static NavMeshResult LoadFile(const std::filesystem::path& file);

  std::vector<std::uint8_t> Save() const;
  // Written to a file beside it, then moved into place, so a reader never sees half a file. Returns
  // the reason when it could not be written.
  std::optional<std::string> SaveFile(const std::filesystem::path& file) const;

  // The content hash of the input it was baked from (kept through Save and Load).
  std::uint64_t contentHash() const { return contentHash_; }
  const NavAgentSettings& agent() const { return agent_; }
  int tileCount() const;
  int polygonCount() const;

  // The path between two points, each first moved onto the nearest polygon within `extents`.
  NavPath FindPath(const glm::vec3& fromWS, const glm::vec3& toWS, const glm::vec3& extents = kSearchExtents) const;
  // The nearest point of the mesh within `extents`, or none.
  std::optional<glm::vec3> Project(const glm::vec3& pointWS, const glm::vec3& extents = kSearchExtents) const;

 private:
  struct Impl;
  NavMesh();
  std::unique_ptr<Impl> impl_;
  std::uint64_t contentHash_ = 0;
  NavAgentSettings agent_;
};

// The header's checksum: a 64-bit hash of the bytes.
std::uint64_t NavChecksum(std::span<const std::uint8_t> bytes, std::uint64_t seed = 0);

}  // namespace platform::nav
