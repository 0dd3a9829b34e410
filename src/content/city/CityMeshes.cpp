#include "content/city/CityMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityPlan.h"
#include "content/city/CitySurface.h"
#include "content/city/StreetGrid.h"
#include "platform/render/MeshBuilder.h"

namespace content::city {

namespace {

using platform::render::Image;
using platform::render::ImageRef;
using platform::render::Mesh;
using platform::render::MeshBuilder;
using platform::render::MeshPart;
using platform::render::MeshRef;

// The ground is cut into pieces that never overlap (streets, sidewalks, grass), all at one height a
// little under street level (the colliders' height), so every pixel of it is drawn once; paint and
// paving lie on it, a few millimetres up.
constexpr float kBaseY = kStreetY - 0.02f;
constexpr float kPavingY = kStreetY - 0.014f;
constexpr float kPaintY = kStreetY - 0.008f;
constexpr float kTopRise = 0.004f;     // the exact pad top over the sampled one
constexpr float kOutlineRise = 0.01f;  // bay outlines above their pad top

constexpr glm::vec4 kGrass{0.40f, 0.52f, 0.32f, 1.0f};
constexpr glm::vec4 kAsphalt{0.24f, 0.25f, 0.27f, 1.0f};
constexpr glm::vec4 kSidewalk{0.55f, 0.54f, 0.52f, 1.0f};
constexpr glm::vec4 kKerb{0.68f, 0.67f, 0.64f, 1.0f};
constexpr glm::vec4 kPaint{0.93f, 0.93f, 0.89f, 1.0f};
// Lots, driveways and approaches: one paving, which the low ends of the ramps blend into.
constexpr glm::vec4 kPaving{0.47f, 0.47f, 0.47f, 1.0f};
constexpr glm::vec4 kPadTop{0.68f, 0.67f, 0.63f, 1.0f};
constexpr glm::vec4 kRamp{0.40f, 0.40f, 0.42f, 1.0f};
constexpr glm::vec4 kBayLine{0.97f, 0.97f, 0.97f, 1.0f};

constexpr float kKerbWidth = 0.3f;
constexpr float kDrivewayHalfWidth = CityMeshes::kDrivewayHalfWidth;
// From a centreline to the back of the sidewalk.
constexpr float kStreetBand = StreetGrid::kHalfWidth + 4.0f;
// The grass reaches this far beyond the outermost streets, into the fog.
constexpr float kOuterGrass = 700.0f;
// The pads' colliders come in bigger pieces than their drawn tiles: only ray casts and wheels see them.
constexpr float kPadColliderTileSize = 600.0f;

// The part of a strip along `dir` from `a`: `along` metres from..to, `side` metres from..to towards
// the right of `dir`.
GroundRect Strip(glm::vec2 a, glm::vec2 dir, glm::vec2 along, glm::vec2 side) {
  const glm::vec2 right(dir.y, -dir.x);
  return {a + dir * ((along.x + along.y) * 0.5f) + right * ((side.x + side.y) * 0.5f),
          right,
          dir,
          {std::abs(side.y - side.x) * 0.5f, std::abs(along.y - along.x) * 0.5f}};
}

// A level strip cut into pieces of at most `piece` metres, each in its own tile.
void FlatStrip(MeshSink& sink, glm::vec2 a, glm::vec2 dir, glm::vec2 along, glm::vec2 side, float y, glm::vec4 colour,
               float piece = 100.0f) {
  for (float from = along.x; from < along.y - 1e-3f; from += piece) {
    const GroundRect r = Strip(a, dir, {from, std::min(along.y, from + piece)}, side);
    MeshSink::FlatRect(sink.Direct(r.centre), r, y, colour);
  }
}

// An axis-aligned level area cut into tile-sized pieces.
void FlatArea(MeshSink& sink, glm::vec2 lo, glm::vec2 hi, float y, glm::vec4 colour) {
  const float piece = sink.tileSize();
  for (float z = lo.y; z < hi.y - 1e-3f; z += piece)
    for (float x = lo.x; x < hi.x - 1e-3f; x += piece) {
      const GroundRect r = GroundRect::AxisAligned({x, z}, glm::min(glm::vec2(x, z) + piece, hi));
      MeshSink::FlatRect(sink.Direct(r.centre), r, y, colour);
    }
}

Mesh FlatGrid(glm::vec2 lo, glm::vec2 hi, int cells, float y) {
  Mesh mesh;
  const glm::vec2 step = (hi - lo) / static_cast<float>(cells);
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      const glm::vec2 p = lo + step * glm::vec2(i, j);
      MeshSink::Quad(mesh,
                     {glm::vec3(p.x, y, p.y), glm::vec3(p.x + step.x, y, p.y), glm::vec3(p.x + step.x, y, p.y + step.y),
                      glm::vec3(p.x, y, p.y + step.y)},
                     {0.0f, 1.0f, 0.0f}, glm::vec4(1.0f));
    }
  mesh.RecalculateBounds();
  return mesh;
}

// ---- Ground and streets ----------------------------------------------------------------------------

// How far from a node the paint stays off a street: the crossing street's carriageway, and at a
// junction its zebras too.
float PaintClearance(const StreetGrid& grid, int node, bool crossed) {
  if (grid.Degree(node) >= 3) return 13.0f;
  return crossed ? StreetGrid::kHalfWidth : 0.0f;
}

// The ground as pieces: round every crossing a square of asphalt with sidewalk corners (and sidewalk
// where no street leaves it), along every kept stretch its carriageway and sidewalks, grass along a
// left-out stretch, in every block and round the whole grid.
void AddGround(MeshSink& sink, const StreetGrid& grid) {
  const auto& xs = grid.linesX();
  const auto& zs = grid.linesZ();
  const int nx = static_cast<int>(xs.size());
  const int nz = static_cast<int>(zs.size());
  const float hw = StreetGrid::kHalfWidth;
  const float band = kStreetBand;
  auto area = [&](glm::vec2 lo, glm::vec2 hi, glm::vec4 colour) { FlatArea(sink, lo, hi, kBaseY, colour); };
  const glm::ivec2 arms[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < nz; ++j) {
      const int node = grid.NodeIndex(i, j);
      const glm::vec2 c = grid.NodeAt(node);
      if (grid.Degree(node) == 0) {
        area(c - band, c + band, kGrass);
        continue;
      }
      area(c - hw, c + hw, kAsphalt);
      for (const glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
        const glm::vec2 a = c + corner * hw;
        const glm::vec2 b = c + corner * band;
        area(glm::min(a, b), glm::max(a, b), kSidewalk);
      }
      for (const glm::ivec2 arm : arms) {
        const int ni = i + arm.x;
        const int nj = j + arm.y;
        const bool kept =
            ni >= 0 && ni < nx && nj >= 0 && nj < nz && grid.SegmentBetween(node, grid.NodeIndex(ni, nj)) >= 0;
        if (kept) continue;
        // No street this way: the sidewalk runs across, its kerb along the crossing's edge.
        const glm::vec2 out(arm);
        const glm::vec2 across(out.y, out.x);
        for (const auto& [from, to, colour] :
             {std::tuple{hw, hw + kKerbWidth, kKerb}, std::tuple{hw + kKerbWidth, band, kSidewalk}}) {
          const glm::vec2 a = c + out * from - across * hw;
          const glm::vec2 b = c + out * to + across * hw;
          area(glm::min(a, b), glm::max(a, b), colour);
        }
      }
    }

  for (const StreetGrid::Segment& s : grid.segments()) {
    const glm::vec2 a = grid.NodeAt(s.from);
    const glm::vec2 b = grid.NodeAt(s.to);
    const float length = glm::length(b - a);
    const glm::vec2 dir = (b - a) / length;
    if (!s.kept) {
      FlatStrip(sink, a, dir, {band, length - band}, {-band, band}, kBaseY, kGrass);
      continue;
    }
    FlatStrip(sink, a, dir, {hw, length - hw}, {-hw, hw}, kBaseY, kAsphalt);
    for (float side : {1.0f, -1.0f}) {
      FlatStrip(sink, a, dir, {band, length - band}, side * glm::vec2(hw, hw + kKerbWidth), kBaseY, kKerb);
      FlatStrip(sink, a, dir, {band, length - band}, side * glm::vec2(hw + kKerbWidth, band), kBaseY, kSidewalk);
    }
  }

  for (int i = 0; i + 1 < nx; ++i)
    for (int j = 0; j + 1 < nz; ++j)
      area({xs[static_cast<std::size_t>(i)] + band, zs[static_cast<std::size_t>(j)] + band},
           {xs[static_cast<std::size_t>(i + 1)] - band, zs[static_cast<std::size_t>(j + 1)] - band}, kGrass);
  const glm::vec2 lo(xs.front() - band, zs.front() - band);
  const glm::vec2 hi(xs.back() + band, zs.back() + band);
  // Round the grid: four big pieces, each a tile of its own.
  const GroundRect outer[] = {
      GroundRect::AxisAligned({lo.x - kOuterGrass, lo.y - kOuterGrass}, {lo.x, hi.y + kOuterGrass}),
      GroundRect::AxisAligned({hi.x, lo.y - kOuterGrass}, {hi.x + kOuterGrass, hi.y + kOuterGrass}),
      GroundRect::AxisAligned({lo.x, lo.y - kOuterGrass}, {hi.x, lo.y}),
      GroundRect::AxisAligned({lo.x, hi.y}, {hi.x, hi.y + kOuterGrass})};
  for (const GroundRect& r : outer) MeshSink::FlatRect(sink.Direct(r.centre), r, kBaseY, kGrass);
}

void AddMarkings(MeshSink& sink, const StreetGrid& grid) {
  const int nz = static_cast<int>(grid.linesZ().size());
  const int nx = static_cast<int>(grid.linesX().size());
  const float hw = StreetGrid::kHalfWidth;
  for (const StreetGrid::Segment& s : grid.segments()) {
    if (!s.kept) continue;
    const glm::vec2 a = grid.NodeAt(s.from);
    const glm::vec2 b = grid.NodeAt(s.to);
    const float length = glm::length(b - a);
    const glm::vec2 dir = (b - a) / length;

    // Whether the street crossing at `node` has an arm on the given side of this one.
    const bool alongZ = std::abs(dir.y) > 0.5f;
    auto crossedOn = [&](int node, float side) {
      const int i = node / nz;
      const int j = node % nz;
      // Right of +z is +x; right of +x is -z.
      const int di = alongZ ? static_cast<int>(side) : 0;
      const int dj = alongZ ? 0 : -static_cast<int>(side);
      if (i + di < 0 || i + di >= nx || j + dj < 0 || j + dj >= nz) return false;
      return grid.SegmentBetween(node, grid.NodeIndex(i + di, j + dj)) >= 0;
    };
    const bool crossedA = crossedOn(s.from, 1.0f) || crossedOn(s.from, -1.0f);
    const bool crossedB = crossedOn(s.to, 1.0f) || crossedOn(s.to, -1.0f);

    // Centre dashes: 3 m of paint every 9 m.
    const float dashFrom = PaintClearance(grid, s.from, crossedA) + 2.0f;
    const float dashTo = length - PaintClearance(grid, s.to, crossedB) - 2.0f;
    for (float t = dashFrom; t + 3.0f <= dashTo; t += 9.0f) {
      const GroundRect r = Strip(a, dir, {t, t + 3.0f}, {-0.075f, 0.075f});
      MeshSink::FlatRect(sink.Direct(r.centre), r, kPaintY, kPaint);
    }
    // Edge lines, broken where a street joins on that side.
    for (float side : {1.0f, -1.0f}) {
      const float from = crossedOn(s.from, side) ? hw : 0.0f;
      const float to = length - (crossedOn(s.to, side) ? hw : 0.0f);
      FlatStrip(sink, a, dir, {from, to}, side * glm::vec2(hw - 0.75f, hw - 0.6f), kPaintY, kPaint);
    }
  }

  // Zebra crossings on every arm of a junction, just beyond the crossing street.
  for (int node = 0; node < nx * nz; ++node) {
    if (grid.Degree(node) < 3) continue;
    const glm::vec2 centre = grid.NodeAt(node);
    const int i = node / nz;
    const int j = node % nz;
    const glm::ivec2 arms[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const glm::ivec2 arm : arms) {
      if (i + arm.x < 0 || i + arm.x >= nx || j + arm.y < 0 || j + arm.y >= nz) continue;
      if (grid.SegmentBetween(node, grid.NodeIndex(i + arm.x, j + arm.y)) < 0) continue;
      const glm::vec2 out(arm);
      for (float lateral = -5.4f; lateral <= 5.41f; lateral += 1.2f) {
        const GroundRect r = Strip(centre, out, {hw + 2.5f, hw + 5.5f}, {lateral - 0.3f, lateral + 0.3f});
        MeshSink::FlatRect(sink.Direct(r.centre), r, kPaintY, kPaint);
      }
    }
  }
}

// ---- Lots and pads ---------------------------------------------------------------------------------

std::int64_t Key(int x, int z) {
  return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(z));
}

