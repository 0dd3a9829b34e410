#include "content/cars/CarModels.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <string>

#include "content/cars/CarBodyMesh.h"
#include "content/cars/CarMaterials.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarProfile.h"
#include "content/cars/CarSpecs.h"
#include "content/cars/CarWheels.h"
#include "content/cars/MeshWriter.h"
#include "customize/LicensePlateApply.h"
#include "driving/BlinkerPlay.h"
#include "driving/CarLights.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/WorldText.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"

namespace content::cars {
namespace {

using platform::Scene;
using platform::SceneObject;
using platform::render::MaterialRef;
using platform::render::MeshRef;
using platform::render::MeshRenderer;

constexpr glm::vec3 kPlateSize{0.52f, 0.11f, 0.012f};
// The printed face of a plate, a hair in front of its outer side, inside a thin white edge.
constexpr glm::vec2 kPlateFaceSize{0.508f, 0.100f};
constexpr float kBlinkPeriod = kBlinkerPeriodSeconds;

// A lamp standing alone (a blinker): its centre in car space, its lens centred on it.
struct SingleLamp {
  glm::vec3 centreLS;
  MeshRef lens;
  MeshRef glow;  // the lit lens, slightly larger, shown by the blinker clip
};

// Geometry of one car, generated once and shared by every copy of its template.
struct CarAssets {
  CarBodyMeshes body;
  MeshRef trim, seats, dashboard, steeringWheel;
  MeshRef lowBeam, highBeam, dayLights, brakeLights, rearLeds, tailHousings;
  SingleLamp blinkerRear[2], blinkerFront[2], cornerLamp[2];  // [0] left, [1] right
  glm::vec3 frontPlateLS{0.0f}, backPlateLS{0.0f};
  MeshRef plate;
  glm::vec3 backupCameraLS{0.0f};
};

SingleLamp MakeLamp(const glm::vec3& centre, const glm::vec3& size, float outward) {
  MeshWriter lens("Lamp"), glow("LampGlow");
  lens.Box(glm::vec3(0.0f), size);
  glow.Box({0.0f, 0.0f, outward * 0.004f}, size * 1.05f);
  return {centre, lens.Finish(), glow.Finish()};
}

// Two lamps mirrored about the centre line, in car space.
MeshRef LampPair(const char* name, const glm::vec3& rightCentre, const glm::vec3& size) {
  MeshWriter w(name);
  w.Box(rightCentre, size);
  w.Box({-rightCentre.x, rightCentre.y, rightCentre.z}, size);
  return w.Finish();
}

void AddCabin(const CarProfile& p, CarAssets& a) {
  const CarSpec& s = p.spec();
  const float floorY = s.groundClearance + 0.12f;
  const float w = p.HalfWidth(p.roofStart());
  const bool supercar = s.style == BodyStyle::Supercar;
  MeshWriter seats("CarSeats");
  auto seatRow = [&](float u, float width, int places) {
    const float headroom = p.Top(u + 0.3f) - 0.10f;
    const float cushionY = floorY + (supercar ? 0.12f : 0.22f);
    const float backTop = std::min(headroom, cushionY + 0.62f);
    const float spacing = width / static_cast<float>(places);
    for (int i = 0; i < places; ++i) {
      const float x = -0.5f * width + spacing * (static_cast<float>(i) + 0.5f);
      seats.Box({x, cushionY, p.ZAt(u)}, {spacing * 0.85f, 0.12f, 0.48f});
      const float backH = std::max(0.1f, backTop - cushionY - 0.06f);
      seats.Box({x, cushionY + 0.06f + backH * 0.5f, p.ZAt(u + 0.28f)}, {spacing * 0.85f, backH, 0.12f});
    }
  };
  const float frontRow = p.screenBase() + (supercar ? 1.05f : 0.95f);
  seatRow(frontRow, 2.0f * 0.82f * w, 2);
  const float rowGap = s.style == BodyStyle::Van ? 1.0f : 0.85f;
  for (float u = frontRow + rowGap; u + 0.4f < p.roofEnd(); u += rowGap) {
    if (supercar) break;
    seatRow(u, 2.0f * 0.8f * w, s.style == BodyStyle::Coupe || s.style == BodyStyle::Muscle ? 2 : 3);
    if (s.style != BodyStyle::Van) break;
  }
  a.seats = seats.Finish();

  MeshWriter dash("CarDashboard");
  const float dashU = p.screenBase() + 0.25f;
  dash.Box({0.0f, p.Belt(dashU) - 0.10f, p.ZAt(dashU)}, {2.0f * 0.88f * p.HalfWidth(dashU), 0.2f, 0.42f});
  a.dashboard = dash.Finish();

  // Steering wheel of a left-hand-drive car: a rim of short segments, tilted towards the driver.
  MeshWriter wheel("CarSteeringWheel");
  const float wheelU = p.screenBase() + 0.55f;
  const glm::vec3 centre{-0.42f * w, p.Belt(wheelU) + 0.02f, p.ZAt(wheelU)};
  const glm::mat4 frame =
      glm::rotate(glm::translate(glm::mat4(1.0f), centre), glm::radians(-25.0f), glm::vec3(1, 0, 0));
  constexpr int kRimPieces = 12;
  constexpr float kRadius = 0.18f;
  for (int i = 0; i < kRimPieces; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kRimPieces;
    const glm::mat4 piece = glm::rotate(frame, angle, glm::vec3(0, 0, 1));
    wheel.Box({kRadius, 0.0f, 0.0f}, {0.03f, 2.0f * kRadius * std::sin(glm::pi<float>() / kRimPieces) + 0.01f, 0.03f},
              piece);
  }
  wheel.Box({0.0f, 0.0f, 0.0f}, {0.09f, 0.09f, 0.04f}, frame);
  wheel.Box({0.0f, 0.0f, 0.16f}, {0.05f, 0.05f, 0.3f}, frame);  // column into the dashboard
  a.steeringWheel = wheel.Finish();
}

std::shared_ptr<const CarAssets> BuildAssets(const CarSpec& s) {
  auto a = std::make_shared<CarAssets>();
  const CarProfile p(s);
  a->body = BuildCarBody(p);
  AddCabin(p, *a);

  const float L = s.length;
  const float front = 0.5f * L, rear = -0.5f * L;
  // The bumper faces: flat from the underside to the nose / tail top.
  const float noseTop = p.Top(0.0f), noseBottom = p.Bottom(0.0f), w0 = p.HalfWidth(0.0f);
  const float tailTop = p.Top(L), tailBottom = p.Bottom(L), wL = p.HalfWidth(L);
  const float lampY = noseTop - 0.055f;
  const float lampZ = front - 0.015f;

  a->lowBeam = LampPair("LowBeam", {0.70f * w0, lampY, lampZ}, {0.24f, 0.07f, 0.05f});
  a->highBeam = LampPair("HighBeam", {0.47f * w0, lampY, lampZ}, {0.14f, 0.06f, 0.05f});
  a->dayLights = LampPair("DayLightRunningLights", {0.62f * w0, noseTop - 0.012f, lampZ}, {0.36f, 0.016f, 0.05f});
  for (int side = 0; side < 2; ++side) {
    const float sx = side == 0 ? -1.0f : 1.0f;  // left is -x
    a->blinkerFront[side] = MakeLamp({sx * 0.89f * w0, lampY, lampZ}, {0.07f, 0.05f, 0.05f}, 1.0f);
    a->cornerLamp[side] = MakeLamp({sx * 0.58f * w0, lampY - 0.055f, lampZ}, {0.12f, 0.02f, 0.05f}, 1.0f);
  }
  const float tailLampY = tailTop - 0.065f;
  const float tailZ = rear + 0.015f;
  a->brakeLights = LampPair("BrakeLights", {0.70f * wL, tailLampY, tailZ - 0.004f}, {0.30f, 0.08f, 0.05f});
  a->tailHousings = LampPair("TailLamps", {0.70f * wL, tailLampY, tailZ}, {0.30f, 0.08f, 0.05f});
  {
    MeshWriter led("RearLedLights");
    led.Box({0.0f, tailTop - 0.018f, tailZ}, {2.0f * (0.70f * wL - 0.15f), 0.018f, 0.05f});
    a->rearLeds = led.Finish();
  }
  for (int side = 0; side < 2; ++side) {
    const float sx = side == 0 ? -1.0f : 1.0f;
    a->blinkerRear[side] = MakeLamp({sx * 0.70f * wL, tailLampY - 0.065f, tailZ}, {0.16f, 0.035f, 0.05f}, -1.0f);
  }

  const float noseSpan = noseTop - noseBottom, tailSpan = tailTop - tailBottom;
  a->frontPlateLS = {0.0f, noseBottom + 0.35f * noseSpan, front + 0.5f * kPlateSize.z};
  a->backPlateLS = {0.0f, std::min(tailBottom + 0.45f * tailSpan, tailLampY - 0.16f), rear - 0.5f * kPlateSize.z};
  {
    MeshWriter plate("LicensePlate");
    plate.Box(glm::vec3(0.0f), kPlateSize);
    a->plate = plate.Finish();
  }

  MeshWriter trim("CarTrim");
  // Grille between the plate and the lamps, an intake under the plate, a diffuser at the back.
  const float plateTop = a->frontPlateLS.y + 0.5f * kPlateSize.y;
  const float grilleH = std::max(0.03f, lampY - 0.05f - plateTop - 0.03f);
  trim.Box({0.0f, plateTop + 0.015f + 0.5f * grilleH, front - 0.01f}, {0.62f * w0, grilleH, 0.04f});
  trim.Box({0.0f, noseBottom + 0.045f, front - 0.01f}, {1.3f * w0, 0.05f, 0.04f});
  trim.Box({0.0f, tailBottom + 0.04f, rear + 0.01f}, {1.4f * wL, 0.07f, 0.04f});
  // Mirrors at the foot of the A-pillars, inside the body's width.
  const float mirrorU = p.screenBase() + 0.14f;
  const float mirrorX = 0.965f * p.HalfWidth(mirrorU) - 0.01f;
  for (float sx : {-1.0f, 1.0f})
    trim.Box({sx * mirrorX, p.Belt(mirrorU) + 0.07f, p.ZAt(mirrorU)}, {0.09f, 0.09f, 0.17f});
  a->trim = trim.Finish();

  a->backupCameraLS = {0.0f, std::min(tailTop + 0.05f, p.Top(L - 0.1f)), rear + 0.05f};
  return a;
}

platform::anim::AnimationClip BlinkClip(std::string_view name) {
  platform::anim::AnimationClip clip{std::string(name), kBlinkPeriod};
  clip.Loop().Scale({{0.0f, {0, 0, 0}}, {0.5f * kBlinkPeriod, {1, 1, 1}}, {kBlinkPeriod, {0, 0, 0}}},
                    platform::anim::Interp::Constant, "Glow");
  return clip;
}

MeshRenderer& AddRenderer(SceneObject& o, MeshRef mesh, MaterialRef material) {
  return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

SceneObject& Lamp(Scene& scene, SceneObject& root, const char* name, MeshRef mesh, MaterialRef material) {
  SceneObject& o = scene.CreateObject(name, &root);
  AddRenderer(o, std::move(mesh), std::move(material));
  return o;
}

SceneObject& Blinker(Scene& scene, SceneObject& root, const char* name, const SingleLamp& lamp, std::string_view clip) {
  SceneObject& o = scene.CreateObject(name, &root);
  o.transform().SetLocalPosition(lamp.centreLS);
  AddRenderer(o, lamp.lens, LampMaterial(LampColor::Amber));
  SceneObject& glow = scene.CreateObject("Glow", &o);
  glow.transform().SetLocalScale(glm::vec3(0.0f));  // dark until the clip runs
  AddRenderer(glow, lamp.glow, LampMaterial(LampColor::Amber, true)).castShadows = false;
  o.AddComponent<platform::anim::Animation>().AddClip(BlinkClip(clip));
  return o;
}

// The printed face: a quad on the plate's outer side (-z; the plate objects turn it outwards), its
// uvs running from the top-left of the text as read from outside (the -x end).
MeshRef PlateFace() {
  static const MeshRef face = [] {
    auto mesh = std::make_shared<platform::render::Mesh>();
    mesh->name = "LicensePlateFace";
    const float hx = 0.5f * kPlateFaceSize.x, hy = 0.5f * kPlateFaceSize.y, z = -0.5f * kPlateSize.z - 0.0006f;
    mesh->positions = {{hx, hy, z}, {hx, -hy, z}, {-hx, -hy, z}, {-hx, hy, z}};
    mesh->normals.assign(4, glm::vec3(0.0f, 0.0f, -1.0f));
    mesh->uvs = {{1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
  }();
  return face;
}

// A plate and its printed face, which shows the saved plate text when the model starts.
SceneObject& Plate(Scene& scene, SceneObject& root, const char* name, const MeshRef& plate,
                   const MaterialRef& material) {
  SceneObject& o = scene.CreateObject(name, &root);
  AddRenderer(o, plate, material);
  SceneObject& face = scene.CreateObject("PlateText", &o);
  MeshRenderer& faceRenderer = AddRenderer(face, PlateFace(), material);
  faceRenderer.castShadows = false;
  auto& text = o.AddComponent<platform::ui::WorldText>();
  text.renderer = faceRenderer;
  text.pixelSize = {512, 100};
  o.AddComponent<customize::LicensePlateApply>().licensePlateDisplay = text;
  return o;
}

// Authored colour of the model before the saved paint is applied: spread over the palette so a
// line-up of cars is told apart at a glance.
MaterialRef AuthoredPaint(int carIndex) { return BodyPaints()[static_cast<std::size_t>((carIndex * 3) % kPaintCount)]; }

SceneObject& BuildModel(Scene& scene, const CarSpec& s, const state::CarEntry& entry, const CarAssets& a) {
  SceneObject& root = scene.CreateObject(std::string(entry.drivingField));
  const CarFinishes& finish = Finishes();
  const MaterialRef paint = AuthoredPaint(s.index);

  SceneObject& body = scene.CreateObject(std::string(s.bodyName), &root);
  MeshRenderer& bodyRenderer = AddRenderer(body, a.body.paint, paint);
  AddRenderer(scene.CreateObject("Glass", &body), a.body.glass, finish.glass).castShadows = false;
  AddRenderer(scene.CreateObject("Trim", &body), a.trim, finish.trim);

  SceneObject& interior = scene.CreateObject(std::string(s.interiorName), &root);
  MeshRenderer& interiorRenderer = AddRenderer(interior, a.body.innerPanels, paint);
  AddRenderer(scene.CreateObject("Seats", &interior), a.seats, finish.cabin);
  AddRenderer(scene.CreateObject("Dashboard", &interior), a.dashboard, finish.cabin);
  AddRenderer(scene.CreateObject("SteeringWheel", &interior), a.steeringWheel, finish.cabin);

  // Lamps start on the library's dark lenses; a lamp that lights swaps in the lit lens or changes its
  // own copy, never the shared one.
  Lamp(scene, root, "LowBeam", a.lowBeam, LampMaterial(LampColor::Head));
  Lamp(scene, root, "HighBeam", a.highBeam, LampMaterial(LampColor::Head));
  Lamp(scene, root, "DayLightRunningLights", a.dayLights, LampMaterial(LampColor::Head));
  Lamp(scene, root, "RearLedLights", a.rearLeds, LampMaterial(LampColor::Tail));
  SceneObject& brake = Lamp(scene, root, "BrakeLights", a.brakeLights, LampMaterial(LampColor::Tail));
  if (driving::CarLights::BrakeLightHides(s.index)) {
    // This car's brake lens shows only while braking; its tail lamps stay in view beneath it.
    brake.GetComponent<MeshRenderer>()->SetEnabled(false);
    Lamp(scene, root, "TailLamps", a.tailHousings, finish.lampHousing);
  }
  // The clips the blinker behaviour plays on this car; an index with none (never a catalogue car)
  // keeps the default pair.
  const driving::BlinkerPlay::CarBlinkerClips clips =
      driving::BlinkerPlay::CarClips(s.index).value_or(driving::BlinkerPlay::CarBlinkerClips{
          driving::BlinkerPlay::kDefaultLeftClip, driving::BlinkerPlay::kDefaultLeftClip,
          driving::BlinkerPlay::kDefaultRightClip, driving::BlinkerPlay::kDefaultRightClip});
  Blinker(scene, root, "LeftBlinker", a.blinkerRear[0], clips.leftRear);
  Blinker(scene, root, "RightBlinker", a.blinkerRear[1], clips.rightRear);
  Blinker(scene, root, "LeftBlinkerFront", a.blinkerFront[0], clips.leftFront);
  Blinker(scene, root, "RightBlinkerFront", a.blinkerFront[1], clips.rightFront);
  if (s.headlampStrips) {
    // Amber corner strips in the headlamps, which light with the headlights.
    for (int side = 0; side < 2; ++side) {
      SceneObject& o = Lamp(scene, root, side == 0 ? "LeftBlinkerFRONT" : "RightBlinkerFRONT", a.cornerLamp[side].lens,
                            LampMaterial(LampColor::Amber));
      o.transform().SetLocalPosition(a.cornerLamp[side].centreLS);
    }
  }

  // Plates: the plate text is drawn on these objects, reading from outside the car (the back plate
  // is seen looking along +z, the front one is turned to be seen looking along -z).
  Plate(scene, root, "backLicensePlate", a.plate, finish.plate).transform().SetLocalPosition(a.backPlateLS);
  SceneObject& frontPlate = Plate(scene, root, "frontLicensePlate", a.plate, finish.plate);
  frontPlate.transform().SetLocalPosition(a.frontPlateLS);
  frontPlate.transform().SetLocalEulerAngles({0, 180, 0});

  CarParts& parts = root.AddComponent<CarParts>();
  parts.carIndex = s.index;
  parts.body = bodyRenderer;
  parts.interior = interiorRenderer;
  parts.rimSets = RimSets();
  parts.bodyPaints = BodyPaints();
  const float tyreWidth = TyreWidth(s);
  for (int i = 0; i < kWheelCount; ++i) {
    const auto slot = static_cast<WheelSlot>(i);
    const glm::vec3 centre = WheelCentreLS(s, slot);
    SceneObject& wheel = scene.CreateObject(WheelName(s, slot), &root);
    wheel.transform().SetLocalPosition(centre);
    wheel.transform().SetLocalScale({tyreWidth, s.wheelRadius, s.wheelRadius});
    auto& renderer = wheel.AddComponent<MeshRenderer>(RimSets()[0]);
    renderer.materials = WheelMaterials();
    parts.wheels[static_cast<std::size_t>(i)] = renderer;

    // Markers sit at the wheel's hub, so a ray straight down from one finds what that tyre stands
    // on. The drive kit puts the car's own colliders on a layer the parking rays skip.
    scene.CreateObject(kWheelMarkerNames[i], &root).transform().SetLocalPosition(centre);
  }

  scene.CreateObject(std::string(state::kIconOrientationName), &root)
      .transform()
      .SetLocalPosition({0.0f, 0.5f, 0.5f * s.length + 1.0f});

  SceneObject& backup = scene.CreateObject("BACKUPCamera", &root);
  backup.transform().SetLocalPosition(a.backupCameraLS);
  backup.transform().SetLocalEulerAngles({20, 180, 0});  // looking back and down at the bumper's reach
  auto& camera = backup.AddComponent<platform::render::Camera>();
  camera.fieldOfView = 75.0f;
  camera.nearClip = 0.05f;
  camera.depth = 1.0f;
  // A small picture of the few metres behind the car: no shadows, nothing far off, 30 pictures a
  // second, so opening it costs the frame little.
  camera.shadows = false;
  camera.farClip = 80.0f;
  camera.drawEvery = 2;
  camera.SetEnabled(false);  // shown only in reverse
  return root;
}

// A car's meshes, made the first time the car is built. The game runs on one thread.
struct LazyAssets {
  std::shared_ptr<const CarAssets> built;
};

}  // namespace

platform::PrefabRef CarModel(int carIndex) {
  const CarSpec* spec = FindCarSpec(carIndex);
  const state::CarEntry* entry = state::FindCar(carIndex);
  if (spec == nullptr || entry == nullptr) return nullptr;
  // One template per car for the whole run: a template is the recipe of an unchanging model.
  static std::array<platform::PrefabRef, kCarModelCount> prefabs;
  platform::PrefabRef& slot = prefabs[static_cast<std::size_t>(carIndex - 1)];
  if (!slot) {
    auto prefab = std::make_shared<platform::Prefab>();
    prefab->name = std::string(entry->drivingField);
    // The meshes are made when the car is first built, so a spawner holding all 26 templates pays
    // only for the car it spawns.
    auto assets = std::make_shared<LazyAssets>();
    prefab->build = [spec, entry, assets](Scene& scene) -> SceneObject& {
      if (!assets->built) assets->built = BuildAssets(*spec);
      return BuildModel(scene, *spec, *entry, *assets->built);
    };
    slot = std::move(prefab);
  }
  return slot;
}

}  // namespace content::cars
