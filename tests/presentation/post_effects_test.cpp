// The cameras' post effects drawn offscreen: each picture is compared with what the effect's formula gives for the
// plain one, and one picture of a bloom over the arena is written to the temporary folder for a person to look at.
#include "presentation/post_effects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/model_asset.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_device.h"
#include "platform/render/renderer.h"
#include "support/fresh_game.h"

namespace game {
namespace {

// Draws a small scene offscreen, reads the picture back and compares its pixels with values worked
// out here from each effect's formula. The effects are components on the fixture's one camera, so
// a test adds one, sets its fields and takes another frame to see the change. Quad supplies an
// even patch of known colour in the middle, which makes the centre pixel predictable. The last
// test draws the arena models instead, and the size and shader swap tests need no picture.
class PostEffects : public wf::testing::FreshGame {
 protected:
  // Renderers are handed pointers to these meshes and materials, so both lists must keep them for
  // as long as frames are drawn.
  std::vector<std::unique_ptr<wf::Mesh>> meshes;
  std::vector<std::unique_ptr<wf::Material>> materials;
  wf::Camera* camera = nullptr;

  void SetUp() override {
    FreshGame::SetUp();
    wf::SceneWorld::Instance().ResetActiveScene("post effects");
    // Pixel positions in the tests rest on this size: 80, 60 is the centre of 160 by 120.
    wf::RenderDevice::Instance().Open({160, 120, false, "post effects"});
    auto* eye = wf::SceneObject::Create("camera");
    eye->transform().set_position({0, 0, -5});
    camera = eye->AddComponent<wf::Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
  }
  // A flat quad of one colour, about twenty pixels across in the middle of the picture.
  void Quad(wf::Color colour) {
    auto mesh = std::make_unique<wf::Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    // The quad faces -z, towards the camera at z -5.
    mesh->normals.assign(4, {0, 0, -1});
    mesh->colors.assign(4, colour);
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->MarkChanged();
    materials.push_back(std::make_unique<wf::Material>(wf::Shader::Find(wf::shaders::kUnlit)));
    auto* object = wf::SceneObject::Create("quad");
    object->AddComponent<wf::MeshFilter>()->sharedMesh = wf::Ref<wf::Mesh>(mesh.get());
    object->AddComponent<wf::MeshRenderer>()->set_sharedMaterial(materials.back().get());
    meshes.push_back(std::move(mesh));
  }
  // Advances the game by one frame and returns a new texture each time, so an earlier picture can
  // be kept and compared with a later one.
  std::unique_ptr<wf::Texture2D> Frame() {
    Frames(1);
    auto shot = std::make_unique<wf::Texture2D>();
    wf::RenderDevice::Instance().ReadScreen(*shot);
    return shot;
  }
  wf::Color Centre() { return Frame()->GetPixel(80, 60); }
};

// Alpha is not compared. The tolerance of 0.02 is about 5 levels out of 255.
void ExpectNear(wf::Color actual, wf::Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 0.02f) << what;
  EXPECT_NEAR(actual.g, expected.g, 0.02f) << what;
  EXPECT_NEAR(actual.b, expected.b, 0.02f) << what;
}

TEST_F(PostEffects, BrightGradesBrightnessThenSaturationThenContrast) {
  Quad({0.8f, 0.4f, 0.2f, 1});
  auto* grade = camera->AddComponent<PostEffect_Bright>();
  grade->brightShader = wf::Ref<wf::Shader>(wf::Shader::Find(wf::shaders::kBright));
  // The first case changes nothing, the next three move one setting each, and the last moves all
  // three, where a wrong order of steps would show.
  struct Case {
    float brightness, saturation, contrast;
  } cases[] = {{1, 1, 1}, {0.5f, 1, 1}, {1, 0, 1}, {1, 1, 0.5f}, {1.2f, 0.5f, 1.5f}};
  for (const Case& c : cases) {
    grade->brightness = c.brightness, grade->saturation = c.saturation, grade->contrast = c.contrast;
    wf::Color in{0.8f, 0.4f, 0.2f, 1}, out;
    float rgb[3] = {in.r * c.brightness, in.g * c.brightness, in.b * c.brightness};
    // For the quad's colour at brightness 1 this is 0.17 + 0.286 + 0.014 = 0.47, the grey that all
    // three channels take at saturation 0.
    float luminance = rgb[0] * 0.2125f + rgb[1] * 0.7154f + rgb[2] * 0.0721f;
    // Contrast scales the distance from 0.5: at 0.5 the channels 0.8, 0.4 and 0.2 become 0.65,
    // 0.45 and 0.35. The last case gives about 0.89, 0.53 and 0.35.
    for (float& v : rgb) v = 0.5f + ((luminance + (v - luminance) * c.saturation) - 0.5f) * c.contrast;
    out = {std::clamp(rgb[0], 0.0f, 1.0f), std::clamp(rgb[1], 0.0f, 1.0f), std::clamp(rgb[2], 0.0f, 1.0f), 1};
    ExpectNear(Centre(), out,
               "b " + std::to_string(c.brightness) + " s " + std::to_string(c.saturation) + " c " +
                   std::to_string(c.contrast));
  }
  wf::Material* first = grade->material();
  EXPECT_EQ(grade->material(), first) << "one material while the shader stays";
}

TEST_F(PostEffects, WithoutTheirShaderBothPassThePictureOn) {
  Quad({0.8f, 0.4f, 0.2f, 1});
  wf::Color plain = Centre();
  auto* grade = camera->AddComponent<PostEffect_Bright>();
  // Applied, this would darken red from 0.8 to 0.16, so an unchanged picture shows that the grade
  // was passed over.
  grade->brightness = 0.2f;
  ExpectNear(Centre(), plain, "grade without a shader");
  EXPECT_EQ(grade->material(), nullptr);
  // Switched off so that the next picture tests the bloom alone.
  grade->set_enabled(false);
  auto* bloom = camera->AddComponent<BloomEffect>();
  ExpectNear(Centre(), plain, "bloom without a shader");
  EXPECT_EQ(bloom->material(), nullptr);
}

TEST_F(PostEffects, BloomAddsTheBlurredExcessOverItsThreshold) {
  Quad({0.75f, 0.75f, 0.75f, 1});
  auto plain = Frame();
  auto* bloom = camera->AddComponent<BloomEffect>();
  bloom->curShader = wf::Ref<wf::Shader>(wf::Shader::Find(wf::shaders::kBloom));
  auto glowing = Frame();
  // At the centre the blur of an even patch is the patch: 0.75 + (0.75 - 0.5) x white x 0.5.
  float expected = 0.75f + 0.25f * 0.5f;
  ExpectNear(glowing->GetPixel(80, 60), {expected, expected, expected, 1}, "the centre");
  // The quad reaches about 10 pixels from the centre, so 11 is just outside it, black in the plain
  // picture and lit only by the blur.
  EXPECT_GT(glowing->GetPixel(80 + 11, 60).r, plain->GetPixel(80 + 11, 60).r + 0.01f) << "the glow spills over";
  ExpectNear(glowing->GetPixel(5, 5), {0, 0, 0, 1}, "far from the quad");

  bloom->bloomColor = {1, 0, 0, 1};
  // Red gains the whole excess of 0.25 and reaches 1; the tint has no green or blue, so those stay
  // at 0.75.
  bloom->bloomFactor = 1;
  ExpectNear(Centre(), {1, 0.75f, 0.75f, 1}, "a red tint at full strength");
  // The quad is now below the threshold. The excess is held at zero, since a negative one would
  // darken the picture.
  bloom->colorThreshold = {0.9f, 0.9f, 0.9f, 1};
  ExpectNear(Centre(), {0.75f, 0.75f, 0.75f, 1}, "nothing over a higher threshold");
}

TEST_F(PostEffects, BloomWorksOnTexturesReducedByItsDownSample) {
  // No camera or scene object is needed: the size follows from downSample and the arguments.
  BloomEffect bloom;
  struct Case {
    // Each step halves both sides, so 2 turns 160 by 120 into 40 by 30. Forty steps would bring 16
    // to nothing, and the result is held at 1 by 1, the smallest usable texture.
    int downSample, width, height, w, h;
  } cases[] = {{1, 1280, 720, 640, 360}, {0, 1280, 720, 1280, 720}, {2, 160, 120, 40, 30}, {40, 16, 16, 1, 1}};
  for (const Case& c : cases) {
    bloom.downSample = c.downSample;
    EXPECT_EQ(bloom.WorkingSize(c.width, c.height), std::make_pair(c.w, c.h)) << c.downSample;
  }
}

TEST_F(PostEffects, AShaderSwapMakesANewMaterial) {
  auto* bloom = camera->AddComponent<BloomEffect>();
  bloom->curShader = wf::Ref<wf::Shader>(wf::Shader::Find(wf::shaders::kBloom));
  wf::Material* first = bloom->material();
  ASSERT_TRUE(first);
  EXPECT_EQ(bloom->material(), first);
  bloom->curShader = wf::Ref<wf::Shader>(wf::Shader::Find(wf::shaders::kBright));
  ASSERT_TRUE(bloom->material());
  // The shader is the thing to compare: a new material may be given the address of a freed one, so
  // a different pointer is not certain.
  EXPECT_EQ(bloom->material()->shader(), wf::Shader::Find(wf::shaders::kBright));
}

TEST_F(PostEffects, ADeviceThatDrawsNothingTurnsThemOffWithAWarning) {
  wf::RenderDevice::Instance().Close();
  // Starts listening before the component exists, so a warning given at any point from its
  // creation on is caught.
  wf::testing::LogLines log;
  auto* bloom = camera->AddComponent<BloomEffect>();
  Frames(1);
  EXPECT_FALSE(bloom->enabled());
  EXPECT_TRUE(log.Has("!!"));
}

// A file that cannot be opened gives an empty vector, not an error; the callers find out when no
// model comes back.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PostEffects, BloomOverTheArena) {
  wf::RenderDevice::Instance().Open({960, 540, false, "bloom"});
  wf::Screen::SetSize(960, 540);
  auto arena = wf::ModelAsset::FromGltf(ReadFile(std::string(WF_ART_DIR) + "/models/arena.glb"), "arena.glb");
  ASSERT_TRUE(arena);
  arena->Instantiate();
  // Keeps the loaded models alive while their instances are drawn.
  std::vector<std::shared_ptr<wf::ModelAsset>> figures;
  float x = -2.5f;
  for (const char* name : {"hero_knight", "hero_mage", "monster_goblin", "monster_brute"}) {
    auto figure = wf::ModelAsset::FromGltf(ReadFile(std::string(WF_ART_DIR) + "/models/" + name + ".glb"), name);
    // A figure that does not load is skipped and x stays where it was, so the row has no gap.
    if (!figure) continue;
    figure->Instantiate()->transform().set_position({x, 0, -1});
    x += 1.7f;
    figures.push_back(std::move(figure));
  }
  wf::SceneObject::Create("sun")->AddComponent<wf::Light>();
  camera->transform().set_position({0, 4.5f, -8});
  camera->transform().set_eulerAngles({22, 0, 0});
  // Taken before the bloom is added, with camera and light already in place, so the glow is the
  // only difference between the two pictures.
  auto plain = Frame();
  auto* bloom = camera->AddComponent<BloomEffect>();
  bloom->curShader = wf::Ref<wf::Shader>(wf::Shader::Find(wf::shaders::kBloom));
  bloom->colorThreshold = {0.45f, 0.45f, 0.45f, 1};
  bloom->bloomFactor = 1.2f;
  bloom->samplerScale = 2;
  bloom->bloomColor = {1, 0.9f, 0.7f, 1};
  auto shot = Frame();
  const auto png = shot->EncodeToPNG();
  std::ofstream(std::filesystem::temp_directory_path() / "wf_bloom_arena.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  float before = 0, after = 0;
  // Every ninth pixel each way gives 107 x 60 = 6420 samples. Red and green are summed, and the
  // bloom has to lift the total by more than 2 percent.
  for (int y = 0; y < shot->height(); y += 9)
    for (int px = 0; px < shot->width(); px += 9) {
      before += plain->GetPixel(px, y).r + plain->GetPixel(px, y).g;
      after += shot->GetPixel(px, y).r + shot->GetPixel(px, y).g;
    }
  EXPECT_GT(after, before * 1.02f) << "the lit arena glows";
}

}  // namespace
}  // namespace game
