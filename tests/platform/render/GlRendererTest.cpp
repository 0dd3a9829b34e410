// GlRenderer through SDL's offscreen driver: a lit scene's picture (not mirrored, sky above ground,
// shadows not black), the UI overlay at its pixels, render-texture cameras, screenshots and bad input.
// Skips when this machine cannot create a GL context.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Billboard.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiDrawList.h"

namespace platform::render {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

glm::ivec4 Pixel(const Image& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

bool Reddish(glm::ivec4 p) { return p.r > 90 && p.r > 2 * p.g && p.r > 2 * p.b; }

std::shared_ptr<Material> Colored(glm::vec4 color) {
  auto m = std::make_shared<Material>();
  m->baseColor = color;
  return m;
}

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().SetConsoleLevel(spdlog::level::warn);
    RendererOptions options;
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.window.offscreen = true;
    options.quality.shadowMapSize = 1024;
    renderer = GlRenderer::Create(engine.log(), options);
    if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context through the offscreen driver on this machine";
    RenderSystem::Install(engine);  // the worlds this renderer draws; it is called directly
  }

  // Ground, a red box at the origin, a green box to the right (+x), the sun, and a camera behind
  // the boxes (at -z) looking forward (+z) and a little down.
  void BuildScene() {
    Scene& scene = engine.activeScene();
    SceneObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<MeshRenderer>(MeshBuilder::Plane({200, 200}), Colored({0.45f, 0.47f, 0.45f, 1}));
    SceneObject& red = scene.CreateObject("RedBox");
    red.transform().SetPosition({0, 1, 0});
    red.AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), Colored({0.85f, 0.1f, 0.08f, 1}));
    SceneObject& green = scene.CreateObject("GreenBox");
    green.transform().SetPosition({4, 1, 0});
    green.AddComponent<MeshRenderer>(MeshBuilder::Box({1.5f, 2, 1.5f}), Colored({0.1f, 0.8f, 0.1f, 1}));
    SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    scene.CreateObject("Settings").AddComponent<RenderSettings>();
    SceneObject& cam = scene.CreateObject("Camera");
    cam.transform().SetPosition({0, 2.2f, -8});
    cam.transform().SetEulerAngles({8, 0, 0});
    camera = &cam.AddComponent<Camera>();
  }

  Image DrawAndCapture() {
    renderer->Draw(engine);
    Image frame;
    EXPECT_TRUE(renderer->CaptureFrame(frame));
    return frame;
  }

  Engine engine;
  std::unique_ptr<GlRenderer> renderer;
  Camera* camera = nullptr;
};

TEST_F(GlRendererTest, LitSceneIsUprightUnmirroredAndShadowsAreNotBlack) {
  BuildScene();
  const Image frame = DrawAndCapture();
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);
  EXPECT_EQ(engine.screenSize(), glm::ivec2(kWidth, kHeight));

  EXPECT_TRUE(Reddish(Pixel(frame, kWidth / 2, kHeight / 2)));
  // +x is to the right on screen: the green box is right of centre, never left.
  auto greenAt = [&](int x, int y) {
    const glm::ivec4 p = Pixel(frame, x, y);
    return p.g > 90 && p.g > 2 * p.r && p.g > 2 * p.b;
  };
  int greenRight = 0, greenLeft = 0;
  for (int x = 0; x < kWidth; ++x) (x > kWidth / 2 ? greenRight : greenLeft) += greenAt(x, kHeight / 2) ? 1 : 0;
  EXPECT_GT(greenRight, 5);
  EXPECT_EQ(greenLeft, 0);

  // Sky at the top is bluish and brighter than the ground at the bottom.
  const glm::ivec4 sky = Pixel(frame, 5, 3), ground = Pixel(frame, 5, kHeight - 3);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.r + sky.g + sky.b, ground.r + ground.g + ground.b + 30);
  // No pixel of the lit scene is black: ambient reaches shadowed faces.
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) {
      const glm::ivec4 p = Pixel(frame, x, y);
      ASSERT_GT(p.r + p.g + p.b, 40) << "black pixel at " << x << "," << y;
    }

  // A later frame draws the same picture: nothing an earlier one left behind (culling, blending)
  // hides the sky or the scene, which would show the frame before instead.
  renderer->Present();
  camera->clearFlags = Camera::ClearFlags::SolidColor;
  camera->backgroundColor = {1, 0, 1, 1};
  DrawAndCapture();
  renderer->Present();
  camera->clearFlags = Camera::ClearFlags::Sky;
  const Image again = DrawAndCapture();
  for (int y = 0; y < kHeight; y += 8)
    for (int x = 0; x < kWidth; x += 8) ASSERT_EQ(Pixel(again, x, y), Pixel(frame, x, y)) << "at " << x << "," << y;

  const RenderStats& stats = renderer->stats();
  EXPECT_EQ(stats.cameras, 1);
  EXPECT_EQ(stats.objectsDrawn, 3);
  EXPECT_GT(stats.shadowTriangles, 0);
  EXPECT_GT(stats.drawCalls, 3);
}

