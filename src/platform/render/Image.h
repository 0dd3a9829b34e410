#pragma once
// Pictures the drawing back end uploads: a CPU-side RGBA image (font atlas, generated sprites, the
// loading-screen pictures) and a render target that a camera draws into and a UI image can show.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::render {

// 8-bit RGBA, rows top to bottom. Bump `revision` after changing pixels so the GPU copy is refreshed.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint64_t revision = 1;
  // Linear filtering with mipmaps (pictures) or nearest-free linear without (atlases, UI shapes).
  bool mipmaps = false;
  // A picture painted when it is first drawn: `rgba` stays empty (only the size is set) until the
  // back end, about to upload it, calls this to fill the image. A picture that may never be shown (a
  // hidden screen's) then costs no memory. One that another thread may paint ahead guards itself to
  // run once; it fills the pixels only (it must not assign the whole image, itself included).
  std::function<void(Image&)> paint;
};
using ImageRef = std::shared_ptr<Image>;

// A colour + depth target of a fixed pixel size. The back end owns the GPU objects (keyed by this
// object); its colour buffer is bottom-up, as GL draws it.
struct RenderTexture {
  int width = 256;
  int height = 256;
};
using RenderTextureRef = std::shared_ptr<RenderTexture>;

}  // namespace platform::render