// The raised pads, sampled on whole metres, one mesh per tile.
std::vector<MeshTile> PadMeshes(const CitySurface& surface, const MeshSink& tiling) {
  std::vector<std::int64_t> cells;
  for (const CitySurface::Pad& pad : surface.pads()) {
    if (pad.repeat) continue;
    const auto extent = pad.top.Extent(pad.reach + 1.0f);
    for (int z = static_cast<int>(std::floor(extent[0].y)); z < static_cast<int>(std::ceil(extent[1].y)); ++z)
      for (int x = static_cast<int>(std::floor(extent[0].x)); x < static_cast<int>(std::ceil(extent[1].x)); ++x)
        cells.push_back(Key(x, z));
  }
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());

  std::unordered_map<std::int64_t, float> heights;
  heights.reserve(cells.size() * 2);
  auto height = [&](int x, int z) {
    const auto [it, fresh] = heights.try_emplace(Key(x, z), 0.0f);
    if (fresh) it->second = surface.HeightAt({static_cast<float>(x), static_cast<float>(z)});
    return it->second;
  };

  struct TileMesh {
    Mesh mesh;
    std::unordered_map<std::int64_t, std::uint32_t> vertices;
  };
  std::map<std::pair<int, int>, TileMesh> tiles;
  for (const std::int64_t cell : cells) {
    const int x = static_cast<int>(cell >> 32);
    const int z = static_cast<int>(static_cast<std::int32_t>(cell & 0xffffffff));
    const float h[4] = {height(x, z), height(x + 1, z), height(x, z + 1), height(x + 1, z + 1)};
    if (*std::max_element(h, h + 4) <= kStreetY + 1e-4f) continue;  // at street level: the ground carries it
    const glm::ivec2 tileKey = tiling.TileOf({x + 0.5f, z + 0.5f});
    TileMesh& tile = tiles[{tileKey.x, tileKey.y}];
    auto vertex = [&](int vx, int vz, float vy) {
      const auto [it, fresh] = tile.vertices.try_emplace(Key(vx, vz), 0u);
      if (fresh) {
        it->second = static_cast<std::uint32_t>(tile.mesh.positions.size());
        const glm::vec2 p(static_cast<float>(vx), static_cast<float>(vz));
        tile.mesh.positions.push_back({p.x, vy, p.y});
        tile.mesh.uvs.push_back(p * 0.25f);
        // Ramps darken as they rise out of the lot's paving.
        tile.mesh.colors.push_back(
            surface.OnPadTop(p) ? kPadTop : glm::mix(kPaving, kRamp, std::clamp((vy - kStreetY) / 0.25f, 0.0f, 1.0f)));
      }
      return it->second;
    };
    const std::uint32_t v00 = vertex(x, z, h[0]);
    const std::uint32_t v10 = vertex(x + 1, z, h[1]);
    const std::uint32_t v01 = vertex(x, z + 1, h[2]);
    const std::uint32_t v11 = vertex(x + 1, z + 1, h[3]);
    tile.mesh.indices.insert(tile.mesh.indices.end(), {v00, v01, v10, v10, v01, v11});
  }
  std::vector<MeshTile> out;
  for (auto& [key, tile] : tiles) {
    auto mesh = std::make_shared<Mesh>(std::move(tile.mesh));
    mesh->name = "CityPads";
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    out.push_back({{key.first, key.second}, std::move(mesh)});
  }
  return out;
}

