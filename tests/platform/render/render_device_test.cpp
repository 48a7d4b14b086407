/*
 * Renders small scenes into a 160 by 120 window and compares single pixels of the picture read
 * back. A test sets up cameras and quads, Frame ticks the world once and reads the screen, and the
 * colours show which camera, face, clear or post effect had the last word. The device, the active
 * scene and the shaders are shared state that SetUp renews, so it has to run again wherever a test
 * wants a fresh game in the middle.
 */
#include "platform/render/render_device.h"

#include <gtest/gtest.h>

#include "platform/base/application.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/post_effect.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace wf {
namespace {

// A unit quad facing -z (towards a camera that looks along +z), wound clockwise as seen.
std::unique_ptr<Mesh> Quad(Color colour) {
  auto mesh = std::make_unique<Mesh>();
  mesh->name = "quad";
  mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  mesh->normals.assign(4, {0, 0, -1});
  mesh->colors.assign(4, colour);
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  // The arrays were written directly, so the change is announced once all are filled.
  mesh->MarkChanged();
  return mesh;
}

class RenderDeviceTest : public testing::Test {
 protected:
  // The fixture owns the meshes and the material, while scene objects are handed pointers to them.
  // TearDown resets the game before these members are destroyed, so no object is left pointing at
  // a freed mesh.
  std::vector<std::unique_ptr<Mesh>> meshes;
  std::unique_ptr<Material> unlit;

  void SetUp() override {
    Application::Reset();
    unlit = std::make_unique<Material>(Shader::Find(shaders::kUnlit));  // shaders belong to the game just started
    SceneWorld::Instance().ResetActiveScene("render test");
    RenderDevice::Instance().Open({160, 120, false, "test"});
  }
  void TearDown() override { Application::Reset(); }

  SceneObject* AddQuad(Vector3 position, Color colour, int layer = 0) {
    meshes.push_back(Quad(colour));
    auto* object = new SceneObject("quad");
    object->set_layer(layer);
    object->transform().set_position(position);
    object->AddComponent<MeshFilter>()->sharedMesh = Ref<Mesh>(meshes.back().get());
    object->AddComponent<MeshRenderer>()->set_sharedMaterial(unlit.get());
    return object;
  }
  Camera* AddCamera(float depth, CameraClear clear, std::uint32_t mask) {
    auto* object = new SceneObject("camera");
    // The camera sits 5 in front of the quads' plane and looks along +z. At that distance half a
    // unit covers about 10 pixels.
    object->transform().set_position({0, 0, -5});
    auto* camera = object->AddComponent<Camera>();
    camera->depth = depth;
    camera->clearFlags = clear;
    camera->cullingMask = mask;
    camera->backgroundColor = {0, 0, 0, 1};
    return camera;
  }
  std::unique_ptr<Texture2D> Frame() {
    // The tick draws the frame, so the screen is read after it.
    SceneWorld::Instance().Tick(1.0f / 30);
    auto shot = std::make_unique<Texture2D>();
    RenderDevice::Instance().ReadScreen(*shot);
    return shot;
  }
};

// Sums the differences of the three colour channels and ignores alpha.
bool Near(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.1f; }

TEST_F(RenderDeviceTest, RightIsRightAndUpIsUp) {
  AddCamera(0, CameraClear::SolidColor, ~0u);
  // At about 20 pixels a unit, a quad centred at 1.2 covers roughly 14 to 35 pixels from the
  // middle, so the sample at 30 falls inside it.
  AddQuad({1.2f, 0, 0}, {1, 0, 0, 1});
  AddQuad({-1.2f, 0, 0}, {0, 0, 1, 1});
  AddQuad({0, 1.2f, 0}, {0, 1, 0, 1});
  auto shot = Frame();
  // Rows of a read-back picture run from the top.
  EXPECT_TRUE(Near(shot->GetPixel(80 + 30, 60), {1, 0, 0, 1})) << "red quad at +x is not on the right";
  EXPECT_TRUE(Near(shot->GetPixel(80 - 30, 60), {0, 0, 1, 1})) << "blue quad at -x is not on the left";
  EXPECT_TRUE(Near(shot->GetPixel(80, 60 - 30), {0, 1, 0, 1})) << "green quad at +y is not at the top";
  // Nothing stands below the centre. A picture flipped top to bottom would show the green quad
  // here.
  EXPECT_TRUE(Near(shot->GetPixel(80, 60 + 30), {0, 0, 0, 1}));
  EXPECT_GT(RenderDevice::Instance().trianglesDrawn(), 0);
}

TEST_F(RenderDeviceTest, CamerasDrawInDepthOrderThroughTheirMasks) {
  // The cameras are created in the opposite order to their depths, so drawing in creation order
  // would give the wrong picture.
  AddCamera(1, CameraClear::Depth, 1u << 5);                                         // drawn second, over the first
  AddCamera(0, CameraClear::SolidColor, 1u << 0);                                    // drawn first
  AddQuad({0, 0, 0}, {1, 0, 0, 1}, 0);                                               // only the first camera sees it
  AddQuad({0, 0, 1}, {1, 1, 1, 1}, 5)->transform().set_localScale({0.5f, 0.5f, 1});  // behind, yet on top
  auto shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel(80, 60), {1, 1, 1, 1})) << "the later camera's quad must cover the earlier's";
  EXPECT_TRUE(Near(shot->GetPixel(80 + 7, 60), {1, 0, 0, 1}));  // the red quad spans 10 pixels each side, the white 4
}

