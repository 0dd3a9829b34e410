/*
 * Collects static geometry by ground tile and turns each tile's share into a mesh. Callers pick a
 * layer, then either write triangles into the mesh that Direct returns, using static writers such
 * as Quad and FlatFan, or queue a placed template through AddPart. Both routes share the tile map
 * and the current layer. Finish joins the pieces and empties the map, so it comes after all
 * writing.
 */
#include "content/city/MeshSink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

namespace content::city {

namespace {
constexpr glm::vec2 kTileOrigin{-1200.0f, -600.0f};
}  // namespace

using platform::render::Mesh;
using platform::render::MeshBuilder;
using platform::render::MeshPart;
using platform::render::MeshRef;

// Floor, not truncation, keeps tiles equal in size on both sides of the origin: with 200 m tiles x
// = -1300 gives -0.5 and key -1, where truncation would fold it into tile 0. The point (0, 0)
// falls in tile (6, 3).
glm::ivec2 MeshSink::TileOf(glm::vec2 xz) const { return glm::ivec2(glm::floor((xz - kTileOrigin) / tileSize_)); }

glm::vec2 MeshSink::TileCentre(glm::ivec2 key) const { return kTileOrigin + (glm::vec2(key) + 0.5f) * tileSize_; }

// Negative layers become 0, which keeps the casts to an unsigned index in Direct valid.
void MeshSink::SetLayer(int layer) { layer_ = std::max(0, layer); }

// The reference lasts until Finish, or until a higher layer is first asked for in the same tile,
// since the resize may move the meshes. Fetch it again after SetLayer.
Mesh& MeshSink::Direct(glm::vec2 anchorXZ) {
  const glm::ivec2 key = TileOf(anchorXZ);
  Tile& tile = tiles_[{key.x, key.y}];
  if (tile.direct.size() <= static_cast<std::size_t>(layer_)) tile.direct.resize(static_cast<std::size_t>(layer_) + 1);
  return tile.direct[static_cast<std::size_t>(layer_)];
}

// The part's own submesh number is replaced by the current layer; the rest of the part is kept.
void MeshSink::AddPart(glm::vec2 anchorXZ, const MeshPart& part) {
  const glm::ivec2 key = TileOf(anchorXZ);
  MeshPart placed = part;
  placed.submesh = layer_;
  tiles_[{key.x, key.y}].parts.push_back(placed);
}

std::vector<MeshTile> MeshSink::Finish(const char* name) {
  std::vector<MeshTile> out;
  for (auto& [key, tile] : tiles_) {
    std::vector<MeshPart> parts;
    parts.reserve(tile.parts.size() + tile.direct.size());
    // Skipped layers exist as empty meshes and are left out here, while the index still gives the
    // right submesh number.
    for (std::size_t layer = 0; layer < tile.direct.size(); ++layer)
      if (!tile.direct[layer].positions.empty())
        parts.push_back({.mesh = &tile.direct[layer], .submesh = static_cast<int>(layer)});
    parts.insert(parts.end(), tile.parts.begin(), tile.parts.end());
    if (parts.empty()) continue;
    MeshRef mesh;
    if (parts.size() == 1 && parts[0].submesh == 0 && parts[0].mesh == &tile.direct[0]) {
      // Moved, not copied: parts[0] now points at an emptied mesh, so parts must not be read after
      // this.
      mesh = std::make_shared<Mesh>(std::move(tile.direct[0]));
      mesh->RecalculateBounds();
      // Written a triangle at a time; kept with the city, so without the spare room.
      mesh->positions.shrink_to_fit();
      mesh->normals.shrink_to_fit();
      mesh->uvs.shrink_to_fit();
      mesh->colors.shrink_to_fit();
      mesh->indices.shrink_to_fit();
    } else {
      mesh = MeshBuilder::Merge(parts);  // at its exact size, with its bounds
    }
    mesh->name = name;
    out.push_back({{key.first, key.second}, std::move(mesh)});
  }
  // Clearing lets the sink gather again, but the current layer stays as last set.
  tiles_.clear();
  return out;
}

void MeshSink::Quad(Mesh& mesh, const std::array<glm::vec3, 4>& corners, glm::vec3 normal, glm::vec4 colour,
                    const std::array<glm::vec2, 4>& uvs) {
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  for (int i = 0; i < 4; ++i) {
    mesh.positions.push_back(corners[static_cast<std::size_t>(i)]);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uvs[static_cast<std::size_t>(i)]);
    mesh.colors.push_back(colour);
  }
  // Front faces have cross(b - a, c - a) along their outward normal.
  const bool along = glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), normal) >= 0.0f;
  // Swapping corners 1 and 3 reverses both triangles and keeps their shared diagonal 0-2. Corners
  // (0,0,0), (1,0,0), (1,0,1), (0,0,1) with an upward normal give a cross product of -y, so the
  // indices become 0,3,2 and 0,2,1.
  const std::uint32_t b = along ? 1 : 3;
  const std::uint32_t d = along ? 3 : 1;
  mesh.indices.insert(mesh.indices.end(), {base, base + b, base + 2, base, base + 2, base + d});
}

