/*
 * Checks that glTF models are read into the engine's mirrored space, that bad ones fail with their
 * name in the error, and that a generated figure animates and draws. A small triangle kept as text
 * serves the exact checks, and altered copies of it serve the failures. Model files from the art
 * folder serve the skeleton, clip and picture tests. Models own the meshes that scene objects
 * draw, so the scene has to be cleared before its model is released.
 */
#include "platform/assets/model_asset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/base/error.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderer.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  // A missing file gives an empty vector rather than an error here; FromGltf then refuses it, as
  // the "empty" case below shows.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Text(std::string_view s) { return {s.begin(), s.end()}; }

// One triangle whose buffer holds the positions (0,0,0) (1,0,0) (0,1,0) and indices 0 1 `last`.
std::string TriangleGltf(int last) {
  // A `last` other than 2 always gives 99. The indices start at byte 36, a multiple of three, so
  // they begin on a base64 group and these eight characters can be swapped whole.
  std::string indices = last == 2 ? "AAABAAIA" : "AAABAGMA";  // uint16 0, 1, 2 or 0, 1, 99
  // The buffer is 36 bytes of positions (3 vertices of 3 floats), 6 bytes of indices and 2 of
  // padding, 44 in all.
  return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"name":"tri","mesh":0}],
    "meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
    "buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA)" +
         indices + R"(AAA="}],
    "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],
    "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
                 {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";
}

// The good triangle with one piece of its text replaced.
std::string Altered(std::string_view from, std::string_view to) {
  std::string s = TriangleGltf(2);
  // `from` must occur in the text, since replace throws std::out_of_range when find returns npos.
  // Just the first match changes. The new text may have another length because JSON stores no
  // offsets into itself.
  s.replace(s.find(from), from.size(), to);
  return s;
}

class ModelAssetTest : public testing::FreshGame {};

TEST_F(ModelAssetTest, ReadsATriangleMirroredIntoOurSpace) {
  auto model = ModelAsset::FromGltf(Text(TriangleGltf(2)), "tri.gltf");
  ASSERT_EQ(model->meshes.size(), 1u);
  const Mesh& mesh = *model->meshes[0];
  EXPECT_EQ(mesh.vertices.size(), 3u);
  // Negating x turns the triangle inside out, so the last two indices are swapped to restore its
  // facing: 0 1 2 becomes 0 2 1, and the vertex at x = 1 lands at -1.
  EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{0, 2, 1})) << "turned to wind clockwise";
  EXPECT_EQ(mesh.vertices[1], Vector3(-1, 0, 0));
  EXPECT_EQ(mesh.vertices[2], Vector3(0, 1, 0));
}

TEST_F(ModelAssetTest, BadModelsAreErrorsThatNameThem) {
  // Each case breaks one thing. The longer view would end at 36 + 60 = 96 in a buffer of 44 bytes.
  // COLOR_0 points first at accessor 7, which does not exist, then at accessor 1, the scalar
  // indices. The binary case reaches the loader as five bytes, as the view made from the literal
  // ends at its first zero; a GLB header needs twelve.
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
      {"index beyond the vertices", Text(TriangleGltf(99))},
      {"not json", Text("{ nope")},
      {"empty", {}},
      {"truncated binary", Text("glTF\x02\x00\x00\x00")},
      // three times this count wraps round to 2, and so would the span it claims
      {"count that wraps", Text(Altered(R"("count":3,"type":"VEC3")", R"("count":6148914691236517206,"type":"VEC3")"))},
      {"view beyond its buffer",
       Text(Altered(R"("byteOffset":36,"byteLength":6)", R"("byteOffset":36,"byteLength":60)"))},
      {"missing colour accessor", Text(Altered(R"({"POSITION":0})", R"({"POSITION":0,"COLOR_0":7})"))},
      {"colours of one part", Text(Altered(R"({"POSITION":0})", R"({"POSITION":0,"COLOR_0":1})"))},
  };
  for (auto& [what, bytes] : cases) {
    try {
      ModelAsset::FromGltf(bytes, "broken.glb");
      ADD_FAILURE() << what << " was read";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("broken.glb"), std::string::npos) << what << ": " << e.what();
    }
  }
}

class FigureTest : public testing::FreshGame {
 protected:
  // Owns the meshes; `figure` is a plain pointer to an object in the scene and is not deleted
  // here.
  std::unique_ptr<ModelAsset> model;
  SceneObject* figure = nullptr;
  void SetUp() override {
    FreshGame::SetUp();
    model = ModelAsset::FromGltf(ReadFile(std::string(WF_ART_DIR) + "/models/hero_knight.glb"), "hero_knight.glb");
    figure = model->Instantiate();
  }
  void TearDown() override {
    FreshGame::TearDown();  // the scene goes before the meshes it draws
    model.reset();
  }
};