void AddLotPaving(MeshSink& sink, const City& city) {
  const CitySurface& surface = city.surface();
  for (int n = 1; n <= static_cast<int>(surface.pads().size()); ++n) {
    const CitySurface::Pad& pad = surface.pads()[static_cast<std::size_t>(n - 1)];
    if (pad.repeat) continue;
    const Access& a = city.AccessTo(n);
    const glm::vec2 road(a.roadPointWS.x, a.roadPointWS.z);
    const glm::vec2 target(a.targetWS.x, a.targetWS.z);
    const glm::vec2 approach(a.approachWS.x, a.approachWS.z);
    // The driveway starts at the street's edge; the street draws the rest.
    const float driveway = glm::length(target - road);
    if (driveway > StreetGrid::kHalfWidth) {
      const glm::vec2 dir = (target - road) / driveway;
      FlatStrip(sink, road, dir, {StreetGrid::kHalfWidth, driveway}, {-kDrivewayHalfWidth, kDrivewayHalfWidth},
                kPavingY, kPaving, 50.0f);
    }
    const float approachLength = glm::length(approach - target);
    if (approachLength > 0.1f) {
      const glm::vec2 dir = (approach - target) / approachLength;
      FlatStrip(sink, target, dir, {0.0f, approachLength}, {-kDrivewayHalfWidth, kDrivewayHalfWidth}, kPavingY, kPaving,
                50.0f);
    }
    MeshSink::FlatDisc(sink.Direct(target), target, CityMeshes::kTargetRoom, kPavingY, kPaving);
    MeshSink::FlatDisc(sink.Direct(approach), approach, CityMeshes::kApproachRoom, kPavingY, kPaving);
    // The lot reaches a little beyond the ramps, where they have come down to it.
    MeshSink::FlatRoundedRect(sink.Direct(pad.top.centre), pad.top, CityMeshes::LotRound(pad.reach), kPavingY, kPaving);
    // The top's true edge: the sampled pad only comes near it within a cell.
    MeshSink::FlatRect(sink.Direct(pad.top.centre), pad.top, pad.y + kTopRise, kPadTop);

    // The bay's outline on its pad top.
    Mesh& mesh = sink.Direct(pad.top.centre);
    const glm::vec2 half(kBayWidth * 0.5f, kBayLength * 0.5f);
    constexpr float kLine = 0.06f;  // half a line's width
    for (float s : {-1.0f, 1.0f}) {
      MeshSink::FlatRect(mesh,
                         {pad.top.World({s * half.x, 0.0f}), pad.top.axisU, pad.top.axisV, {kLine, half.y + kLine}},
                         pad.y + kOutlineRise, kBayLine);
      MeshSink::FlatRect(mesh,
                         {pad.top.World({0.0f, s * half.y}), pad.top.axisU, pad.top.axisV, {half.x + kLine, kLine}},
                         pad.y + kOutlineRise, kBayLine);
    }
  }
}

