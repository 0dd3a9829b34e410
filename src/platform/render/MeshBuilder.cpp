// MeshBuilder: the generated shapes and the merge. Triangles follow the Mesh winding: for a front face
// cross(b - a, c - a) points outward.

#include "platform/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace platform::render {
namespace {

// A quad centred at `c` spanning ±u, ±v where cross(u, v) points along the face normal.
void AddQuad(Mesh& m, const glm::vec3& c, const glm::vec3& u, const glm::vec3& v) {
  // Taken before the corners are added, so quads can be appended to a mesh that already has
  // vertices.
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  // u and v must be non-zero and not parallel, or there is no direction to normalise.
  const glm::vec3 n = glm::normalize(glm::cross(u, v));
  const glm::vec3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
  const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    m.positions.push_back(corners[i]);
    m.normals.push_back(n);
    m.uvs.push_back(uv[i]);
  }
  // The first triangle's edges are 2u and 2u + 2v, whose cross product is 4 cross(u, v), so it
  // faces along n.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

}  // namespace

// Corners are not shared between faces, so that each face keeps a flat normal: 24 vertices and 36
// indices, centred on the origin.
MeshRef MeshBuilder::Box(const glm::vec3& size) {
  auto m = std::make_shared<Mesh>();
  m->name = "Box";
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
  // Each face passes its axes in the order whose cross product points away from the centre: y, z
  // for +x, and z, y for -x. Swapping a pair would turn that face inwards.
  AddQuad(*m, x, y, z);
  AddQuad(*m, -x, z, y);
  AddQuad(*m, y, z, x);
  AddQuad(*m, -y, x, z);
  AddQuad(*m, z, x, y);
  AddQuad(*m, -z, y, x);
  m->RecalculateBounds();
  return m;
}

MeshRef MeshBuilder::Plane(const glm::vec2& size, glm::ivec2 segments, glm::vec2 uvRepeat) {
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  // At least one cell each way, which also keeps the divisions below from dividing by zero.
  const int sx = std::max(1, segments.x), sz = std::max(1, segments.y);
  for (int j = 0; j <= sz; ++j)
    for (int i = 0; i <= sx; ++i) {
      const float fx = static_cast<float>(i) / static_cast<float>(sx);
      const float fz = static_cast<float>(j) / static_cast<float>(sz);
      m->positions.emplace_back((fx - 0.5f) * size.x, 0.0f, (fz - 0.5f) * size.y);
      m->normals.emplace_back(0, 1, 0);
      m->uvs.emplace_back(fx * uvRepeat.x, fz * uvRepeat.y);
    }
  const auto row = static_cast<std::uint32_t>(sx + 1);
  for (int j = 0; j < sz; ++j)
    for (int i = 0; i < sx; ++i) {
      // With sx = 2 a row has 3 vertices, so cell i = 1, j = 1 has a = 4, b = 7, c = 8, d = 5.
      const std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      const std::uint32_t b = a + row, c = a + row + 1, d = a + 1;  // b: +z, d: +x
      // The edges run +z, then +x+z; their cross product points to +y, so the plane faces up.
      for (std::uint32_t k : {a, b, c, a, c, d}) m->indices.push_back(k);
    }
  m->RecalculateBounds();
  return m;
}

MeshRef MeshBuilder::Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = "Cylinder";
  // The side and the caps have their own rim vertices, because their normals differ there. That
  // makes 4(n + 1) vertices in all, two of them the cap centres.
  const int n = std::max(3, segments);
  const float h = height * 0.5f;
  auto ring = [&](int i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
    return glm::vec2(std::cos(a), std::sin(a));
  };
  // Side: a seam column is duplicated so uvs wrap.
  for (int i = 0; i <= n; ++i) {
    const glm::vec2 r = ring(i);
    const float u = static_cast<float>(i) / static_cast<float>(n);
    for (float y : {-h, h}) {
      m->positions.emplace_back(r.x * radius, y, r.y * radius);
      m->normals.emplace_back(r.x, 0, r.y);
      m->uvs.emplace_back(u, y < 0 ? 1.0f : 0.0f);
    }
  }
  for (int i = 0; i < n; ++i) {
    const auto a = static_cast<std::uint32_t>(i * 2);  // (i, low); a+1 (i, high); a+2 (i+1, low)
    for (std::uint32_t k : {a, a + 1, a + 3, a, a + 3, a + 2}) m->indices.push_back(k);
  }
  for (float y : {h, -h}) {
    const auto center = static_cast<std::uint32_t>(m->positions.size());
    const glm::vec3 normal(0, y > 0 ? 1.0f : -1.0f, 0);
    m->positions.emplace_back(0, y, 0);
    m->normals.push_back(normal);
    m->uvs.emplace_back(0.5f, 0.5f);
    for (int i = 0; i < n; ++i) {
      const glm::vec2 r = ring(i);
      m->positions.emplace_back(r.x * radius, y, r.y * radius);
      m->normals.push_back(normal);
      m->uvs.emplace_back(0.5f + 0.5f * r.x, 0.5f + 0.5f * r.y);
    }
    for (int i = 0; i < n; ++i) {
      const std::uint32_t p0 = center + 1 + static_cast<std::uint32_t>(i);
      // A cap ring has no seam copy, so the last segment wraps to the first vertex: with n = 8 and
      // i = 7, p0 is center + 8 and p1 is center + 1.
      const std::uint32_t p1 = center + 1 + static_cast<std::uint32_t>((i + 1) % n);
      const bool top = y > 0;
      // The ring runs from +x towards +z, so center, p0, p1 faces down; the top cap swaps the two
      // to face up.
      m->indices.insert(m->indices.end(), {center, top ? p1 : p0, top ? p0 : p1});
    }
  }
  m->RecalculateBounds();
  return m;
}

