// Tessellation of the UI's shapes into the draw list.
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::ui {

// Shapes are turned into indexed triangles at the end of the draw list. Each shape first calls
// Begin, which continues the last command or opens a new one, then adds vertices, and joins them
// with Triangle, which counts its indices into that last command. Commands therefore cover
// consecutive runs of indices, and Begin must come before the first Triangle of a shape.
void UiMesh::Begin(const UiBrush& brush) {
  const glm::vec4 clip{clip_.min, clip_.size};
  if (!list_.commands.empty()) {
    render::UiDrawCommand& last = list_.commands.back();
    // Only the last command can be continued. Joining an earlier one would change the drawing
    // order and break its run of indices.
    if (last.image == brush.image && last.renderTexture == brush.renderTexture && last.clipRect == clip) return;
  }
  render::UiDrawCommand cmd;
  cmd.image = brush.image;
  cmd.renderTexture = brush.renderTexture;
  cmd.clipRect = clip;
  cmd.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
  list_.commands.push_back(cmd);
}

std::uint32_t UiMesh::Vertex(glm::vec2 p, const UiRect& rect, const UiBrush& brush, float alpha) {
  // Texture coordinates follow from the position in the rect: a point a quarter of the way across
  // gets a quarter of the uv range. The lower limit on the size avoids a division by zero.
  glm::vec2 t = (p - rect.min) / glm::max(rect.size, glm::vec2(1e-6f));
  glm::vec4 c = brush.color;
  c.a *= alpha;
  list_.vertices.push_back({p, brush.uv0 + (brush.uv1 - brush.uv0) * t, c});
  return static_cast<std::uint32_t>(list_.vertices.size() - 1);
}

void UiMesh::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  list_.indices.insert(list_.indices.end(), {a, b, c});
  list_.commands.back().indexCount += 3;
}

void UiMesh::Quad(const UiRect& r, const UiBrush& brush) {
  if (r.size.x <= 0 || r.size.y <= 0 || brush.color.a <= 0) return;
  Begin(brush);
  const auto a = Vertex(r.min, r, brush), b = Vertex({r.max().x, r.min.y}, r, brush);
  const auto c = Vertex(r.max(), r, brush), d = Vertex({r.min.x, r.max().y}, r, brush);
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void UiMesh::RoundedRect(const UiRect& r, float radius, const UiBrush& brush) {
  radius = std::min(radius, std::min(r.size.x, r.size.y) * 0.5f);
  // Corners this small would not show. Empty rects come this way too, as their radius is cut to
  // zero or less, and Quad drops them.
  if (radius < 0.75f) return Quad(r, brush);
  if (r.size.x <= 0 || r.size.y <= 0 || brush.color.a <= 0) return;
  Begin(brush);
  // The outline, then a fan from the centre; a ring half a pixel out fades to transparent.
  const int segments = std::clamp(static_cast<int>(radius / 3.0f), 3, 16);
  // Clockwise on the screen from the top right, matching the start angles below: -90 degrees
  // points up when y points down.
  const glm::vec2 centres[4] = {{r.max().x - radius, r.min.y + radius},
                                {r.max().x - radius, r.max().y - radius},
                                {r.min.x + radius, r.max().y - radius},
                                {r.min.x + radius, r.min.y + radius}};
  std::vector<glm::vec2> dirs;
  std::vector<glm::vec2> points;
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -std::numbers::pi_v<float> * 0.5f + corner * std::numbers::pi_v<float> * 0.5f;
    // Both ends of the arc are included, so the straight sides arise between one corner's last
    // point and the next corner's first. Four segments make 4 * 5 = 20 points.
    for (int i = 0; i <= segments; ++i) {
      const float a = start + (std::numbers::pi_v<float> * 0.5f) * static_cast<float>(i) / segments;
      const glm::vec2 dir{std::cos(a), std::sin(a)};
      dirs.push_back(dir);
      points.push_back(centres[corner] + dir * (radius - 0.5f));
    }
  }
  const std::uint32_t centre = Vertex(r.center(), r, brush);
  const std::uint32_t first = static_cast<std::uint32_t>(list_.vertices.size());
  const std::uint32_t n = static_cast<std::uint32_t>(points.size());
  for (const glm::vec2& p : points) Vertex(p, r, brush);
  // The directions have length 1, so this ring lies half a pixel outside the true edge and the
  // solid one half a pixel inside. The fade is one pixel wide.
  for (std::uint32_t i = 0; i < n; ++i) Vertex(points[i] + dirs[i], r, brush, 0.0f);
  for (std::uint32_t i = 0; i < n; ++i) {
    // The wrap to 0 joins the last point to the first and closes the outline.
    const std::uint32_t j = (i + 1) % n;
    Triangle(centre, first + i, first + j);
    Triangle(first + i, first + n + i, first + n + j);
    Triangle(first + i, first + n + j, first + j);
  }
}

void UiMesh::RadialFill(const UiRect& r, float amount, bool anticlockwise, const UiBrush& brush) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0 || r.size.x <= 0 || r.size.y <= 0 || brush.color.a <= 0) return;
  Begin(brush);
  const glm::vec2 c = r.center();
  const glm::vec2 half = r.size * 0.5f;
  // A point on the rect's border in direction `a` (0 = up, clockwise in y-down screen space).
  const auto border = [&](float a) {
    const glm::vec2 d{std::sin(a), -std::cos(a)};
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is where it
    // leaves the rect. A ray parallel to a pair of sides never meets them, hence the huge value.
    const float sx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
    const float sy = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
    return c + d * std::min(sx, sy);
  };
  // 64 steps for a full turn, so an amount of 0.25 takes 16.
  const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64.0f)));
  const std::uint32_t centre = Vertex(c, r, brush);
  const float total = amount * 2.0f * std::numbers::pi_v<float> * (anticlockwise ? -1.0f : 1.0f);
  std::uint32_t previous = Vertex(border(0), r, brush);
  for (int i = 1; i <= steps; ++i) {
    const std::uint32_t next = Vertex(border(total * static_cast<float>(i) / steps), r, brush);
    Triangle(centre, previous, next);
    previous = next;
  }
}

}  // namespace platform::ui