// ---- Buildings -------------------------------------------------------------------------------------

// A box of walls with window rows (uv: one repeat per bay and floor, counted from `floorY`) and a
// plain roof.
void AddBlock(Mesh& mesh, glm::vec2 lo, glm::vec2 hi, float y0, float y1, float floorY, glm::vec3 colour,
              bool windows) {
  const glm::vec4 wall(colour, 1.0f);
  const glm::vec4 roof(colour * 0.55f, 1.0f);
  const float v0 = (y0 - floorY) / CityPlan::kFloorHeight;
  const float v1 = (y1 - floorY) / CityPlan::kFloorHeight;
  // Walls as (start, end, outward normal) running round the box.
  const struct {
    glm::vec2 a, b, normal;
  } walls[] = {{{lo.x, lo.y}, {hi.x, lo.y}, {0, -1}},
               {{hi.x, lo.y}, {hi.x, hi.y}, {1, 0}},
               {{hi.x, hi.y}, {lo.x, hi.y}, {0, 1}},
               {{lo.x, hi.y}, {lo.x, lo.y}, {-1, 0}}};
  constexpr glm::vec2 kPlain{0.03f, 0.03f};  // a texel of bare wall
  for (const auto& w : walls) {
    const float bays =
        windows ? std::max(1.0f, std::round(glm::length(w.b - w.a) / CityMeshes::kWindowBayWidth)) : 0.0f;
    const std::array<glm::vec2, 4> uv =
        windows ? std::array<glm::vec2, 4>{glm::vec2(0, v0), glm::vec2(bays, v0), glm::vec2(bays, v1), glm::vec2(0, v1)}
                : std::array<glm::vec2, 4>{kPlain, kPlain, kPlain, kPlain};
    MeshSink::Quad(mesh,
                   {glm::vec3(w.a.x, y0, w.a.y), glm::vec3(w.b.x, y0, w.b.y), glm::vec3(w.b.x, y1, w.b.y),
                    glm::vec3(w.a.x, y1, w.a.y)},
                   {w.normal.x, 0.0f, w.normal.y}, wall, uv);
  }
  MeshSink::Quad(
      mesh,
      {glm::vec3(lo.x, y1, lo.y), glm::vec3(hi.x, y1, lo.y), glm::vec3(hi.x, y1, hi.y), glm::vec3(lo.x, y1, hi.y)},
      {0.0f, 1.0f, 0.0f}, roof, {kPlain, kPlain, kPlain, kPlain});
}

