#pragma once
// CityMeshes: the city's static geometry, built once from fixed data and shared by every scene that
// shows the city (a reload only creates objects). Each family is cut into ground tiles (MeshSink) and
// drawn with vertex colours, so a tile of one family is one draw call:
//   ground   streets, sidewalks and grass cut into pieces that never overlap, with the centre
//            dashes, edge lines and zebra crossings painted on, and each place's paved lot,
//            driveway and approach, raised pad and bay outline; its collider is one flat sheet;
//   pads     the raised pads, sampled from CitySurface on one whole-metre grid, so overlapping pads
//            share their cells (no triangle twice): drawn with the ground, and the lots' colliders;
//   buildings textured boxes with window rows; props: trees, lamps, benches, bins, parked cars.
// The flat ground lies a little under street level (the colliders' height), paint and paving a few
// millimetres over it, so no two surfaces fight for the same depth and each pixel is drawn about once.
// Depends on the layout modules, MeshSink, render Mesh, MeshBuilder, Image.

#include <vector>

#include "content/city/MeshSink.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"

namespace content::city {

class CityMeshes {
 public:
  // Flat at street level over the whole grid, a few big triangles.
  static const platform::render::MeshRef& GroundCollider();
  // Streets, sidewalks, grass, paint, the lots and the pads, drawn together.
  static const std::vector<MeshTile>& GroundTiles();
  // The raised pads with their ramps, drawn as part of the ground tiles; and the same triangles in a
  // few big pieces, the lots' colliders.
  static const std::vector<MeshTile>& PadTiles();
  static const std::vector<MeshTile>& PadColliders();
  static const std::vector<MeshTile>& BuildingTiles();
  static const std::vector<MeshTile>& PropTiles();
  // Facade texture of the buildings: one window bay per repeat, kWindowBayWidth wide and a floor high.
  static const platform::render::ImageRef& WindowTexture();

  static constexpr float kWindowBayWidth = 4.0f;
};

}  // namespace content::city
