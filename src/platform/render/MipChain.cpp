#include "platform/render/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace platform::render {

MipLevel HalveLevel(const std::uint8_t* rgba, int w, int h) {
  MipLevel out;
  out.width = std::max(1, w / 2);
  out.height = std::max(1, h / 2);
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  // A side of one texel keeps its texel; otherwise texels 2x and 2x+1 meet (an odd last texel is
  // dropped, as a halving blit does).
  const int dx = w > 1 ? 1 : 0;
  const int dy = h > 1 ? 1 : 0;
  const auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c]);
  };
  for (int y = 0; y < out.height; ++y) {
    const int y0 = y * 2 * dy;
    for (int x = 0; x < out.width; ++x) {
      const int x0 = x * 2 * dx;
      std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
      for (int c = 0; c < 4; ++c) {
        const unsigned sum = at(x0, y0, c) + at(x0 + dx, y0, c) + at(x0, y0 + dy, c) + at(x0 + dx, y0 + dy, c);
        o[c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return out;
}

}  // namespace platform::render