void AddBuilding(MeshSink& sink, const CityPlan::Building& b) {
  Mesh& mesh = sink.Direct(b.footprint.centre);
  const auto extent = b.footprint.Extent();
  if (b.tiers <= 1) {
    AddBlock(mesh, extent[0], extent[1], CityPlan::kStandY, kStreetY + b.height, kStreetY, b.colour, true);
    return;
  }
  // A landmark tower: tiers stepping back, then a mast.
  constexpr float kShrink[] = {1.0f, 0.78f, 0.56f};
  constexpr float kShare[] = {0.5f, 0.3f, 0.2f};
  float y = CityPlan::kStandY;
  const glm::vec2 centre = b.footprint.centre;
  const glm::vec2 half = b.footprint.half;
  for (int t = 0; t < std::min(b.tiers, 3); ++t) {
    const float top = y + b.height * kShare[t];
    AddBlock(mesh, centre - half * kShrink[t], centre + half * kShrink[t], y, top, kStreetY, b.colour, true);
    y = top;
  }
  AddBlock(mesh, centre - glm::vec2(0.4f), centre + glm::vec2(0.4f), y, y + 0.15f * b.height, y, glm::vec3(0.7f),
           false);
}

// A tree seen from afar, for a sprite tinted by the tree's colour: a round crown lit from the upper
// left over a short trunk; clear around them.
ImageRef MakeTreeSprite() {
  auto image = std::make_shared<Image>();
  constexpr int kSize = 64;
  image->width = kSize;
  image->height = kSize;
  image->mipmaps = true;
  image->rgba.assign(static_cast<std::size_t>(kSize * kSize * 4), 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // u across, v up the tree (row 0 is the top of the picture as a sprite shows it).
      const float u = (static_cast<float>(x) + 0.5f) / kSize, v = 1.0f - (static_cast<float>(y) + 0.5f) / kSize;
      const glm::vec2 fromCrown(u - 0.5f, (v - 0.62f) / 1.15f);
      const float r = glm::length(fromCrown) / 0.34f;
      glm::vec4 c(0.0f);
      if (r < 1.0f) {
        const float light = 0.72f + 0.28f * glm::clamp(0.5f - fromCrown.x * 1.5f + fromCrown.y * 1.5f, 0.0f, 1.0f);
        c = glm::vec4(glm::vec3(light), 1.0f);
      } else if (std::abs(u - 0.5f) < 0.05f && v < 0.3f) {
        c = glm::vec4(0.55f, 0.42f, 0.30f, 1.0f);  // the trunk, darkened again by the tint
      }
      std::uint8_t* px = &image->rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
      for (int k = 0; k < 4; ++k) px[k] = static_cast<std::uint8_t>(std::lround(glm::clamp(c[k], 0.0f, 1.0f) * 255.0f));
    }
  return image;
}

