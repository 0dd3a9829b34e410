#pragma once
// ui::WorldText: a line of text on a surface in the 3D world (a car's licence plate). The text is
// rasterised with the UI system's font into a picture of `pixelSize` — `color` characters on
// `background`, centred, the capitals `capHeight` of the picture's height, narrowed to keep `margin`
// clear at either side — and shown as the texture of `renderer`'s own material copy, so a material
// shared with other objects never changes. The renderer's mesh needs uvs: (0, 0) at the top-left of
// the text as read, (1, 1) at its bottom-right. The picture is made again only when the text or the
// look has changed, once per frame at most (after the updates), and only while the object is active.
// Without a UI system or a font the picture stays bare and the log says so once.
// Depends on core (Behaviour), render (Image, MeshRenderer) and the UI's Font.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"

namespace platform::ui {

class WorldText : public Behaviour {
 public:
  Ref<render::MeshRenderer> renderer;  // where the picture shows; this object's renderer when empty
  glm::ivec2 pixelSize{512, 112};
  glm::vec4 color{0.06f, 0.06f, 0.08f, 1.0f};
  glm::vec4 background{1.0f};
  bool bold = true;
  float capHeight = 0.66f;  // share of the picture's height
  float margin = 0.05f;     // share of the picture's width kept clear at each side

  void SetText(std::string text);
  const std::string& text() const { return text_; }
  // Call after changing the look (colours, sizes) so the next frame draws it again.
  void MarkChanged() { dirty_ = true; }
  // The picture on show; null until first made.
  const render::ImageRef& image() const { return image_; }
  // Makes the picture now if anything changed since it was last made.
  void Refresh();

 protected:
  void LateUpdate() override { Refresh(); }

 private:
  void Rasterise();
  void Show();

  std::string text_;
  render::ImageRef image_;
  bool dirty_ = true;
  bool warned_ = false;
};

}  // namespace platform::ui