TEST_F(FigureTest, GeneratedFigureHasItsClipsAndBones) {
  auto* animation = figure->GetComponent<Animation>();
  ASSERT_NE(animation, nullptr);
  for (auto clip : {"idle", "run", "attack", "attacked", "death", "reborn", "win", "dump", "showidle", "skill", "push"})
    EXPECT_NE((*animation)[clip], nullptr) << clip;
  auto* skinned = figure->GetComponentInChildren<SkinnedMeshRenderer>();
  ASSERT_NE(skinned, nullptr);
  // Skinning pairs each bone with the bind pose at the same index, so the counts must agree.
  EXPECT_EQ(skinned->bones.size(), skinned->sharedMesh->bindposes.size());
  // Find walks the path one child name at a time, so this pins both the bones' names and their
  // nesting.
  EXPECT_NE(figure->transform().Find("hips/spine/chest/upperarm_r/forearm_r/hand_r"), nullptr);
}

TEST_F(FigureTest, PlayingAClipMovesTheBonesAndTheSkin) {
  auto* animation = figure->GetComponent<Animation>();
  Transform* arm = figure->transform().Find("hips/spine/chest/upperarm_r");
  ASSERT_NE(arm, nullptr);
  auto* skinned = figure->GetComponentInChildren<SkinnedMeshRenderer>();
  Mesh rest, struck;
  animation->Play("idle");
  animation->Sample(0);
  skinned->BakeMesh(rest);
  // Copied before the next clip is played, because the bone's own rotation is about to change.
  Quaternion before = arm->localRotation();
  animation->Play("attack");
  animation->Sample(0.35f);
  skinned->BakeMesh(struck);
  // The inverse of the old rotation times the new one is the turn between the two poses, so its
  // angle does not depend on where the arm began.
  EXPECT_GT(glm::degrees(glm::angle(glm::inverse(before) * arm->localRotation())), 30.0f);
  float moved = 0;
  // Both bakes come from the same shared mesh, so index i is the same vertex in each. The largest
  // distance is kept, since parts of the body may hardly move.
  for (std::size_t i = 0; i < rest.vertices.size(); ++i)
    moved = std::max(moved, Distance(rest.vertices[i], struck.vertices[i]));
  EXPECT_GT(moved, 0.2f) << "the skin did not follow the bones";
}

TEST_F(FigureTest, AOnceClipStopsAndALoopRunsOn) {
  auto* animation = figure->GetComponent<Animation>();
  animation->wrapMode = AnimWrap::Once;
  animation->Play("attack");
  // A tenth of a second past the end, so the clip has certainly run out.
  animation->Sample((*animation)["attack"]->length() + 0.1f);
  EXPECT_FALSE(animation->IsPlaying("attack"));
  (*animation)["run"]->wrapMode = AnimWrap::Loop;
  // The component's own mode is still Once here, so the mode set on the clip has to win.
  animation->Play("run");
  animation->Sample(10.0f);
  EXPECT_TRUE(animation->IsPlaying("run"));
}

TEST_F(FigureTest, DrawsAsAFigureSeenFromTheFront) {
  RenderDevice::Instance().Open({120, 160, false, "figure"});
  auto* cam = new SceneObject("camera");
  cam->transform().set_position({0, 1, 4});
  cam->transform().set_eulerAngles({0, 180, 0});  // looking back at the figure, which faces +z
  cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  // A frame has to be drawn before the screen can be read.
  Frames(1);
  Texture2D shot;
  RenderDevice::Instance().ReadScreen(shot);
  int lit = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.GetPixel(x, y).r + shot.GetPixel(x, y).g + shot.GetPixel(x, y).b > 0.1f) ++lit;
  // Against a black background any clearly lit pixel belongs to the figure. The upper bound, half
  // the picture, catches a view that is filled instead of showing a figure: at 120 by 160 that is
  // 9600 of 19200 pixels.
  EXPECT_GT(lit, 600) << "too little of the figure is drawn";
  EXPECT_LT(lit, shot.width() * shot.height() / 2);
}

// The ground seen from above shows its top: faces keep facing out after the import's mirror.
TEST_F(ModelAssetTest, ImportedFacesShowTheirOutsideWithBackFacesCulled) {
  RenderDevice::Instance().Open({64, 64, false, "ground"});
  auto arena = ModelAsset::FromGltf(ReadFile(std::string(WF_ART_DIR) + "/models/arena.glb"), "arena.glb");
  arena->Instantiate();
  auto* cam = SceneObject::Create("camera");
  // Ten units up and pitched 89 degrees down, the view meets height 0 only about 0.17 ahead of the
  // camera.
  cam->transform().set_position({0.5f, 10, -20});
  cam->transform().set_eulerAngles({89, 0, 0});
  cam->AddComponent<Camera>();
  Frames(1);
  Texture2D shot;
  RenderDevice::Instance().ReadScreen(shot);
  // The middle of the 64 by 64 picture, where the camera points.
  Color top = shot.GetPixel(32, 32);
  EXPECT_GT(top.g, 0.5f) << "the lit top of the grass, not its dark underside";
  // Clears the scene while `arena` still owns the meshes; the local is destroyed just after, when
  // the test returns.
  Application::Reset();
}

}  // namespace
}  // namespace wf