ImageRef MakeWindowTexture() {
  auto image = std::make_shared<Image>();
  constexpr int kSize = 64;
  image->width = kSize;
  image->height = kSize;
  image->mipmaps = true;  // repeats across the walls
  image->rgba.resize(static_cast<std::size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Row y is v = y / 64 up the floor (the first row uploaded is v = 0): a window with a sill under
      // it, its glass catching more sky towards the top.
      const bool window = x >= 12 && x < 52 && y >= 14 && y < 50;
      const bool mullion = window && (x == 31 || x == 32);
      const float sky = window ? static_cast<float>(y - 14) / 36.0f : 0.0f;
      glm::vec3 c =
          window && !mullion ? glm::vec3(0.20f, 0.26f, 0.34f) + sky * glm::vec3(0.22f, 0.26f, 0.30f) : glm::vec3(0.94f);
      if (x >= 10 && x < 54 && y >= 10 && y < 14) c = glm::vec3(0.78f);
      const auto i = static_cast<std::size_t>((y * kSize + x) * 4);
      image->rgba[i] = static_cast<std::uint8_t>(c.r * 255.0f);
      image->rgba[i + 1] = static_cast<std::uint8_t>(c.g * 255.0f);
      image->rgba[i + 2] = static_cast<std::uint8_t>(c.b * 255.0f);
      image->rgba[i + 3] = 255;
    }
  return image;
}

// Tiles drawn with an untextured material (the ground's and the props'): their texture coordinates
// pick nothing, and a tile whose normals all point up says so with none (the drawing default). The
// city keeps its tiles for as long as it lives, so this is memory it need not hold.
std::vector<MeshTile> WithoutUnusedAttributes(std::vector<MeshTile> tiles) {
  for (MeshTile& tile : tiles) {
    Mesh& mesh = *tile.mesh;
    std::vector<glm::vec2>().swap(mesh.uvs);
    if (std::all_of(mesh.normals.begin(), mesh.normals.end(), [](glm::vec3 n) { return n == glm::vec3(0, 1, 0); }))
      std::vector<glm::vec3>().swap(mesh.normals);
  }
  return tiles;
}

// ---- The edge --------------------------------------------------------------------------------------

// The barrier round the city in red and white blocks, and behind it a grass bank that rises out of
// sight of the streets, so the city ends where it reads as ending.
std::vector<MeshTile> EdgeMeshes(const Edge& edge) {
  constexpr glm::vec4 kRed{0.78f, 0.16f, 0.12f, 1.0f};
  constexpr glm::vec4 kWhite{0.92f, 0.92f, 0.90f, 1.0f};
  constexpr glm::vec4 kBank{0.33f, 0.45f, 0.27f, 1.0f};
  constexpr glm::vec4 kBankTop{0.36f, 0.49f, 0.30f, 1.0f};
  const float bottom = kBaseY, top = kStreetY + CityMeshes::kEdgeBarrierHeight, t = CityMeshes::kEdgeBarrierThickness;
  constexpr float kEdgeBlockLength = CityMeshes::kEdgeBlockLength, kEdgeBankDepth = CityMeshes::kEdgeBankDepth,
                  kEdgeBankHeight = CityMeshes::kEdgeBankHeight, kEdgeBankTop = CityMeshes::kEdgeBankTop;
  MeshSink sink;
  // Each side runs from corner to corner along `dir`, `out` pointing away from the city.
  struct Side {
    glm::vec2 from, to, out;
  };
  const Side sides[] = {{{edge.lo.x, edge.lo.y}, {edge.hi.x, edge.lo.y}, {0, -1}},
                        {{edge.hi.x, edge.lo.y}, {edge.hi.x, edge.hi.y}, {1, 0}},
                        {{edge.hi.x, edge.hi.y}, {edge.lo.x, edge.hi.y}, {0, 1}},
                        {{edge.lo.x, edge.hi.y}, {edge.lo.x, edge.lo.y}, {-1, 0}}};
  auto at = [](glm::vec2 xz, float y) { return glm::vec3(xz.x, y, xz.y); };
  for (const Side& side : sides) {
    const float length = glm::length(side.to - side.from);
    const glm::vec2 dir = (side.to - side.from) / length;
    const int blocks = std::max(1, static_cast<int>(std::lround(length / kEdgeBlockLength)));
    const float step = length / static_cast<float>(blocks);
    for (int b = 0; b < blocks; ++b) {
      const glm::vec2 a = side.from + dir * (step * static_cast<float>(b));
      const glm::vec2 c = a + dir * step;
      const glm::vec4 colour = (b % 2 == 0) ? kRed : kWhite;
      Mesh& mesh = sink.Direct(0.5f * (a + c));
      const glm::vec2 ao = a + side.out * t, co = c + side.out * t;
      MeshSink::Quad(mesh, {at(a, bottom), at(c, bottom), at(c, top), at(a, top)},
                     glm::vec3(-side.out.x, 0, -side.out.y), colour);
      MeshSink::Quad(mesh, {at(a, top), at(c, top), at(co, top), at(ao, top)}, {0, 1, 0}, colour);
    }
    // The bank: from behind the barrier up to its crest, then a level top out to the end of the ground.
    for (float s = 0.0f; s < length; s += MeshSink::kDefaultTileSize) {
      const glm::vec2 a = side.from + dir * s;
      const glm::vec2 c = side.from + dir * std::min(length, s + MeshSink::kDefaultTileSize);
      const glm::vec2 foot = side.out * t, crest = side.out * (t + kEdgeBankDepth),
                      back = side.out * (t + kEdgeBankDepth + kEdgeBankTop);
      // Run a little past the corners so the banks of two sides meet without a gap.
      const glm::vec2 pad = dir * kEdgeBankDepth;
      const glm::vec3 n =
          glm::normalize(glm::vec3(-side.out.x * kEdgeBankHeight, kEdgeBankDepth, -side.out.y * kEdgeBankHeight));
      Mesh& mesh = sink.Direct(0.5f * (a + c));
      const glm::vec2 a0 = s == 0.0f ? a - pad : a, c0 = c == side.to ? c + pad : c;
      MeshSink::Quad(mesh,
                     {at(a0 + foot, bottom), at(c0 + foot, bottom), at(c0 + crest, kStreetY + kEdgeBankHeight),
                      at(a0 + crest, kStreetY + kEdgeBankHeight)},
                     n, kBank);
      MeshSink::Quad(mesh,
                     {at(a0 + crest, kStreetY + kEdgeBankHeight), at(c0 + crest, kStreetY + kEdgeBankHeight),
                      at(c0 + back, kStreetY + kEdgeBankHeight), at(a0 + back, kStreetY + kEdgeBankHeight)},
                     {0, 1, 0}, kBankTop);
    }
  }
  return WithoutUnusedAttributes(sink.Finish("CityEdge"));
}