TEST_F(GlRendererTest, OneShadowMapServesEveryCameraAndACameraCanDoWithoutShadows) {
  BuildScene();
  const Image shadowed = DrawAndCapture();
  const std::int64_t oneCamera = renderer->stats().shadowTriangles;
  ASSERT_GT(oneCamera, 0);
  renderer->Present();

  // A back-up camera into a texture reads the same map: the shadow pass is not drawn twice.
  SceneObject& backup = engine.activeScene().CreateObject("BackupCamera");
  backup.transform().SetPosition({0, 3, 6});
  backup.transform().SetEulerAngles({15, 180, 0});
  Camera& rear = backup.AddComponent<Camera>();
  rear.targetTexture = std::make_shared<RenderTexture>(RenderTexture{64, 48});
  DrawAndCapture();
  EXPECT_EQ(renderer->stats().cameras, 2);
  EXPECT_EQ(renderer->stats().shadowTriangles, oneCamera);
  renderer->Present();

  // Without shadows on either camera no map is drawn, and the ground in the box's shadow is lighter.
  camera->shadows = false;
  rear.shadows = false;
  const Image plain = DrawAndCapture();
  EXPECT_EQ(renderer->stats().shadowTriangles, 0);
  int lighter = 0;
  for (int y = kHeight / 2; y < kHeight; y += 2)
    for (int x = 0; x < kWidth; x += 2) {
      const glm::ivec4 a = Pixel(plain, x, y), b = Pixel(shadowed, x, y);
      if (a.r + a.g + a.b > b.r + b.g + b.b + 30) ++lighter;
    }
  EXPECT_GT(lighter, 20);
}

TEST_F(GlRendererTest, ATextureCameraDrawnEveryThirdFrameKeepsItsPictureBetween) {
  BuildScene();
  Camera& map = engine.activeScene().CreateObject("MapCamera").AddComponent<Camera>();
  map.targetTexture = std::make_shared<RenderTexture>(RenderTexture{32, 32});
  map.clearFlags = Camera::ClearFlags::SolidColor;
  map.drawEvery = 3;
  int drawn = 0, last = -1;
  for (int frame = 0; frame < 9; ++frame) {
    // Each frame asks for another colour; the texture shows it only on the frames it is drawn.
    map.backgroundColor = {static_cast<float>(frame) / 10.0f, 0.0f, 0.0f, 1.0f};
    DrawAndCapture();
    const bool mapDrawn = renderer->stats().cameras == 2;
    Image picture;
    ASSERT_TRUE(renderer->ReadRenderTexture(*map.targetTexture, picture));
    const int red = picture.rgba[0];
    renderer->Present();
    if (frame == 0) {
      EXPECT_TRUE(mapDrawn) << "a texture not drawn yet is drawn at once";
    }
    if (mapDrawn) {
      ++drawn;
      EXPECT_NE(red, last) << "frame " << frame;
    } else {
      EXPECT_EQ(red, last) << "frame " << frame << " keeps the last picture";
    }
    last = red;
  }
  // The first frame, then one in three.
  EXPECT_GE(drawn, 3);
  EXPECT_LE(drawn, 4);
}

