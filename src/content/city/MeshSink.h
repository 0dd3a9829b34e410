#pragma once
// MeshSink: gathers the city's static geometry into square tiles of the ground, one mesh per tile, so
// that frustum and distance culling work per tile and a whole tile draws in one call. Geometry comes
// as triangles written straight into a tile (flat quads, discs, walls) or as placed template meshes,
// merged with MeshBuilder::Merge when the sink is finished. Depends on render Mesh and MeshBuilder.

#include <array>
#include <map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/city/GroundRect.h"
#include "platform/render/MeshBuilder.h"

namespace content::city {

struct MeshTile {
  glm::ivec2 key{0};
  platform::render::MeshRef mesh;
};

class MeshSink {
 public:
  static constexpr float kDefaultTileSize = 200.0f;
  explicit MeshSink(float tileSize = kDefaultTileSize) : tileSize_(tileSize) {}

  float tileSize() const { return tileSize_; }
  glm::ivec2 TileOf(glm::vec2 xz) const;
  glm::vec2 TileCentre(glm::ivec2 key) const;

  // Geometry that lies on other geometry (paint on asphalt) goes in a later layer: each layer is a
  // submesh of its tile's mesh (submesh n is layer n, empty where the tile has none of it), so a
  // renderer can draw every tile's layer 0 before any layer 1 and the upper surface always wins
  // where depth alone cannot tell them apart, also where a piece reaches over into the next tile.
  // What follows goes into `layer` (0 until set).
  void SetLayer(int layer);

  // The mesh of the tile holding `anchorXZ`; every attribute (normal, uv, colour) is kept per vertex.
  platform::render::Mesh& Direct(glm::vec2 anchorXZ);
  // A template placed in the tile holding `anchorXZ`; the template must outlive Finish.
  void AddPart(glm::vec2 anchorXZ, const platform::render::MeshPart& part);
  // One merged mesh per tile that received anything, ordered by tile; a layer's direct triangles
  // come before its templates.
  std::vector<MeshTile> Finish(const char* name);

  // Writers into a mesh. Quad corners go round the quad; the faces are wound to face `normal`.
  static void Quad(platform::render::Mesh& mesh, const std::array<glm::vec3, 4>& corners, glm::vec3 normal,
                   glm::vec4 colour, const std::array<glm::vec2, 4>& uvs = {});
  // A level rectangle at height y, facing up.
  static void FlatRect(platform::render::Mesh& mesh, const GroundRect& rect, float y, glm::vec4 colour);
  static void FlatDisc(platform::render::Mesh& mesh, glm::vec2 centre, float radius, float y, glm::vec4 colour,
                       int segments = 16);
  // `rect` grown by `radius` all round, its corners rounded.
  static void FlatRoundedRect(platform::render::Mesh& mesh, const GroundRect& rect, float radius, float y,
                              glm::vec4 colour, int cornerSegments = 6);
  // A level fan from `centre` round the convex `rim`, facing up.
  static void FlatFan(platform::render::Mesh& mesh, glm::vec2 centre, const std::vector<glm::vec2>& rim, float y,
                      glm::vec4 colour);

 private:
  struct Tile {
    std::vector<platform::render::Mesh> direct;     // by layer
    std::vector<platform::render::MeshPart> parts;  // MeshPart::submesh holds the layer
  };
  float tileSize_;
  int layer_ = 0;
  std::map<std::pair<int, int>, Tile> tiles_;
};

}  // namespace content::city
