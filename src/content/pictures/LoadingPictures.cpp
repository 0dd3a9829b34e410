/*
 * Draws street scenes in code, from sky to parked car, and hands them out as images. Paint picks a
 * palette, layers rectangles and discs on a Canvas from back to front, and converts the result to
 * 8-bit RGBA. Variation comes from hashing seeds built from the picture index, so the same index
 * and size give the same picture. MakeLoadingPicture and MakeLoadingPictures paint at once and
 * return new images, while LoadingPictures keeps one shared set whose pixels wait for the paint
 * callback. PaintLoadingPicturesAhead runs those callbacks early.
 */
#include "content/pictures/LoadingPictures.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace content {

namespace {

using Colour = glm::vec3;  // linear 0..1

// The rows of kPalettes fill these fields by position, so reordering them means reordering each
// row.
struct Palette {
  Colour skyTop, skyHorizon, sun, farBuildings, nearBuildings, windows, road, marking, car;
  // sunX scales with the width, sunY and sunRadius with the height, which keeps the disc round. A
  // radius of 0 leaves the sun out.
  float sunX, sunY, sunRadius;  // fractions of the picture
  float windowChance;           // share of lit windows
};

// Morning, noon, sunset, dusk, night, overcast.
// clang-format off
constexpr Palette kPalettes[kLoadingPictureCount] = {
    {{0.45f, 0.70f, 0.95f}, {0.98f, 0.85f, 0.65f}, {1.0f, 0.95f, 0.75f}, {0.55f, 0.62f, 0.75f}, {0.30f, 0.36f, 0.48f},
     {0.95f, 0.90f, 0.60f}, {0.28f, 0.29f, 0.32f}, {0.95f, 0.95f, 0.90f}, {0.85f, 0.15f, 0.12f}, 0.25f, 0.30f, 0.07f, 0.10f},
    {{0.20f, 0.50f, 0.92f}, {0.70f, 0.86f, 1.00f}, {1.0f, 1.0f, 0.92f}, {0.62f, 0.70f, 0.80f}, {0.35f, 0.42f, 0.55f},
     {0.85f, 0.92f, 1.00f}, {0.30f, 0.31f, 0.34f}, {1.00f, 0.85f, 0.20f}, {0.10f, 0.35f, 0.85f}, 0.78f, 0.18f, 0.06f, 0.05f},
    {{0.35f, 0.20f, 0.50f}, {1.00f, 0.55f, 0.25f}, {1.0f, 0.75f, 0.35f}, {0.55f, 0.30f, 0.40f}, {0.25f, 0.14f, 0.24f},
     {1.00f, 0.80f, 0.45f}, {0.24f, 0.20f, 0.24f}, {0.98f, 0.90f, 0.75f}, {0.95f, 0.80f, 0.10f}, 0.62f, 0.52f, 0.09f, 0.35f},
    {{0.10f, 0.12f, 0.35f}, {0.55f, 0.35f, 0.55f}, {0.95f, 0.60f, 0.55f}, {0.28f, 0.22f, 0.38f}, {0.14f, 0.12f, 0.22f},
     {1.00f, 0.85f, 0.50f}, {0.18f, 0.17f, 0.22f}, {0.90f, 0.85f, 0.80f}, {0.95f, 0.95f, 0.95f}, 0.40f, 0.58f, 0.05f, 0.55f},
    {{0.02f, 0.03f, 0.10f}, {0.10f, 0.14f, 0.30f}, {0.92f, 0.92f, 0.85f}, {0.10f, 0.12f, 0.22f}, {0.05f, 0.06f, 0.12f},
     {1.00f, 0.82f, 0.40f}, {0.10f, 0.10f, 0.13f}, {0.85f, 0.85f, 0.70f}, {0.20f, 0.80f, 0.40f}, 0.82f, 0.20f, 0.04f, 0.70f},
    {{0.55f, 0.58f, 0.62f}, {0.80f, 0.82f, 0.84f}, {0.90f, 0.90f, 0.90f}, {0.58f, 0.60f, 0.64f}, {0.38f, 0.40f, 0.45f},
     {0.95f, 0.90f, 0.70f}, {0.26f, 0.27f, 0.29f}, {0.95f, 0.95f, 0.95f}, {0.95f, 0.45f, 0.05f}, 0.15f, 0.22f, 0.00f, 0.25f},
};
// clang-format on

// A small deterministic hash so window patterns and skylines differ per picture but never per run.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// Keeps 24 bits, which a float holds exactly, and divides by the largest such value, so the result
// runs from 0 to 1 with both ends possible.
float Unit(std::uint32_t seed) { return static_cast<float>(Hash(seed) & 0xffffffU) / 16777215.0f; }

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), Colour(0)) {}
  // Pixels outside the canvas are dropped, so shapes may hang over an edge.
  void Set(int x, int y, Colour c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<std::size_t>(y * w_ + x)] = c;
  }
  void Blend(int x, int y, Colour c, float a) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) {
      Colour& p = px_[static_cast<std::size_t>(y * w_ + x)];
      p = glm::mix(p, c, std::clamp(a, 0.0f, 1.0f));
    }
  }
  // The right and bottom edges are exclusive: x0 = 10, x1 = 15 fills five columns. Reversed or
  // equal edges draw nothing.
  void Rect(int x0, int y0, int x1, int y1, Colour c) {
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) Set(x, y, c);
  }
  void Disc(float cx, float cy, float r, Colour c, float glow) {
    // The halo's outer limit: glow 0.35 gives 1 + 1.4, so it ends at 2.4 radii. With glow 0 it is
    // the disc itself.
    const float reach = r * (1.0f + glow * 4.0f);
    for (int y = static_cast<int>(cy - reach); y <= static_cast<int>(cy + reach); ++y)
      for (int x = static_cast<int>(cx - reach); x <= static_cast<int>(cx + reach); ++x) {
        // Inside the disc, opacity falls to one half over the last half pixel, softening the rim.
        // Outside, the exponential fades the halo and the linear factor brings it to exactly zero
        // at the reach, so no edge shows.
        const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
        if (d <= r)
          Blend(x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
        else if (glow > 0.0f && d < reach)
          Blend(x, y, c, glow * 0.6f * std::exp(-(d - r) / (r * 1.5f)) * (1.0f - d / reach));
      }
  }
  int w() const { return w_; }
  int h() const { return h_; }
  platform::render::ImageRef ToImage() const {
    auto image = std::make_shared<platform::render::Image>();
    image->width = w_;
    image->height = h_;
    image->mipmaps = false;  // shown about screen size; mipmapped images would also tile at the edges
    image->rgba.resize(static_cast<std::size_t>(w_ * h_ * 4));
    for (std::size_t i = 0; i < px_.size(); ++i) {
      // Clamp before scaling, since a value above 1 would wrap round in the 8-bit cast.
      const Colour c = glm::clamp(px_[i], 0.0f, 1.0f);
      image->rgba[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(c.r * 255.0f));
      image->rgba[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(c.g * 255.0f));
      image->rgba[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(c.b * 255.0f));
      image->rgba[i * 4 + 3] = 255;
    }
    return image;
  }

 private:
  int w_, h_;
  std::vector<Colour> px_;
};