// ---- Props -----------------------------------------------------------------------------------------

// The templates are merged into the tiles before they go out of scope.
std::vector<MeshTile> PropMeshes(const CityPlan& plan) {
  // Smaller tiles than the rest: the props are culled close by.
  MeshSink sink(100.0f);
  const MeshRef trunk = MeshBuilder::Cylinder(0.22f, 3.0f, 5);
  const MeshRef crown = MeshBuilder::Sphere(2.0f, 6, 4);
  const MeshRef pole = MeshBuilder::Cylinder(0.12f, 7.0f, 6);
  const MeshRef arm = MeshBuilder::Box({0.1f, 0.1f, 1.6f});
  const MeshRef head = MeshBuilder::Box({0.35f, 0.15f, 0.6f});
  const MeshRef seat = MeshBuilder::Box({0.6f, 0.08f, 1.8f});
  const MeshRef back = MeshBuilder::Box({0.08f, 0.45f, 1.8f});
  const MeshRef leg = MeshBuilder::Box({0.6f, 0.45f, 0.08f});
  const MeshRef bin = MeshBuilder::Cylinder(0.28f, 0.95f, 6);
  const MeshRef body = MeshBuilder::Box({1.8f, 0.65f, 4.3f});
  const MeshRef cabin = MeshBuilder::Box({1.6f, 0.55f, 2.3f});
  const MeshRef wheel = MeshBuilder::Wheel(0.33f, 0.24f, 8);
  const glm::vec4 bark(0.40f, 0.28f, 0.17f, 1.0f);
  const glm::vec4 metal(0.30f, 0.31f, 0.33f, 1.0f);
  const glm::vec4 light(1.0f, 0.95f, 0.80f, 1.0f);
  const glm::vec4 glass(0.12f, 0.14f, 0.18f, 1.0f);
  const glm::vec4 tyre(0.06f, 0.06f, 0.07f, 1.0f);

  for (const CityPlan::Prop& prop : plan.props()) {
    const glm::mat4 place = glm::rotate(glm::translate(glm::mat4(1.0f), {prop.at.x, CityPlan::kStandY, prop.at.y}),
                                        glm::radians(prop.heading), {0.0f, 1.0f, 0.0f});
    auto part = [&](const MeshRef& mesh, glm::vec3 offset, glm::vec4 colour, glm::vec3 scale = glm::vec3(1.0f)) {
      sink.AddPart(
          prop.at,
          {.mesh = mesh.get(), .transform = glm::scale(glm::translate(place, offset), scale), .color = colour});
    };
    const glm::vec4 own(prop.colour, 1.0f);
    switch (prop.kind) {
      case CityPlan::PropKind::Tree:
        part(trunk, {0.0f, 1.5f * prop.scale, 0.0f}, bark, glm::vec3(prop.scale));
        part(crown, {0.0f, (3.0f + 1.4f) * prop.scale, 0.0f}, own,
             glm::vec3(prop.scale, prop.scale * 1.15f, prop.scale));
        break;
      case CityPlan::PropKind::Lamp:
        part(pole, {0.0f, 3.5f, 0.0f}, metal);
        part(arm, {0.0f, 6.95f, 0.75f}, metal);
        part(head, {0.0f, 6.85f, 1.4f}, light);
        break;
      case CityPlan::PropKind::Bench:
        part(seat, {0.0f, 0.45f, 0.0f}, own);
        part(back, {0.28f, 0.72f, 0.0f}, own);
        for (float z : {-0.75f, 0.75f}) part(leg, {0.0f, 0.22f, z}, metal);
        break;
      case CityPlan::PropKind::Bin: part(bin, {0.0f, 0.48f, 0.0f}, own); break;
      case CityPlan::PropKind::ParkedCar:
        part(body, {0.0f, 0.62f, 0.0f}, own);
        part(cabin, {0.0f, 1.22f, -0.25f}, glass);
        for (float x : {-0.8f, 0.8f})
          for (float z : {-1.35f, 1.35f}) part(wheel, {x, 0.33f, z}, tyre);
        break;
    }
  }
  return WithoutUnusedAttributes(sink.Finish("CityProps"));
}

}  // namespace

