#include "content/ui/AdPictures.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/Painter.h"
#include "content/ui/Theme.h"

namespace content::ui {

const platform::render::ImageRef& VideoIcon() {
  static const platform::render::ImageRef picture = Paint(96, [](glm::vec2 p) {
    // A rounded screen, wider than tall, with the play triangle cut out of its middle.
    const glm::vec2 box = glm::abs(p - glm::vec2(0.5f)) - glm::vec2(0.42f, 0.30f) + 0.10f;
    const float screen = glm::length(glm::max(box, 0.0f)) + std::min(std::max(box.x, box.y), 0.0f) - 0.10f;
    const glm::vec2 play[] = {{0.40f, 0.33f}, {0.40f, 0.67f}, {0.66f, 0.50f}};
    return screen < 0.0f && !InsidePolygon(p, play, 3) ? kWhite : glm::vec4(0.0f);
  });
  return picture;
}

}  // namespace content::ui