void Skyline(Canvas& c, const Palette& p, Colour body, int baseY, int maxHeight, std::uint32_t seed, bool windows) {
  // Starts up to 40 pixels left of the picture, so the first building is usually cut off by the
  // edge.
  int x = -static_cast<int>(Unit(seed) * 40.0f);
  for (std::uint32_t i = 0; x < c.w(); ++i) {
    // Widths run from 28 to 88 pixels, so x always advances and the loop ends. Each building uses
    // its own two seeds, one for width and one for height.
    const int width = 28 + static_cast<int>(Unit(seed + i * 3 + 1) * 60.0f);
    // A third of maxHeight plus up to 0.66 of it: for 300, between 100 and 298 pixels.
    const int height = maxHeight / 3 + static_cast<int>(Unit(seed + i * 3 + 2) * static_cast<float>(maxHeight) * 0.66f);
    // Stopping 3 pixels short leaves a gap through which the layers behind show.
    c.Rect(x, baseY - height, x + width - 3, baseY, body);
    if (windows) {
      // Windows are 5 by 6 pixels on a 10 by 12 grid, kept clear of roof, walls and ground.
      // Whether one is lit depends on its position and the seed, not on drawing order.
      for (int wy = baseY - height + 8; wy < baseY - 10; wy += 12)
        for (int wx = x + 6; wx < x + width - 12; wx += 10)
          if (Unit(seed * 31 + static_cast<std::uint32_t>(wx * 7 + wy * 13)) < p.windowChance)
            c.Rect(wx, wy, wx + 5, wy + 6, p.windows);
    }
    x += width;
  }
}

