#pragma once
// Camera: a view of the scenes, drawn to the screen or into a RenderTexture. The back end draws
// render-texture cameras first, then screen cameras in ascending `depth`; a later screen camera
// draws over an earlier one (use ClearFlags::DepthOnly for overlays).
//
// The world is left-handed (x right, y up, z forward); ViewMatrix turns it into GL's right-handed
// view space by flipping z, so the picture is not mirrored. Depends on RenderComponent, glm.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

#include "platform/render/Image.h"
#include "platform/render/RenderComponent.h"

namespace platform::render {

class Camera : public RenderComponent {
 public:
  Camera() : RenderComponent(RenderKind::Camera) {}
  enum class Projection { Perspective, Orthographic };
  // Sky: the RenderSettings sky gradient; SolidColor: backgroundColor; DepthOnly: keeps the colour
  // drawn so far and clears depth; Nothing: clears neither.
  enum class ClearFlags { Sky, SolidColor, DepthOnly, Nothing };

  Projection projection = Projection::Perspective;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height in metres
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  ClearFlags clearFlags = ClearFlags::Sky;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;
  // Drawn into this texture instead of the screen when set.
  RenderTextureRef targetTexture;
  // Bit (1 << object layer) must be set for an object to be drawn.
  std::uint32_t cullingMask = 0xffffffffu;
  // Part of the target drawn to, in 0..1 (x, y from the bottom-left, width, height).
  glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
  // Receives the sun's shadows (the frame's one shadow map); off for views that need no shadows
  // (a minimap, a back-up camera). The map is fitted around the first screen camera that wants it.
  bool shadows = true;
  // Honours each renderer's cullDistance; off draws everything in the frustum at any distance (a view
  // from high above). Frustum culling always applies.
  bool distanceCulling = true;
  // Applies the scene's distance fog; off for a view from far above (a map).
  bool fog = true;
  // A camera drawing into a texture draws only every n-th frame (a map that moves slowly); its
  // texture keeps the last picture in between. A texture not drawn yet is drawn at once.
  int drawEvery = 1;

  // World to GL view space (right-handed, looking down -z) for a camera whose world pose is `cameraToWorld`.
  static glm::mat4 ViewMatrixFor(const glm::mat4& cameraToWorld);
  glm::mat4 ViewMatrix() const;
  // GL clip space (z in -1..1) for a target of width/height `aspect`, farClip times `farScale` (the
  // quality's draw distance). An orthographic camera keeps its own farClip: it frames a fixed slab
  // (a map seen from above), which a shorter reach would cut off.
  glm::mat4 ProjectionMatrix(float aspect, float farScale = 1.0f) const;
  // The share of its far clip and of the renderers' cull distances this camera sees at the quality's
  // draw distance `drawDistanceScale`: all of it for an orthographic camera, for the same reason.
  float ReachScale(float drawDistanceScale) const {
    return projection == Projection::Orthographic ? 1.0f : drawDistanceScale;
  }
};

}  // namespace platform::render