TEST_F(GlRendererTest, ABillboardStandsInOnlyBeyondItsDistanceAndInView) {
  BuildScene();
  SceneObject& tree = engine.activeScene().CreateObject("FarTree");
  tree.transform().SetPosition({0, 2, 12});  // 20 m from the camera
  auto& sprite = tree.AddComponent<platform::render::Billboard>();
  sprite.size = {4, 6};
  DrawAndCapture();
  const std::int64_t withSprite = renderer->stats().triangles;
  renderer->Present();
  struct Case {
    float showBeyond;
    bool drawn;
  };
  for (const Case c : {Case{0.0f, true}, Case{15.0f, true}, Case{25.0f, false}}) {
    SCOPED_TRACE(c.showBeyond);
    sprite.showBeyond = c.showBeyond;
    DrawAndCapture();
    EXPECT_EQ(renderer->stats().triangles, c.drawn ? withSprite : withSprite - 2);
    renderer->Present();
  }
  // Behind the camera it costs nothing either.
  sprite.showBeyond = 0.0f;
  tree.transform().SetPosition({0, 2, -30});
  DrawAndCapture();
  EXPECT_EQ(renderer->stats().triangles, withSprite - 2);
  renderer->Present();
}

TEST_F(GlRendererTest, DistanceCullingIsAPerCameraSwitch) {
  BuildScene();
  // The boxes are 8 m or more from the camera; with a 5 m reach they are dropped.
  for (const char* name : {"RedBox", "GreenBox"})
    engine.activeScene().Find(name)->GetComponent<MeshRenderer>()->cullDistance = 5.0f;
  const Image culled = DrawAndCapture();
  EXPECT_EQ(renderer->stats().objectsDrawn, 1);
  EXPECT_FALSE(Reddish(Pixel(culled, kWidth / 2, kHeight / 2)));
  renderer->Present();
  camera->distanceCulling = false;
  const Image all = DrawAndCapture();
  EXPECT_EQ(renderer->stats().objectsDrawn, 3);
  EXPECT_TRUE(Reddish(Pixel(all, kWidth / 2, kHeight / 2)));
}

TEST_F(GlRendererTest, TransparentObjectsBlendFarToNearWhicheverCameFirst) {
  BuildScene();
  // Two half-transparent panels in front of the camera, the near one made first: drawn in that
  // order the far one would cover it.
  auto panel = [&](const char* name, float z, glm::vec4 color) {
    SceneObject& o = engine.activeScene().CreateObject(name);
    o.transform().SetPosition({0, 2.2f, z});
    o.transform().SetEulerAngles({-90, 0, 0});
    auto material = Colored(color);
    material->transparent = true;
    material->unlit = true;
    material->doubleSided = true;
    o.AddComponent<MeshRenderer>(MeshBuilder::Plane({3, 3}), material);
  };
  panel("NearBlue", -6.0f, {0, 0, 1, 0.6f});
  panel("FarYellow", -5.0f, {1, 1, 0, 0.6f});
  const glm::ivec4 p = Pixel(DrawAndCapture(), kWidth / 2, kHeight / 2 - 10);
  // Blue last: blue outweighs the yellow's red and green.
  EXPECT_GT(p.b, p.r);
  EXPECT_GT(p.b, p.g);
}

// Opaque draws go near first, but where two surfaces meet at the same depth (paint on a road, far
// away) the one with the higher draw order must show whichever is nearer: here a base whose far
// piece puts its centre behind the patch, sharing the patch's square to the last bit.
TEST_F(GlRendererTest, ACoplanarPatchWithTheHigherDrawOrderShowsWhicheverIsNearer) {
  BuildScene();
  const MeshRef square = MeshBuilder::Plane({2, 2});
  const glm::mat4 near = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.05f, -5));
  const glm::mat4 far = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.05f, 40));
  const MeshRef base = MeshBuilder::Merge(
      std::vector<MeshPart>{{.mesh = square.get(), .transform = near}, {.mesh = square.get(), .transform = far}});
  const MeshRef patch = MeshBuilder::Merge(std::vector<MeshPart>{{.mesh = square.get(), .transform = near}});
  auto flat = [&](const char* name, const MeshRef& mesh, glm::vec4 color, int drawOrder) {
    auto material = Colored(color);
    material->unlit = true;
    material->drawOrder = drawOrder;
    engine.activeScene().CreateObject(name).AddComponent<MeshRenderer>(mesh, material);
  };
  flat("Patch", patch, {1, 0, 0, 1}, 2);
  flat("Base", base, {0, 0, 1, 1}, 1);
  const glm::ivec4 p = Pixel(DrawAndCapture(), kWidth / 2, kHeight - 12);
  EXPECT_TRUE(Reddish(p)) << p.r << " " << p.g << " " << p.b;
}

