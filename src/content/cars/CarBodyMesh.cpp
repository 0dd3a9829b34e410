#include "content/cars/CarBodyMesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/cars/MeshWriter.h"

namespace content::cars {
namespace {

// Points of the right half of a cross-section, from the middle of the underside round the flank to
// the middle of the roof; the left half mirrors them, so a whole section has kRing points.
constexpr int kHalf = 8;
constexpr int kRing = 2 * kHalf - 2;
// Band (between ring points r and r+1) as counted on either half: 4 = side windows, 5..6 = roof.
int BandOf(int r) { return r < kHalf - 1 ? r : kRing - 1 - r; }
constexpr int kSideGlassBand = 4;

using Section = std::array<glm::vec3, kRing>;

Section SectionAt(const CarProfile& p, float u) {
  const float b = p.Bottom(u), h = p.Belt(u), t = p.Top(u);
  const float w = p.HalfWidth(u), wr = p.TopHalfWidth(u);
  const float z = p.ZAt(u);
  const float edgeDrop = std::min(0.045f, 0.25f * (t - h));
  const std::array<glm::vec2, kHalf> half{{
      {0.0f, b},
      {0.90f * w, b},
      {0.985f * w, b + 0.22f * (h - b)},
      {w, b + 0.58f * (h - b)},
      {0.965f * w, h},
      {wr, t - edgeDrop},
      {0.55f * wr, t - 0.15f * edgeDrop},
      {0.0f, t},
  }};
  Section s;
  for (int r = 0; r < kHalf; ++r)
    s[static_cast<std::size_t>(r)] = {half[static_cast<std::size_t>(r)].x, half[static_cast<std::size_t>(r)].y, z};
  for (int r = kHalf; r < kRing; ++r) {
    const glm::vec2 m = half[static_cast<std::size_t>(kRing - r)];
    s[static_cast<std::size_t>(r)] = {-m.x, m.y, z};
  }
  return s;
}

// Stations front to rear: an even spacing plus every place the outline changes, so zone borders
// (glass edges, arch edges) fall on a station.
std::vector<float> Stations(const CarProfile& p) {
  std::vector<float> us = p.KeyStations();
  const int even = static_cast<int>(std::ceil(p.length() / 0.11f));
  for (int i = 0; i <= even; ++i) us.push_back(p.length() * static_cast<float>(i) / static_cast<float>(even));
  std::sort(us.begin(), us.end());
  std::vector<float> out;
  for (float u : us) {
    u = std::clamp(u, 0.0f, p.length());
    if (out.empty() || u - out.back() > 0.015f) out.push_back(u);
  }
  out.back() = p.length();
  return out;
}

bool IsGlass(const CarProfile& p, float u, int band) {
  const ProfileZone zone = p.Zone(u);
  if (band == kSideGlassBand) {
    // The door glass runs forward under the raked screen as far as the greenhouse is tall enough.
    if (zone == ProfileZone::Windscreen)
      return u > p.screenBase() + 0.4f * (p.roofStart() - p.screenBase()) && p.Top(u) - p.Belt(u) > 0.08f;
    return zone == ProfileZone::Roof && !p.IsPillar(u);
  }
  if (band > kSideGlassBand) return zone == ProfileZone::Windscreen || zone == ProfileZone::RearWindow;
  return false;
}

}  // namespace

CarBodyMeshes BuildCarBody(const CarProfile& profile) {
  // Sections in ascending z (rear to front), so (ring up, station forward) spans the outward side.
  std::vector<float> us = Stations(profile);
  std::reverse(us.begin(), us.end());
  std::vector<Section> sections;
  sections.reserve(us.size());
  for (float u : us) sections.push_back(SectionAt(profile, u));
  const int count = static_cast<int>(sections.size());

  auto P = [&](int s, int r) -> const glm::vec3& {
    return sections[static_cast<std::size_t>(std::clamp(s, 0, count - 1))]
                   [static_cast<std::size_t>((r + kRing) % kRing)];
  };
  auto N = [&](int s, int r) {
    const glm::vec3 along = P(s + 1, r) - P(s - 1, r);
    const glm::vec3 around = P(s, r + 1) - P(s, r - 1);
    const glm::vec3 n = glm::cross(around, along);
    const float len = glm::length(n);
    return len > 1e-9f ? n / len : glm::vec3(0, 1, 0);
  };

  MeshWriter paint("CarBody"), glass("CarGlass"), inner("CarInnerPanels");
  for (int s = 0; s + 1 < count; ++s) {
    const float uMid = 0.5f * (us[static_cast<std::size_t>(s)] + us[static_cast<std::size_t>(s + 1)]);
    for (int r = 0; r < kRing; ++r) {
      MeshWriter& target = IsGlass(profile, uMid, BandOf(r)) ? glass : paint;
      target.Quad(P(s, r), P(s, r + 1), P(s + 1, r + 1), P(s + 1, r), N(s, r), N(s, r + 1), N(s + 1, r + 1),
                  N(s + 1, r));
    }
  }
  // Bumper faces: fans round each end section (the sections are star-shaped about their centroid).
  for (int end : {0, count - 1}) {
    glm::vec3 c(0.0f);
    for (int r = 0; r < kRing; ++r) c += P(end, r);
    c /= static_cast<float>(kRing);
    for (int r = 0; r < kRing; ++r) {
      if (end == count - 1)
        paint.Triangle(c, P(end, r), P(end, r + 1));  // front, facing +z
      else
        paint.Triangle(c, P(end, r + 1), P(end, r));  // rear, facing -z
    }
  }
  // Inner door panels: the flank bands of the cabin stretch, moved in by the door thickness and
  // turned to face the cabin.
  constexpr float kDoor = 0.035f;
  for (int s = 0; s + 1 < count; ++s) {
    const float u0 = us[static_cast<std::size_t>(s)], u1 = us[static_cast<std::size_t>(s + 1)];
    if (std::min(u0, u1) < profile.screenBase() + 0.1f ||
        std::max(u0, u1) > std::min(profile.deckStart(), profile.roofEnd() + 0.15f))
      continue;
    for (int r = 0; r < kRing; ++r) {
      const int band = BandOf(r);
      if (band != 2 && band != 3) continue;
      auto in = [&](int ss, int rr) {
        glm::vec3 v = P(ss, rr);
        v.x -= std::copysign(kDoor, v.x);
        return v;
      };
      inner.Quad(in(s, r), in(s + 1, r), in(s + 1, r + 1), in(s, r + 1), -N(s, r), -N(s + 1, r), -N(s + 1, r + 1),
                 -N(s, r + 1));
    }
  }
  return CarBodyMeshes{paint.Finish(), glass.Finish(), inner.Finish()};
}

}  // namespace content::cars