// A side view of a hatchback parked in the bay.
void Car(Canvas& c, const Palette& p, int cx, int groundY, int scale) {
  const Colour glass = glm::mix(p.skyHorizon, Colour(0.1f, 0.15f, 0.2f), 0.6f);
  // All parts are multiples of scale around cx and groundY: 18 units long and 8 high. Glass and
  // headlight come after the paintwork they cover, and the headlight on the right makes the car
  // face that way.
  c.Rect(cx - 9 * scale, groundY - 5 * scale, cx + 9 * scale, groundY - 2 * scale, p.car);      // body
  c.Rect(cx - 5 * scale, groundY - 8 * scale, cx + 4 * scale, groundY - 5 * scale, p.car);      // cabin
  c.Rect(cx - 4 * scale, groundY - 7 * scale, cx - 1 * scale / 2, groundY - 5 * scale, glass);  // rear window
  c.Rect(cx + scale / 2, groundY - 7 * scale, cx + 3 * scale, groundY - 5 * scale, glass);      // front window
  c.Rect(cx + 8 * scale, groundY - 5 * scale, cx + 9 * scale, groundY - 4 * scale, p.windows);  // headlight
  const Colour tyre(0.05f, 0.05f, 0.06f);
  const Colour rim(0.75f, 0.76f, 0.78f);
  // Each rim goes over its tyre. The tyre radius of 2.2 around a centre 2 units up reaches
  // slightly below groundY.
  for (int side : {-5, 5}) {
    c.Disc(static_cast<float>(cx + side * scale), static_cast<float>(groundY - 2 * scale),
           2.2f * static_cast<float>(scale), tyre, 0.0f);
    c.Disc(static_cast<float>(cx + side * scale), static_cast<float>(groundY - 2 * scale),
           1.1f * static_cast<float>(scale), rim, 0.0f);
  }
}