MeshRef MeshBuilder::Wheel(float radius, float width, int segments) {
  // The cylinder's Y axis turned onto X.
  const glm::mat4 toX = glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), glm::vec3(0, 0, 1));
  // The turn of -90 degrees about Z takes +Y to +X, so the top cap ends up on the +X side.
  MeshRef m = Transformed(*Cylinder(radius, width, segments), toX);
  m->name = "Wheel";
  return m;
}

MeshRef MeshBuilder::Sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  m->name = "Sphere";
  // Two rings is the least that works: a single one would be both first and last, and both its
  // triangles would be left out below.
  const int ns = std::max(3, segments), nr = std::max(2, rings);
  for (int j = 0; j <= nr; ++j) {
    const float v = static_cast<float>(j) / static_cast<float>(nr);
    const float phi = glm::pi<float>() * v;  // 0 at the top
    for (int i = 0; i <= ns; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(ns);
      const float theta = glm::two_pi<float>() * u;
      // Already unit length, so it serves as the normal and, times the radius, as the position.
      const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      m->positions.push_back(n * radius);
      m->normals.push_back(n);
      m->uvs.emplace_back(u, v);
    }
  }
  const auto row = static_cast<std::uint32_t>(ns + 1);
  for (int j = 0; j < nr; ++j)
    for (int i = 0; i < ns; ++i) {
      const std::uint32_t up0 = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      const std::uint32_t up1 = up0 + 1, lo0 = up0 + row, lo1 = lo0 + 1;
      // The pole rows would give zero-area triangles: leave them out.
      if (j != 0)
        for (std::uint32_t k : {lo0, up0, up1}) m->indices.push_back(k);
      // With 8 segments and 4 rings, leaving out 8 triangles at each pole gives 48 instead of 64.
      if (j != nr - 1)
        for (std::uint32_t k : {lo0, up1, lo1}) m->indices.push_back(k);
    }
  m->RecalculateBounds();
  return m;
}

MeshRef MeshBuilder::Transformed(const Mesh& mesh, const glm::mat4& transform) {
  // A white tint adds no colour array, and submesh 0 keeps the source's submesh numbers.
  MeshPart part{&mesh, transform, glm::vec4(1.0f), 0};
  MeshRef m = Merge(std::span<const MeshPart>(&part, 1));
  m->name = mesh.name;
  m->submeshes = mesh.submeshes;
  if (mesh.submeshCount() <= 1) m->submeshes.clear();
  return m;
}