TEST_F(RenderDeviceTest, BackFacesAreCulled) {
  AddCamera(0, CameraClear::SolidColor, ~0u);
  // Half a turn about the vertical axis shows the camera the quad's back, and the background must
  // remain.
  AddQuad({0, 0, 0}, {1, 0, 0, 1})->transform().set_eulerAngles({0, 180, 0});
  auto shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel(80, 60), {0, 0, 0, 1}));
}

// Scales the picture's brightness through the built-in bright shader.
struct Dim : PostEffect {
  float brightness = 0.5f;
  std::unique_ptr<Material> material;
  void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
    if (!material) material = std::make_unique<Material>(Shader::Find(shaders::kBright));
    // Set again for each image, so a change of brightness between frames takes effect in the next
    // one.
    material->SetFloat("_Brightness", brightness);
    Graphics::Blit(source, destination, material.get());
  }
};

TEST_F(RenderDeviceTest, PostEffectsChainInOrderIntoTheCamerasTarget) {
  Camera* camera = AddCamera(0, CameraClear::SolidColor, ~0u);
  AddQuad({0, 0, 0}, {1, 0, 0, 1});
  auto* first = camera->AddComponent<Dim>();
  auto* second = camera->AddComponent<Dim>();
  auto shot = Frame();
  // The red of 1 is halved twice: 1 * 0.5 * 0.5 = 0.25. With the second effect disabled one
  // halving remains, 0.5.
  EXPECT_NEAR(shot->GetPixel(80, 60).r, 0.25f, 0.02f) << "two halvings";
  second->set_enabled(false);
  shot = Frame();
  EXPECT_NEAR(shot->GetPixel(80, 60).r, 0.5f, 0.02f);
  first->brightness = 1;
  shot = Frame();
  EXPECT_NEAR(shot->GetPixel(80, 60).r, 1.0f, 0.02f) << "a pass-through effect changes nothing";
  EXPECT_NEAR(shot->GetPixel(5, 5).r, 0.0f, 0.02f);
}

