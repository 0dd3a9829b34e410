#pragma once
// CityMeshes: a city's static geometry, each family built the first time a stage asks for it and kept
// with the city, so every scene built from the same City shares it (a reload only creates objects).
// Each family is cut into ground tiles (MeshSink) and drawn with vertex colours, so a tile of one
// family is one draw call (a ground tile one per layer):
//   ground   streets, sidewalks and grass cut into pieces that never overlap, with the centre
//            dashes, edge lines and zebra crossings painted on, and each place's paved lot,
//            driveway and approach, raised pad and bay outline; its collider is one flat sheet;
//   pads     the raised pads, sampled from CitySurface on one whole-metre grid, so overlapping pads
//            share their cells (no triangle twice): drawn with the ground, and the lots' colliders;
//   buildings textured boxes with window rows; props: trees, lamps, benches, bins, parked cars.
// The ground and the props are drawn untextured, so their tiles carry no texture coordinates (nor
// normals where every one points up): a texture on them needs those back.
// The flat ground lies a little under street level (the colliders' height), paint and paving a few
// millimetres over it, so no two surfaces fight for the same depth and each pixel is drawn about once.
// Depends on the layout modules, MeshSink, render Mesh, MeshBuilder, Image and physics MeshCollider.

#include <optional>
#include <vector>

#include "content/city/MeshSink.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"

namespace content::city {

class City;

class CityMeshes {
 public:
  // The meshes of `city`, which owns them and outlives them.
  explicit CityMeshes(const City& city) : city_(city) {}

  // Flat at street level over the whole grid, a few big triangles.
  const platform::render::MeshRef& GroundCollider() const;
  // Streets, sidewalks, grass, paint, the lots and the pads, drawn together. Each tile's mesh has a
  // submesh per layer (MeshSink): the flat ground, the lots (paving, pads and bay outlines on them),
  // the street paint; drawn in that order so a layer always shows over the one under it.
  static constexpr int kGroundLayerBase = 0, kGroundLayerLots = 1, kGroundLayerPaint = 2, kGroundLayers = 3;
  const std::vector<MeshTile>& GroundTiles() const;
  // The raised pads with their ramps, drawn as part of the ground tiles; and the same triangles in a
  // few big pieces, the lots' colliders. The pads' own tiles are let go once both are made (made
  // again if asked for after that).
  const std::vector<MeshTile>& PadTiles() const;
  const std::vector<MeshTile>& PadColliders() const;
  // The triangles and trees of the GroundCollider() and of each of PadColliders() in order, for
  // their MeshColliders (so a load builds no tree; null for a mesh no collider can be made of).
  const platform::physics::MeshCollider::PreparedRef& GroundColliderShape() const;
  const std::vector<platform::physics::MeshCollider::PreparedRef>& PadColliderShapes() const;
  const std::vector<MeshTile>& BuildingTiles() const;
  const std::vector<MeshTile>& PropTiles() const;
  // The barrier round the city (red and white blocks) and the grass bank behind it.
  const std::vector<MeshTile>& EdgeTiles() const;
  static constexpr float kEdgeBarrierHeight = 1.0f;
  static constexpr float kEdgeBarrierThickness = 0.6f;
  static constexpr float kEdgeBlockLength = 4.0f;
  static constexpr float kEdgeBankDepth = 40.0f;   // from the barrier to the bank's crest
  static constexpr float kEdgeBankHeight = 14.0f;  // the crest above street level
  static constexpr float kEdgeBankTop = 160.0f;    // the level top behind the crest
  // Facade texture of the buildings: one window bay per repeat, kWindowBayWidth wide and a floor high.
  const platform::render::ImageRef& WindowTexture() const;
  // A tree from afar, white to be tinted: the sprite that stands for a tree beyond the props' reach.
  const platform::render::ImageRef& TreeSprite() const;

  static constexpr float kWindowBayWidth = 4.0f;

  // Each place's paving, as the ground draws it (and the navigation mesh takes it): the driveway and
  // the approach this wide each side of their line, discs of turning room at the target and at the
  // approach point, and the lot round the pad, reaching a little beyond its ramps.
  static constexpr float kDrivewayHalfWidth = 3.5f;
  static constexpr float kTargetRoom = 6.0f;
  static constexpr float kApproachRoom = 7.0f;
  // How far the lot reaches round a pad's top whose ramps reach `padReach`.
  static float LotRound(float padReach) { return padReach + 1.5f > 2.5f ? padReach + 1.5f : 2.5f; }

 private:
  void ReleasePadTilesOnceUsed() const;

  const City& city_;
  // Made on first use.
  mutable platform::render::MeshRef groundCollider_;
  mutable std::optional<std::vector<MeshTile>> groundTiles_, padTiles_, padColliders_, buildingTiles_, propTiles_,
      edgeTiles_;
  mutable platform::render::ImageRef windowTexture_, treeSprite_;
  mutable std::optional<platform::physics::MeshCollider::PreparedRef> groundColliderShape_;
  mutable std::optional<std::vector<platform::physics::MeshCollider::PreparedRef>> padColliderShapes_;
};

}  // namespace content::city
