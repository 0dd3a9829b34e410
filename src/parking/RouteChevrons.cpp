/*
 * Draws a trail of flat chevrons along a route line, as one mesh rebuilt only when the route's
 * points or its on/off state change. LateUpdate compares the route with the copy it last drew; on
 * a difference Rebuild asks Place for positions and directions and writes the geometry. Awake has
 * to come first, since Rebuild uses the mesh unchecked.
 */
#include "parking/RouteChevrons.h"

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"

namespace parking {

// Walks the polyline by its 3D length, dropping an arrow at kFirstAt and then every kSpacing up to
// the stop-short mark. A straight 20 m route has its mark at 12, so arrows stand at 6 and 12; one
// under 14 m gets none, nor do fewer than two points.
std::vector<RouteChevrons::Arrow> RouteChevrons::Place(const std::vector<glm::vec3>& points) {
  std::vector<Arrow> arrows;
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
  const float last = total - kStopShort;
  float next = kFirstAt, walked = 0.0f;
  for (std::size_t i = 1; i < points.size() && next <= last; ++i) {
    const glm::vec3 a = points[i - 1], b = points[i];
    const float length = glm::length(b - a);
    const glm::vec2 flat(b.x - a.x, b.z - a.z);
    // A repeated point or a vertical step has no flat direction to normalize; its length still
    // counts, keeping later distances true.
    if (length < 1e-4f || glm::length(flat) < 1e-4f) {
      walked += length;
      continue;
    }
    const glm::vec2 direction = glm::normalize(flat);
    while (next <= last && next <= walked + length) {
      arrows.push_back({a + (b - a) * ((next - walked) / length), direction});
      next += kSpacing;
    }
    walked += length;
  }
  return arrows;
}

glm::vec4 RouteChevrons::color() const { return material_ ? material_->baseColor : kDefaultColor; }

void RouteChevrons::SetColor(glm::vec4 rgba) {
  if (material_) material_->baseColor = rgba;
}

void RouteChevrons::Awake() {
  mesh_ = std::make_shared<platform::render::Mesh>();
  auto material = std::make_shared<platform::render::Material>();
  material->baseColor = kDefaultColor;
  material_ = material;
  material->unlit = true;
  material->transparent = true;
  material->doubleSided = true;
  auto& renderer = object().AddComponent<platform::render::MeshRenderer>(mesh_, material);
  renderer.castShadows = false;
  renderer.SetEnabled(false);
  renderer_ = renderer;
}

void RouteChevrons::LateUpdate() {
  const bool on = route && route->enabled() && route->points.size() >= 2;
  // While the route stays off its points are not compared, so changes to a hidden route cause no
  // rebuild.
  if (on == shownOn_ && (!on || route->points == shown_)) return;
  shownOn_ = on;
  shown_ = on ? route->points : std::vector<glm::vec3>{};
  Rebuild();
}

void RouteChevrons::Rebuild() {
  platform::render::Mesh& mesh = *mesh_;
  mesh.positions.clear();
  mesh.normals.clear();
  mesh.indices.clear();
  const std::vector<Arrow> arrows = shownOn_ ? Place(shown_) : std::vector<Arrow>{};
  arrows_ = arrows.size();
  for (const Arrow& arrow : arrows) {
    const glm::vec2 f = arrow.direction, side(f.y, -f.x);
    const float y = surfaceHeight ? surfaceHeight({arrow.at.x, arrow.at.z}) + kLift : arrow.at.y + kLift;
    auto at = [&](float across, float along) {
      const glm::vec2 p = glm::vec2(arrow.at.x, arrow.at.z) + side * across + f * along;
      return glm::vec3(p.x, y, p.y);
    };
    // A chevron: two bars meeting at the tip, pointing along the route.
    const float w = 0.5f * kWidth, l = kLength, bar = 0.65f;
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {at(0, 0.5f * l), at(w, -0.5f * l), at(w, -0.5f * l - bar),
                                                 at(0, 0.5f * l - bar), at(-w, -0.5f * l - bar), at(-w, -0.5f * l)});
    // Two quads share the edge from tip to notch, vertices 0 and 3; base shifts the indices past
    // the earlier arrows' vertices.
    for (std::uint32_t t : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 3u, 4u, 0u, 4u, 5u}) mesh.indices.push_back(base + t);
  }
  mesh.normals.assign(mesh.positions.size(), glm::vec3(0, 1, 0));
  mesh.RecalculateBounds();
  mesh.MarkChanged();
  if (renderer_) renderer_->SetEnabled(!arrows.empty());
}

}  // namespace parking
