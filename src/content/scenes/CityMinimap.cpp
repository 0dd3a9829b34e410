#include "content/scenes/CityMinimap.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

#include "content/city/CityLayout.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "driving/CameraFollowPlayer.h"
#include "driving/MinimapFrame.h"
#include "driving/PanAndZoom.h"
#include "driving/PanZoom.h"
#include "parking/ParkingLayers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/ContentNames.h"

namespace content {

namespace {

using platform::Scene;
using platform::SceneObject;
using namespace platform::render;
using namespace content::ui;

// A flat arrow pointing along +z, `length` long, lying in the XZ plane facing up.
MeshRef Arrow(float length, float y) {
  auto mesh = std::make_shared<Mesh>();
  const float l = length;
  mesh->positions = {{0, y, 0.55f * l}, {0.38f * l, y, -0.45f * l}, {0, y, -0.2f * l}, {-0.38f * l, y, -0.45f * l}};
  mesh->normals.assign(4, glm::vec3(0, 1, 0));
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->RecalculateBounds();
  return mesh;
}

// A flat ring of radius `outer` with a filled centre disc of radius `inner`, in the XZ plane.
MeshRef Marker(float outer, float inner, float width) {
  auto mesh = std::make_shared<Mesh>();
  constexpr int kSegments = 32;
  for (int i = 0; i < kSegments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
    const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
    mesh->positions.push_back(dir * outer);
    mesh->positions.push_back(dir * (outer - width));
    mesh->positions.push_back(dir * inner);
  }
  mesh->positions.emplace_back(0.0f);
  const auto centre = static_cast<std::uint32_t>(mesh->positions.size() - 1);
  for (std::uint32_t i = 0; i < kSegments; ++i) {
    const std::uint32_t j = (i + 1) % kSegments;
    const std::uint32_t o0 = 3 * i, i0 = 3 * i + 1, c0 = 3 * i + 2, o1 = 3 * j, i1 = 3 * j + 1, c1 = 3 * j + 2;
    mesh->indices.insert(mesh->indices.end(), {o0, o1, i1, o0, i1, i0, centre, c1, c0});
  }
  mesh->normals.assign(mesh->positions.size(), glm::vec3(0, 1, 0));
  mesh->RecalculateBounds();
  return mesh;
}

MaterialRef Flat(glm::vec4 colour) {
  auto m = std::make_shared<Material>();
  m->baseColor = colour;
  m->unlit = true;
  m->doubleSided = true;
  return m;
}

}  // namespace

Minimap BuildMinimap(Scene& scene, SceneObject& bay, const city::City& city) {
  Minimap map;
  const glm::vec3 startWS = city.CarStart().positionWS;
  // The map camera's centre keeps a little inside the city's barrier.
  driving::MinimapArea area{.minX = city.edge().lo.x + 40.0f,
                            .maxX = city.edge().hi.x - 40.0f,
                            .minZ = city.edge().lo.y + 40.0f,
                            .maxZ = city.edge().hi.y - 40.0f,
                            .height = kMinimapHeight};
  map.cornerTexture = std::make_shared<RenderTexture>(RenderTexture{.width = 384, .height = 384});
  map.pauseTexture = std::make_shared<RenderTexture>(RenderTexture{.width = 768, .height = 768});

  SceneObject& eye = scene.CreateObject(std::string(state::kMinimapCameraName));
  eye.transform().SetPosition({startWS.x, kMinimapHeight, startWS.z});
  eye.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down, north up
  auto& camera = eye.AddComponent<Camera>();
  camera.projection = Camera::Projection::Orthographic;
  camera.orthographicSize = kMinimapSize;
  camera.nearClip = 10.0f;
  camera.farClip = kMinimapHeight + 100.0f;
  camera.clearFlags = Camera::ClearFlags::SolidColor;
  camera.backgroundColor = {0.36f, 0.48f, 0.30f, 1.0f};
  camera.targetTexture = map.cornerTexture;
  camera.cullingMask = parking::kMinimapMask & ~(std::uint32_t{1} << city::kFarTreeLayer);
  camera.shadows = false;
  camera.fog = false;
  camera.drawEvery = 2;  // 30 pictures a second at 60 frames: the map moves slowly
  auto& follow = eye.AddComponent<driving::CameraFollowPlayer>();
  follow.miniMapCamera = eye;
  follow.area = area;
  auto& hold = eye.AddComponent<driving::PanZoom>();
  hold.minimapCamera = camera;
  hold.area = area;
  // On the pause screen: drag anywhere (the pause panel covers the screen), pinch or scroll to zoom
  // from a few streets to most of the city.
  auto& pan = eye.AddComponent<driving::PanAndZoom>();
  pan.cam = camera;
  pan.area = area;
  pan.ignoreUI = true;
  pan.zoomOutMin = 40.0f;
  pan.zoomOutMax = 360.0f;
  auto& frame = eye.AddComponent<driving::MinimapFrame>();
  frame.camera = camera;
  frame.panAndZoom = pan;
  frame.follow = follow;
  frame.cornerTexture = map.cornerTexture;
  frame.pauseTexture = map.pauseTexture;
  map.camera = &eye;

  // The car's icon: a white-edged blue arrow, large enough to read at the map's scale.
  SceneObject& icon = scene.CreateObject(std::string(state::kMinimapPlayerIconName));
  icon.SetLayer(parking::kMinimapLayer);
  icon.transform().SetPosition(startWS);
  SceneObject& edge = scene.CreateObject("IconEdge", &icon);
  edge.SetLayer(parking::kMinimapLayer);
  edge.AddComponent<MeshRenderer>(Arrow(17.0f, 6.0f), Flat({1.0f, 1.0f, 1.0f, 1.0f})).castShadows = false;
  SceneObject& fill = scene.CreateObject("IconFill", &icon);
  fill.SetLayer(parking::kMinimapLayer);
  fill.transform().SetLocalPosition({0.0f, 0.0f, 0.6f});
  fill.AddComponent<MeshRenderer>(Arrow(12.0f, 6.5f), Flat({0.10f, 0.45f, 1.0f, 1.0f})).castShadows = false;
  map.icon = &icon;

  // The bay on the map: a yellow ring round a dot, over the bay wherever it moves. The bay lies in
  // its local XY plane with Z up; the marker is turned to lie in it.
  SceneObject& marker = scene.CreateObject("BayMapMarker", &bay);
  marker.SetLayer(parking::kMinimapLayer);
  marker.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  marker.transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
  marker.AddComponent<MeshRenderer>(Marker(11.0f, 3.5f, 3.0f), Flat({1.0f, 0.86f, 0.05f, 1.0f})).castShadows = false;
  frame.carIcon = icon;
  frame.bayMarker = marker;
  frame.iconSize = kMinimapSize;
  return map;
}

namespace {

// A dark frame holding the map's texture, inset `border` all round.
SceneObject& FramedMap(SceneObject& parent, const std::string& name, RectDef rect, float border, float opacity,
                       const RenderTextureRef& texture) {
  platform::ui::Image& frame = MakePanel(parent, {.name = name + "Frame",
                                                  .rect = rect,
                                                  .color = glm::vec4(0.06f, 0.07f, 0.09f, opacity),
                                                  .cornerRadius = 30.0f,
                                                  .raycastTarget = false});
  platform::ui::Image& view =
      MakeImage(frame.object(), {.name = name + "Image",
                                 .rect = {.anchor = Anchor::Center, .size = rect.size - glm::vec2(2.0f * border)},
                                 .cornerRadius = 30.0f - border,
                                 .preserveAspect = false});
  view.renderTexture = texture;
  return frame.object();
}

}  // namespace

void MinimapCorner(SceneObject& hudRoot, const Minimap& map) {
  FramedMap(hudRoot, "Minimap", {.anchor = Anchor::TopLeft, .position = {40, 176}, .size = {392, 392}}, 10.0f, 0.85f,
            map.cornerTexture);
}

void PauseMap(SceneObject& pausePanel, const Minimap& map) {
  // The pause card moves over to the right to make room.
  if (SceneObject* card = pausePanel.FindChild(pausePanel.name() + "Card"))
    if (auto* rect = card->GetComponent<platform::ui::RectTransform>()) rect->anchoredPosition.x += 440.0f;
  SceneObject& frame =
      FramedMap(pausePanel, "PauseMap", {.anchor = Anchor::Left, .position = {70, 30}, .size = {840, 840}}, 12.0f,
                0.92f, map.pauseTexture);
  platform::ui::Image& hint =
      MakePanel(frame, {.name = "PauseMapHintPill",
                        .rect = {.anchor = Anchor::Bottom, .position = {0, -26}, .size = {720, 60}},
                        .color = glm::vec4(0.05f, 0.06f, 0.08f, 0.7f),
                        .cornerRadius = 30.0f,
                        .raycastTarget = false});
  MakeLabel(hint.object(), {.name = "PauseMapHint",
                            .rect = {.anchor = Anchor::Center, .size = {700, 56}},
                            .text = "Drag to look around, pinch or scroll to zoom",
                            .fontSize = 30,
                            .color = glm::vec4(1.0f, 1.0f, 1.0f, 0.85f),
                            .wrap = false});
}

}  // namespace content