TEST_F(GlRendererTest, AntiAliasingSmoothsEdgesAndLeavesFlatAreasAlone) {
  // An unlit white triangle with a slanted edge on black: without anti-aliasing the edge has only the
  // two colours, with it the stairs get blended steps.
  SceneObject& eye = engine.activeScene().CreateObject("Camera");
  eye.transform().SetPosition({0, 0, -5});
  Camera& view = eye.AddComponent<Camera>();
  view.clearFlags = Camera::ClearFlags::SolidColor;
  view.backgroundColor = {0, 0, 0, 1};
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {{-2, -1.5f, 0}, {-1.5f, 1.5f, 0}, {2, -1.2f, 0}};
  mesh->indices = {0, 1, 2};
  mesh->RecalculateBounds();
  auto white = Colored({1, 1, 1, 1});
  white->unlit = true;
  white->doubleSided = true;
  engine.activeScene().CreateObject("Wedge").AddComponent<MeshRenderer>(mesh, white);

  auto steps = [](const Image& frame) {
    int blended = 0;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4)
      if (frame.rgba[i] > 20 && frame.rgba[i] < 235) ++blended;
    return blended;
  };
  RenderQuality quality = renderer->quality();
  ASSERT_EQ(quality.antiAliasing, AntiAliasing::Fxaa);  // on by default
  quality.antiAliasing = AntiAliasing::Off;
  renderer->SetQuality(quality);
  const Image hard = DrawAndCapture();
  renderer->Present();
  quality.antiAliasing = AntiAliasing::Fxaa;
  renderer->SetQuality(quality);
  const Image smooth = DrawAndCapture();
  EXPECT_LT(steps(hard), 5);
  EXPECT_GT(steps(smooth), 100);
  // Inside the triangle and in the background nothing changes.
  for (glm::ivec2 at : {glm::ivec2(kWidth / 2, kHeight / 2 + 10), glm::ivec2(5, 5), glm::ivec2(kWidth - 5, 5)})
    EXPECT_EQ(Pixel(smooth, at.x, at.y), Pixel(hard, at.x, at.y)) << at.x << "," << at.y;
}

TEST_F(GlRendererTest, QualityOptionsChangeBetweenFrames) {
  BuildScene();
  LogCapture capture(engine.log());
  RenderQuality quality = renderer->quality();
  DrawAndCapture();
  const std::int64_t shadowTriangles = renderer->stats().shadowTriangles;
  ASSERT_GT(shadowTriangles, 0);
  renderer->Present();

  // A bigger, harder shadow map still draws the same casters.
  quality.shadowMapSize = 2048;
  quality.shadowFilter = ShadowFilter::Hard;
  renderer->SetQuality(quality);
  EXPECT_EQ(renderer->quality().shadowMapSize, 2048);
  const Image hard = DrawAndCapture();
  EXPECT_EQ(renderer->stats().shadowTriangles, shadowTriangles);
  EXPECT_TRUE(Reddish(Pixel(hard, kWidth / 2, kHeight / 2)));
  renderer->Present();

  // No shadow distance: no shadow pass.
  quality.shadowDistanceScale = 0.0f;
  renderer->SetQuality(quality);
  DrawAndCapture();
  EXPECT_EQ(renderer->stats().shadowTriangles, 0);
  renderer->Present();

  // Half the draw distance drops the boxes whose 12 m reach no longer covers their 8 m.
  for (const char* name : {"RedBox", "GreenBox"})
    engine.activeScene().Find(name)->GetComponent<MeshRenderer>()->cullDistance = 12.0f;
  DrawAndCapture();
  EXPECT_EQ(renderer->stats().objectsDrawn, 3);
  renderer->Present();
  quality.drawDistanceScale = 0.5f;
  renderer->SetQuality(quality);
  DrawAndCapture();
  EXPECT_EQ(renderer->stats().objectsDrawn, 1);
  for (const LogLine& line : capture.Lines()) EXPECT_NE(line.category, "render") << line.text;
}

