#pragma once
// RouteChevrons: the route guide of the 3D view. The route line itself is ten metres wide and reads
// on the minimap; on the road the same path is shown by a trail of translucent arrows lying flat on
// the surface, six metres apart, pointing the way. They stop short of the route's end, so they never
// cover the bay, and they follow the route line: rebuilt when its points change, hidden when it is
// off. Depends on core and render (LineRenderer, Mesh, MeshRenderer).

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace parking {

class RouteChevrons : public platform::Behaviour {
 public:
  static constexpr float kSpacing = 6.0f;    // metres between arrows along the route
  static constexpr float kFirstAt = 6.0f;    // the first arrow this far from the route's start
  static constexpr float kStopShort = 8.0f;  // no arrow in the route's last metres
  static constexpr float kWidth = 2.6f;      // across the road
  static constexpr float kLength = 1.5f;     // along it
  static constexpr float kLift = 0.07f;      // above the surface

  platform::Ref<platform::render::LineRenderer> route;  // the route line whose path is shown
  // The top of the drivable surface at (x, z); the route's own heights when not set.
  std::function<float(glm::vec2)> surfaceHeight;

  // Where the arrows stand along `points` (start to end): position on the surface and unit direction.
  struct Arrow {
    glm::vec3 at;
    glm::vec2 direction;
  };
  static std::vector<Arrow> Place(const std::vector<glm::vec3>& points);
  std::size_t arrowCount() const { return arrows_; }
  // The arrows' colour (translucent; the game's yellow until changed).
  static constexpr glm::vec4 kDefaultColor{1.0f, 0.84f, 0.05f, 0.78f};
  glm::vec4 color() const;
  void SetColor(glm::vec4 rgba);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Rebuild();

  platform::render::MeshRef mesh_;
  std::shared_ptr<platform::render::Material> material_;
  platform::Ref<platform::render::MeshRenderer> renderer_;
  std::vector<glm::vec3> shown_;
  bool shownOn_ = false;
  std::size_t arrows_ = 0;
};

}  // namespace parking
