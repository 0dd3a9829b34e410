#pragma once
// The smaller levels of a mipmapped picture, made on the CPU: each level averages 2x2 texels of the
// one above (a single row or column averages pairs), down to 1x1. Software GL drivers generate
// mipmaps with a blit shader they must compile and wait for; this is the same box filter without it.

#include <cstdint>
#include <vector>

namespace platform::render {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The level under a `w` x `h` RGBA picture (each side halved, at least 1). `w` and `h` must be
// positive and `rgba` hold w*h*4 bytes.
MipLevel HalveLevel(const std::uint8_t* rgba, int w, int h);

}  // namespace platform::render