// Needs a valid palette index and a width of at least 10, or the dash step width / 10 would be 0
// and its loop endless. MakeLoadingPicture ensures both.
platform::render::ImageRef Paint(int index, int width, int height) {
  const Palette& p = kPalettes[index];
  Canvas c(width, height);
  const int horizon = height * 62 / 100;
  for (int y = 0; y < horizon; ++y) {
    const float t = static_cast<float>(y) / static_cast<float>(horizon);
    // Squaring t holds the top colour longer: halfway down, only a quarter of the horizon colour
    // is mixed in.
    c.Rect(0, y, width, y + 1, glm::mix(p.skyTop, p.skyHorizon, t * t));
  }
  if (p.sunRadius > 0.0f)
    c.Disc(p.sunX * static_cast<float>(width), p.sunY * static_cast<float>(height),
           p.sunRadius * static_cast<float>(height), p.sun, 0.35f);
  const auto seed = static_cast<std::uint32_t>(index * 977 + 13);
  // The far row may rise to 40% of the height against 30% for the near one, so it can show above
  // the buildings drawn over it.
  Skyline(c, p, p.farBuildings, horizon, height * 40 / 100, seed, false);
  Skyline(c, p, p.nearBuildings, horizon, height * 30 / 100, seed + 101, true);
  // Pavement, the road with its dashed centre line, and a row of parking bays in front.
  c.Rect(0, horizon, width, height, glm::mix(p.road, p.marking, 0.18f));
  const int roadTop = horizon + height * 6 / 100;
  const int roadBottom = horizon + height * 20 / 100;
  c.Rect(0, roadTop, width, roadBottom, p.road);
  for (int x = 0; x < width; x += width / 10)
    c.Rect(x, (roadTop + roadBottom) / 2 - 2, x + width / 20, (roadTop + roadBottom) / 2 + 2, p.marking);
  const int bayTop = roadBottom + height * 4 / 100;
  c.Rect(0, bayTop, width, height, glm::mix(p.road, Colour(0.0f), 0.1f));
  const int bayWidth = width / 6;
  for (int x = bayWidth / 2; x < width; x += bayWidth) c.Rect(x, bayTop, x + 4, height, p.marking);
  // Cycles through bays 1 to 4, so pictures 0 to 5 use 1, 2, 3, 4, 1, 2. The half bay at the left
  // edge is never chosen.
  const int bay = 1 + index % 4;
  const int bayLeft = bayWidth / 2 + bay * bayWidth;
  c.Rect(bayLeft + 4, height - 8, bayLeft + bayWidth, height - 4, Colour(1.0f, 0.85f, 0.1f));  // the target bay
  // The extra 2 pixels centre the car between the bay's lines, as the left one takes up the first
  // 4 pixels.
  Car(c, p, bayLeft + bayWidth / 2 + 2, height - 12, std::max(2, height / 60));
  return c.ToImage();
}

}  // namespace

// Out-of-range requests are clamped rather than refused: index -1 paints the first picture, and
// sizes below 16 become 16.
platform::render::ImageRef MakeLoadingPicture(int index, int width, int height) {
  return Paint(std::clamp(index, 0, kLoadingPictureCount - 1), std::max(16, width), std::max(16, height));
}

std::array<platform::render::ImageRef, kLoadingPictureCount> MakeLoadingPictures(int width, int height) {
  std::array<platform::render::ImageRef, kLoadingPictureCount> out;
  for (int i = 0; i < kLoadingPictureCount; ++i)
    out[static_cast<std::size_t>(i)] = MakeLoadingPicture(i, width, height);
  return out;
}

const std::array<platform::render::ImageRef, kLoadingPictureCount>& LoadingPictures() {
  // Painted when first drawn (or ahead, by PaintLoadingPicturesAhead): a scene holds all six for its
  // loading screen but shows one at most.
  static const auto pictures = [] {
    std::array<platform::render::ImageRef, kLoadingPictureCount> out;
    for (int i = 0; i < kLoadingPictureCount; ++i) {
      auto picture = std::make_shared<platform::render::Image>();
      // The size is set up front, so it can be read before there are any pixels.
      picture->width = kLoadingPictureWidth;
      picture->height = kLoadingPictureHeight;
      // Once, whoever asks first: the back end before its upload, or a worker painting ahead.
      picture->paint = [i, once = std::make_shared<std::once_flag>()](platform::render::Image& image) {
        // Callers arriving during painting wait until it is done, and later ones return at once.
        // The flag sits behind a shared pointer because a once_flag cannot be copied, so copies of
        // the callback share it. Only the image passed to the call that paints is filled.
        std::call_once(*once, [&] {
          const platform::render::ImageRef painted = MakeLoadingPicture(i, kLoadingPictureWidth, kLoadingPictureHeight);
          image.rgba = std::move(painted->rgba);
          image.mipmaps = painted->mipmaps;
        });
      };
      out[static_cast<std::size_t>(i)] = std::move(picture);
    }
    return out;
  }();
  return pictures;
}

// Paints on the calling thread and returns once the whole set is ready. Pictures already painted
// cost almost nothing.
void PaintLoadingPicturesAhead() {
  for (const platform::render::ImageRef& picture : LoadingPictures()) picture->paint(*picture);
}

}  // namespace content