TEST_F(GlRendererTest, UiQuadsDrawAtTheirPixelsWithTheirColourAndClip) {
  BuildScene();
  UiDrawList list;
  list.screenSize = {kWidth, kHeight};
  auto quad = [&](glm::vec2 at, glm::vec2 size, glm::vec4 color, glm::vec4 clip) {
    const auto base = static_cast<std::uint32_t>(list.vertices.size());
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)})
      list.vertices.push_back(UiVertex{at + corner * size, corner, color});
    UiDrawCommand cmd;
    cmd.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    cmd.indexCount = 6;
    cmd.clipRect = clip;
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
    list.commands.push_back(cmd);
  };
  quad({20, 30}, {40, 20}, {0, 0, 1, 1}, {0, 0, 1e9f, 1e9f});
  // Half of this one is clipped away.
  quad({200, 100}, {60, 40}, {1, 1, 0, 1}, {200, 100, 30, 40});
  // A broken command (indices past the end) is skipped, the rest still drawn.
  list.commands.push_back(UiDrawCommand{nullptr, nullptr, {0, 0, 1e9f, 1e9f}, 6, 600});
  glm::ivec2 askedSize{0};
  renderer->SetUiSource([&](glm::ivec2 size) {
    askedSize = size;
    return &list;
  });
  const Image frame = DrawAndCapture();
  EXPECT_EQ(askedSize, glm::ivec2(kWidth, kHeight));
  EXPECT_EQ(Pixel(frame, 40, 40), glm::ivec4(0, 0, 255, 255));  // top-left origin, y down
  EXPECT_NE(Pixel(frame, 40, 55), glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(Pixel(frame, 215, 120), glm::ivec4(255, 255, 0, 255));
  EXPECT_NE(Pixel(frame, 245, 120), glm::ivec4(255, 255, 0, 255));
}

TEST_F(GlRendererTest, RenderTextureCameraDrawsIntoItsTargetAndTheUiCanShowIt) {
  BuildScene();
  Scene& scene = engine.activeScene();
  SceneObject& mirrorCam = scene.CreateObject("MirrorCamera");
  mirrorCam.transform().SetPosition({0, 1, -4});
  Camera& rtCamera = mirrorCam.AddComponent<Camera>();
  rtCamera.targetTexture = std::make_shared<RenderTexture>(RenderTexture{64, 48});
  rtCamera.clearFlags = Camera::ClearFlags::SolidColor;
  rtCamera.backgroundColor = {0, 0, 0, 1};

  // Show the render texture in the top-left 64x48 pixels: its top half must come out on top.
  UiDrawList list;
  list.screenSize = {kWidth, kHeight};
  for (glm::vec2 c : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)})
    list.vertices.push_back(UiVertex{c * glm::vec2(64, 48), c, glm::vec4(1)});
  list.indices = {0, 1, 2, 0, 2, 3};
  list.commands.push_back(UiDrawCommand{nullptr, rtCamera.targetTexture, {0, 0, 1e9f, 1e9f}, 0, 6});
  renderer->SetUiSource([&](glm::ivec2) { return &list; });

  const Image frame = DrawAndCapture();
  EXPECT_EQ(renderer->stats().cameras, 2);
  Image target;
  ASSERT_TRUE(renderer->ReadRenderTexture(*rtCamera.targetTexture, target));
  ASSERT_EQ(target.width, 64);
  ASSERT_EQ(target.height, 48);
  EXPECT_TRUE(Reddish(Pixel(target, 32, 24)));
  // Upright in the target (rows top to bottom): the ground under the box is below, not above.
  const glm::ivec4 top = Pixel(target, 32, 1), bottom = Pixel(target, 32, 46);
  EXPECT_FALSE(Reddish(bottom));
  EXPECT_NE(top, bottom);
  // The UI shows it the same way up.
  EXPECT_EQ(Pixel(frame, 32, 24), Pixel(target, 32, 24));
  EXPECT_EQ(Pixel(frame, 32, 46), Pixel(target, 32, 46));
}

TEST_F(GlRendererTest, ScreenshotWritesPngAndFailuresAreReportedNotThrown) {
  BuildScene();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbside_render_test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path png = dir / "frame.png";
  std::filesystem::remove(png);
  LogCapture capture(engine.log());

  renderer->Draw(engine);
  ASSERT_TRUE(renderer->SaveScreenshot(png));
  EXPECT_GT(std::filesystem::file_size(png), 100u);
  EXPECT_FALSE(renderer->SaveScreenshot(dir / "no_such_dir" / "frame.png"));
  // The line says why, in the system's words.
  EXPECT_TRUE(capture.Contains(std::string("frame.png': ") + std::strerror(ENOENT)));
  renderer->Present();
  // After the swap the back buffer is gone: asking again is an error, not a stale picture.
  EXPECT_FALSE(renderer->SaveScreenshot(png));
  EXPECT_TRUE(capture.Contains("capture after Draw and before Present"));
}

