#pragma once
// Material: how a surface is shaded — base colour (times an optional texture and the mesh's vertex
// colours), an emissive colour switched by `emissiveOn` (head lights, brake lights, blinkers), Blinn-Phong
// specular, and unlit / double-sided / transparent switches. Renderers hold materials as `MaterialRef`,
// a pointer to const: a material handed to several objects (a library's paints and finishes) never
// changes under them. An object that must look different takes its own copy (`Instance()`, or
// `MeshRenderer::OwnMaterial`). Depends on glm and Image.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

#include "platform/render/Image.h"

namespace platform::render {

struct Material {
  glm::vec4 baseColor{1.0f};  // straight alpha; alpha matters only when `transparent`
  glm::vec3 emissive{0.0f};   // added after lighting while emissiveOn
  bool emissiveOn = false;
  float specularStrength = 0.15f;
  float shininess = 32.0f;
  ImageRef texture;  // may be null (white)
  bool unlit = false;
  bool doubleSided = false;
  // Blended over the opaque scene after it, without writing depth (glass, decals).
  bool transparent = false;
  // Opaque draws go in ascending order, near to far within one. A surface lying millimetres over
  // another (road paint) takes a higher order than what it lies on, so it wins where the depth
  // buffer cannot tell the two apart far away.
  int drawOrder = 0;

  // A copy for one object to change; this material stays as it is.
  std::shared_ptr<Material> Instance() const { return std::make_shared<Material>(*this); }
};
using MaterialRef = std::shared_ptr<const Material>;

// A fresh material of this colour and shine, for a library or a scene to finish before it shares it.
inline std::shared_ptr<Material> NewMaterial(glm::vec4 baseColor, float specularStrength, float shininess) {
  auto m = std::make_shared<Material>();
  m->baseColor = baseColor;
  m->specularStrength = specularStrength;
  m->shininess = shininess;
  return m;
}

}  // namespace platform::render