void MeshSink::FlatRect(Mesh& mesh, const GroundRect& rect, float y, glm::vec4 colour) {
  const auto c = rect.Corners();
  Quad(mesh,
       {glm::vec3(c[0].x, y, c[0].y), glm::vec3(c[1].x, y, c[1].y), glm::vec3(c[2].x, y, c[2].y),
        glm::vec3(c[3].x, y, c[3].y)},
       {0.0f, 1.0f, 0.0f}, colour);
}

// The rim stops one step short of the full turn, because FlatFan joins the last point to the
// first; 16 segments are 22.5 degrees apart.
void MeshSink::FlatDisc(Mesh& mesh, glm::vec2 centre, float radius, float y, glm::vec4 colour, int segments) {
  std::vector<glm::vec2> rim;
  for (int i = 0; i < segments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    rim.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  FlatFan(mesh, centre, rim, y, colour);
}

// Each corner sweeps a quarter turn with both ends included, so 6 segments make 7 points a corner
// and 28 in all. The straight sides come from joining one arc's end to the next arc's start.
// cornerSegments must be at least 1, as it divides the angle.
void MeshSink::FlatRoundedRect(Mesh& mesh, const GroundRect& rect, float radius, float y, glm::vec4 colour,
                               int cornerSegments) {
  std::vector<glm::vec2> rim;
  const glm::vec2 corners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= cornerSegments; ++i) {
      const float a = 1.5707963f * (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(cornerSegments));
      rim.push_back(rect.World(corners[c] * rect.half + radius * glm::vec2(std::cos(a), std::sin(a))));
    }
  FlatFan(mesh, rect.centre, rim, y, colour);
}

void MeshSink::FlatFan(Mesh& mesh, glm::vec2 centre, const std::vector<glm::vec2>& rim, float y, glm::vec4 colour) {
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  auto vertex = [&](glm::vec2 p) {
    mesh.positions.push_back({p.x, y, p.y});
    mesh.normals.push_back({0.0f, 1.0f, 0.0f});
    mesh.uvs.push_back({0.0f, 0.0f});
    mesh.colors.push_back(colour);
  };
  vertex(centre);
  for (const glm::vec2 p : rim) vertex(p);
  const auto n = static_cast<std::uint32_t>(rim.size());
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t p = base + 1 + i;
    // The modulo closes the fan: with 16 rim points the last triangle returns to base + 1. An
    // empty rim leaves just the centre vertex and no triangles.
    const std::uint32_t q = base + 1 + (i + 1) % n;
    // Front faces have cross(b - a, c - a) pointing up.
    const glm::vec3 c3(centre.x, y, centre.y);
    const bool up = glm::cross(mesh.positions[p] - c3, mesh.positions[q] - c3).y >= 0.0f;
    mesh.indices.insert(mesh.indices.end(), {base, up ? p : q, up ? q : p});
  }
}

}  // namespace content::city