TEST_F(GlRendererTest, BrokenMeshesAndImagesAreSkippedWithOneWarning) {
  BuildScene();
  auto broken = std::make_shared<Mesh>();
  broken->name = "Broken";
  broken->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  broken->indices = {0, 1, 7};
  broken->RecalculateBounds();
  engine.activeScene().CreateObject("Bad").AddComponent<MeshRenderer>(broken);
  auto badImage = std::make_shared<Image>(Image{4, 4, std::vector<std::uint8_t>(10), 1, false, {}});
  auto textured = Colored({1, 1, 1, 1});
  textured->texture = badImage;
  engine.activeScene().Find("RedBox")->GetComponent<MeshRenderer>()->materials = {textured};
  LogCapture capture(engine.log());
  renderer->Draw(engine);
  renderer->Draw(engine);
  std::size_t meshWarnings = 0, imageWarnings = 0;
  for (const LogLine& line : capture.Lines()) {
    if (line.category != "render") continue;
    meshWarnings += line.text.find("mesh 'Broken' is not drawn: index 7 out of range") != std::string::npos;
    imageWarnings += line.text.find("image of 4x4 with 10 bytes") != std::string::npos;
  }
  EXPECT_EQ(meshWarnings, 1u);
  EXPECT_EQ(imageWarnings, 1u);
  Image frame;
  ASSERT_TRUE(renderer->CaptureFrame(frame));
  // The box still draws, white where its texture failed.
  const glm::ivec4 centre = Pixel(frame, kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.g, 100);
}

// A picture painted when first drawn (Image::paint) is painted once, before its upload, and drawn
// with the pixels it was painted with.
TEST_F(GlRendererTest, APicturePaintedOnFirstDrawIsPaintedOnceAndDrawn) {
  BuildScene();
  auto picture = std::make_shared<Image>();
  picture->width = picture->height = 8;
  int paints = 0;
  picture->paint = [&paints](Image& image) {
    ++paints;
    image.rgba.clear();
    for (int i = 0; i < image.width * image.height; ++i) image.rgba.insert(image.rgba.end(), {20, 230, 20, 255});
  };
  auto textured = Colored({1, 1, 1, 1});
  textured->texture = picture;
  engine.activeScene().Find("RedBox")->GetComponent<MeshRenderer>()->materials = {textured};
  LogCapture capture(engine.log());
  renderer->Draw(engine);
  renderer->Present();
  renderer->Draw(engine);
  EXPECT_EQ(paints, 1);
  EXPECT_FALSE(capture.Contains("is not drawn"));
  Image frame;
  ASSERT_TRUE(renderer->CaptureFrame(frame));
  const glm::ivec4 centre = Pixel(frame, kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.g, centre.r + 60) << "the box shows the painted green";
}

// The engine's quality level reaches the GL renderer through the render system: the lowest level
// draws the scene without its shadows, the highest with them.
TEST_F(GlRendererTest, QualityLevelsReachTheRendererAndChangeTheFrame) {
  BuildScene();
  GlRenderer* gl = renderer.get();
  RenderSystem& system = *RenderSystem::Of(engine);
  system.SetBackend(std::move(renderer));
  auto draw = [&] {
    gl->Draw(engine);
    Image frame;
    EXPECT_TRUE(gl->CaptureFrame(frame));
    gl->Present();
    return frame;
  };
  system.SetQualityLevel(5);
  EXPECT_EQ(gl->quality(), kQualityLevels[5]);
  const Image high = draw();
  system.SetQualityLevel(0);
  EXPECT_EQ(gl->quality(), kQualityLevels[0]);
  const Image low = draw();
  // Pixels one frame draws clearly darker in every channel than the other: the shadows.
  auto darkerIn = [](const Image& a, const Image& b) {
    int darker = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
      if (a.rgba[i] + 15 < b.rgba[i] && a.rgba[i + 1] + 15 < b.rgba[i + 1] && a.rgba[i + 2] + 15 < b.rgba[i + 2])
        ++darker;
    return darker;
  };
  EXPECT_GT(darkerIn(high, low), 150) << "the boxes' shadows are gone at the lowest level";
  EXPECT_LT(darkerIn(low, high), 20) << "and nothing else darkens";
}

}  // namespace
}  // namespace platform::render