// The first pass picks the parts and counts sizes; the second transforms vertices and collects
// triangles by submesh, and the lists are then joined. A part's `submesh` shifts all its mesh's
// submeshes: 2 with three submeshes fills 2, 3 and 4.
MeshRef MeshBuilder::Merge(std::span<const MeshPart> parts) {
  auto out = std::make_shared<Mesh>();
  out->name = "Merged";
  // One pass over the parts that can be merged (Problem reads every index): what attributes they
  // bring and the exact sizes, as merged tiles are kept for as long as their city.
  std::vector<const MeshPart*> merged;
  merged.reserve(parts.size());
  bool anyColor = false, anyUv = false;
  std::size_t vertexTotal = 0;
  std::vector<std::size_t> indexTotals(1, 0);  // by submesh of the result
  for (const MeshPart& p : parts) {
    // Such parts are dropped silently. The second pass relies on this check when it indexes
    // normals, uvs and colours without testing their sizes.
    if (p.mesh == nullptr || !p.mesh->Problem().empty()) continue;
    merged.push_back(&p);
    // One part with colours or a tint gives every vertex a colour, as the array must be empty or
    // match the positions.
    anyColor = anyColor || !p.mesh->colors.empty() || p.color != glm::vec4(1.0f);
    anyUv = anyUv || !p.mesh->uvs.empty();
    vertexTotal += p.mesh->positions.size();
    const auto first = static_cast<std::size_t>(std::max(0, p.submesh));
    const auto count = static_cast<std::size_t>(p.mesh->submeshCount());
    if (indexTotals.size() < first + count) indexTotals.resize(first + count, 0);
    // Rounds down to whole triangles, as the copying loop does: 8 indices count as 6.
    for (std::size_t s = 0; s < count; ++s)
      indexTotals[first + s] += p.mesh->submesh(static_cast<int>(s)).indexCount / 3 * 3;
  }
  out->positions.reserve(vertexTotal);
  out->normals.reserve(vertexTotal);
  if (anyUv) out->uvs.reserve(vertexTotal);
  if (anyColor) out->colors.reserve(vertexTotal);
  std::vector<std::vector<std::uint32_t>> bySubmesh(indexTotals.size());
  std::size_t indexTotal = 0;
  for (std::size_t s = 0; s < bySubmesh.size(); ++s) {
    bySubmesh[s].reserve(indexTotals[s]);
    indexTotal += indexTotals[s];
  }
  out->indices.reserve(indexTotal);
  for (const MeshPart* part : merged) {
    const MeshPart& p = *part;
    const Mesh& src = *p.mesh;
    // Source indices count from their own mesh's first vertex: after a part of 24 vertices, index
    // 5 becomes 29.
    const auto base = static_cast<std::uint32_t>(out->positions.size());
    const glm::mat3 linear(p.transform);
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
    // takes (1, 1, 0) to (0.5, 1, 0) before normalising. The transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirroring transform reverses the winding, so b and c are swapped below to keep front faces
    // outside.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    std::vector<glm::vec3> srcNormals = src.normals;
    if (srcNormals.empty()) {
      // The source is const, so normals are worked out on a copy, still untransformed, and then go
      // through normalMatrix like supplied ones.
      Mesh copy = src;
      copy.RecalculateNormals();
      srcNormals = std::move(copy.normals);
    }
    for (std::size_t i = 0; i < src.positions.size(); ++i) {
      out->positions.push_back(glm::vec3(p.transform * glm::vec4(src.positions[i], 1.0f)));
      const glm::vec3 n = normalMatrix * srcNormals[i];
      const float len = glm::length(n);
      out->normals.push_back(len > 1e-12f ? n / len : glm::vec3(0, 1, 0));
      if (anyUv) out->uvs.push_back(src.uvs.empty() ? glm::vec2(0.0f) : src.uvs[i]);
      if (anyColor) out->colors.push_back((src.colors.empty() ? glm::vec4(1.0f) : src.colors[i]) * p.color);
    }
    for (int s = 0; s < src.submeshCount(); ++s) {
      const SubMesh range = src.submesh(s);
      // Must clamp a negative `submesh` to 0 just as the first pass did, or the slot could lie
      // outside bySubmesh.
      auto& dst = bySubmesh[static_cast<std::size_t>(std::max(0, p.submesh) + s)];
      for (std::uint32_t i = range.firstIndex; i + 3 <= range.firstIndex + range.indexCount; i += 3) {
        const std::uint32_t a = src.indices[i], b = src.indices[i + 1], c = src.indices[i + 2];
        dst.push_back(base + a);
        dst.push_back(base + (mirrored ? c : b));
        dst.push_back(base + (mirrored ? b : c));
      }
    }
  }
  // Empty slots keep their place so that submesh numbers still match: parts in 0 and 2 alone leave
  // a zero-length range at 1.
  for (const auto& list : bySubmesh) {
    out->submeshes.push_back(
        SubMesh{static_cast<std::uint32_t>(out->indices.size()), static_cast<std::uint32_t>(list.size())});
    out->indices.insert(out->indices.end(), list.begin(), list.end());
  }
  // A single range says the same as an empty list. With no usable parts the result is an empty
  // mesh, not null.
  if (out->submeshes.size() == 1) out->submeshes.clear();
  out->RecalculateBounds();
  return out;
}

}  // namespace platform::render