// The frame starts black wherever its first screen camera does not clear: nothing of the frame before may show
// through a camera that clears only depth or nothing, beside a viewport that leaves part of the screen, or under a
// later camera that tests against depth a post-effect camera never wrote to the screen.
TEST_F(RenderDeviceTest, WhatNoCameraClearsStartsBlackEachFrame) {
  struct Case {
    const char* name;
    CameraClear clear;
    float rectX, rectWidth;
    int x;  // the pixel looked at
  } cases[] = {{"depth only", CameraClear::Depth, 0, 1, 80},
               {"no clear", CameraClear::Nothing, 0, 1, 80},
               {"right half", CameraClear::SolidColor, 0.5f, 0.5f, 40},
               {"left half", CameraClear::SolidColor, 0, 0.5f, 120}};
  for (const Case& c : cases) {
    Application::Reset();
    // SetUp is called by hand because the reset ends the game that the shaders, and so the
    // material, belonged to. Without a restart the cameras of the previous case would also draw.
    SetUp();
    Camera* camera = AddCamera(0, CameraClear::SolidColor, ~0u);
    SceneObject* wall = AddQuad({0, 0, 0}, {1, 1, 1, 1});
    // Twenty units wide, the wall fills the whole view, so the first frame is white at whichever
    // pixel the case looks at.
    wall->transform().set_localScale({20, 20, 1});
    ASSERT_TRUE(Near(Frame()->GetPixel(c.x, 60), {1, 1, 1, 1})) << c.name;
    wall->SetActive(false);
    // Changed after the white frame is on screen, so the next frame leaves the sampled pixel
    // uncleared by the camera. With the right half as viewport, for example, x 40 lies outside its
    // 80 to 159.
    camera->clearFlags = c.clear;
    camera->rect = {c.rectX, 0, c.rectWidth, 1};
    EXPECT_TRUE(Near(Frame()->GetPixel(c.x, 60), {0, 0, 0, 1})) << c.name << ": the last frame shows through";
  }
  Application::Reset();
  SetUp();
  Camera* first = AddCamera(0, CameraClear::SolidColor, 1u << 0);
  AddCamera(1, CameraClear::Nothing, 1u << 5);
  SceneObject* near = AddQuad({0, 0, 0}, {1, 0, 0, 1}, 0);
  AddQuad({0, 0, 1}, {1, 1, 1, 1}, 5);  // behind the red quad, drawn by the second camera
  ASSERT_TRUE(Near(Frame()->GetPixel(80, 60), {1, 0, 0, 1}));
  near->SetActive(false);
  // At brightness 1 the effect leaves the colours as they are, but the first camera now draws into
  // a texture and writes no depth to the screen. The second camera clears nothing, so depth left
  // from the red quad of the frame before would hide the white one behind it.
  first->AddComponent<Dim>()->brightness = 1;
  EXPECT_TRUE(Near(Frame()->GetPixel(80, 60), {1, 1, 1, 1})) << "the red quad's depth is still in the screen's buffer";
}

TEST_F(RenderDeviceTest, BloomBrightensAroundBrightPixels) {
  Camera* camera = AddCamera(0, CameraClear::SolidColor, ~0u);
  AddQuad({0, 0, 0}, {1, 1, 1, 1});  // ten pixels each side of the centre
  struct Bloom : PostEffect {
    std::unique_ptr<Material> m;
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
      if (!m) m = std::make_unique<Material>(Shader::Find(shaders::kBloom));
      // Two half-size textures take turns as source and target, because a pass must not read the
      // texture it is writing.
      RenderTexture* a = RenderTexture::GetTemporary(source.width() / 2, source.height() / 2);
      RenderTexture* b = RenderTexture::GetTemporary(source.width() / 2, source.height() / 2);
      Graphics::Blit(source, a);
      m->SetColor("_colorThreshold", {0.5f, 0.5f, 0.5f, 0});
      Graphics::Blit(*a, b, m.get(), 0);
      // One blur pass spreads along y and the next along x, which together spread the light in
      // both directions.
      m->SetVector("_offsets", {0, 3, 0, 0});
      Graphics::Blit(*b, a, m.get(), 1);
      m->SetVector("_offsets", {3, 0, 0, 0});
      Graphics::Blit(*a, b, m.get(), 1);
      m->SetTexture("_BlurTex", b);
      m->SetColor("_bloomColor", {1, 1, 1, 1});
      m->SetFloat("_bloomFactor", 2);
      Graphics::Blit(source, destination, m.get(), 2);
      // The last blit still reads b through _BlurTex, so the temporaries are given back after it.
      RenderTexture::ReleaseTemporary(a);
      RenderTexture::ReleaseTemporary(b);
    }
  };
  auto plain = Frame();
  camera->AddComponent<Bloom>();
  auto glowing = Frame();
  // The quad ends about 10 pixels from the centre, so 13 is black without the effect, and light
  // there can only have come from the blur.
  float before = plain->GetPixel(80 + 13, 60).r, after = glowing->GetPixel(80 + 13, 60).r;
  EXPECT_LT(before, 0.05f) << "just outside the quad";
  EXPECT_GT(after, before + 0.1f) << "the glow spills past the edge";
}

}  // namespace
}  // namespace wf