const MeshRef& CityMeshes::GroundCollider() const {
  if (groundCollider_ == nullptr) {
    auto mesh = std::make_shared<Mesh>(FlatGrid({StreetGrid::kMinX - 100.0f, StreetGrid::kMinZ - 100.0f},
                                                {StreetGrid::kMaxX + 100.0f, StreetGrid::kMaxZ + 100.0f}, 4, kStreetY));
    mesh->name = "CityGroundCollider";
    groundCollider_ = std::move(mesh);
  }
  return groundCollider_;
}

const std::vector<MeshTile>& CityMeshes::GroundTiles() const {
  if (!groundTiles_) {
    MeshSink sink;
    sink.SetLayer(kGroundLayerBase);
    AddGround(sink, city_.grid());
    sink.SetLayer(kGroundLayerLots);
    AddLotPaving(sink, city_);
    for (const MeshTile& pad : PadTiles()) sink.AddPart(sink.TileCentre(pad.key), {.mesh = pad.mesh.get()});
    sink.SetLayer(kGroundLayerPaint);
    AddMarkings(sink, city_.grid());
    groundTiles_ = WithoutUnusedAttributes(sink.Finish("CityGround"));
    ReleasePadTilesOnceUsed();
  }
  return *groundTiles_;
}

const std::vector<MeshTile>& CityMeshes::PadTiles() const {
  if (!padTiles_) padTiles_ = PadMeshes(city_.surface(), MeshSink());
  return *padTiles_;
}

const std::vector<MeshTile>& CityMeshes::PadColliders() const {
  if (!padColliders_) {
    MeshSink sink(kPadColliderTileSize);
    const MeshSink tiles;
    for (const MeshTile& pad : PadTiles()) sink.AddPart(tiles.TileCentre(pad.key), {.mesh = pad.mesh.get()});
    padColliders_ = sink.Finish("CityPadColliders");
    // Only the colliders read them: triangles, no shading.
    for (MeshTile& tile : *padColliders_) {
      std::vector<glm::vec3>().swap(tile.mesh->normals);
      std::vector<glm::vec2>().swap(tile.mesh->uvs);
      std::vector<glm::vec4>().swap(tile.mesh->colors);
    }
    ReleasePadTilesOnceUsed();
  }
  return *padColliders_;
}

const platform::physics::MeshCollider::PreparedRef& CityMeshes::GroundColliderShape() const {
  if (!groundColliderShape_) groundColliderShape_ = platform::physics::MeshCollider::Prepare(GroundCollider());
  return *groundColliderShape_;
}

const std::vector<platform::physics::MeshCollider::PreparedRef>& CityMeshes::PadColliderShapes() const {
  if (!padColliderShapes_) {
    padColliderShapes_.emplace();
    for (const MeshTile& pads : PadColliders())
      padColliderShapes_->push_back(platform::physics::MeshCollider::Prepare(pads.mesh));
  }
  return *padColliderShapes_;
}

void CityMeshes::ReleasePadTilesOnceUsed() const {
  if (groundTiles_ && padColliders_) padTiles_.reset();
}

const std::vector<MeshTile>& CityMeshes::BuildingTiles() const {
  if (!buildingTiles_) {
    MeshSink sink;
    for (const CityPlan::Building& b : city_.plan().buildings()) AddBuilding(sink, b);
    buildingTiles_ = sink.Finish("CityBuildings");
  }
  return *buildingTiles_;
}

const std::vector<MeshTile>& CityMeshes::PropTiles() const {
  if (!propTiles_) propTiles_ = PropMeshes(city_.plan());
  return *propTiles_;
}

const std::vector<MeshTile>& CityMeshes::EdgeTiles() const {
  if (!edgeTiles_) edgeTiles_ = EdgeMeshes(city_.edge());
  return *edgeTiles_;
}

const ImageRef& CityMeshes::TreeSprite() const {
  if (treeSprite_ == nullptr) treeSprite_ = MakeTreeSprite();
  return treeSprite_;
}

const ImageRef& CityMeshes::WindowTexture() const {
  if (windowTexture_ == nullptr) windowTexture_ = MakeWindowTexture();
  return windowTexture_;
}

}  // namespace content::city
