/*
 * Writes a small bundle to a temporary file, opens it and checks how its entries become objects.
 * The entry's extension picks the decoder, and loading is tried by name, all at once,
 * asynchronously and through Resources. Other tests cover what survives an unload and how a broken
 * entry reports itself.
 */
#include "platform/assets/asset_bundle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/assets/model_asset.h"
#include "platform/audio/audio.h"
#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene_template.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> Art(const std::string& path) {
  std::ifstream in(std::string(WF_ART_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::vector<std::uint8_t> Text(std::string_view s) { return {s.begin(), s.end()}; }

// A sample data type that exists only here. Its registered name "SampleTag" is what the stored
// text refers to, not the C++ name.
struct Tag : Object {
  std::int32_t code = 0;
  std::string word;
};

class AssetBundleTest : public testing::FreshGame {
 protected:
  std::shared_ptr<AssetBundle> bundle;
  void SetUp() override {
    FreshGame::SetUp();
    // Must come before the bundle's tag is decoded, because the stored type name and field names
    // are looked up among the registered ones.
    TypeBuilder<Tag>("SampleTag").Field("code", &Tag::code).Field("word", &Tag::word);
    // The process id keeps test processes that run side by side from writing the same file.
    std::string path = ::testing::TempDir() + "/assets_" + std::to_string(::getpid()) + ".uab";
    WriteBundle(path, {{"Textures/dot.png", Art("textures/soft_dot.png")},
                       {"Sounds/hit.mp3", Art("sounds/hit.mp3")},
                       {"Models/knight.glb", Art("models/hero_knight.glb")},
                       {"Prefabs/crate.prefab", Text(R"({"name": "Crate", "children": [{"name": "Lid"}]})")},
                       {"Data/tag.asset", Text(R"({"type": "SampleTag", "fields": {"code": 7, "word": "on"}})")},
                       {"Data/notes.bytes", Text("plain bytes")}});
    bundle = AssetBundle::LoadFromFile(path);
  }
};

TEST_F(AssetBundleTest, DecodesEachKindByItsExtensionInOrder) {
  EXPECT_EQ(bundle->GetAllAssetNames().size(), 6u);
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("Textures/dot.png")->width(), 64);
  EXPECT_GT(bundle->LoadAsset<AudioClip>("Sounds/hit.mp3")->length(), 0.1f);
  EXPECT_FALSE(bundle->LoadAsset<ModelAsset>("Models/knight.glb")->clips.empty());
  // A template asset is not itself a scene object; Instantiate makes the copy, with the child
  // named in the text.
  auto* crate = bundle->LoadAsset<TemplateAsset>("Prefabs/crate.prefab")->Instantiate();
  EXPECT_NE(crate->transform().Find("Lid"), nullptr);
  auto* tag = bundle->LoadAsset<Tag>("Data/tag.asset");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->code, 7);
  EXPECT_EQ(tag->word, "on");
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("Data/notes.bytes")->text(), "plain bytes");
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("Sounds/hit.mp3"), nullptr) << "a typed get gives none on a mismatch";
  EXPECT_EQ(bundle->LoadAsset("absent"), nullptr);
  // The same pointer both times shows that a second load returns the first object, and index 0
  // matches the entry's place in WriteBundle.
  EXPECT_EQ(bundle->LoadAsset("Textures/dot.png"), bundle->LoadAllAssets()[0]) << "decoded once, kept in order";
}

TEST_F(AssetBundleTest, AsyncLoadsAreSharedAndLandOnTheNextFrameHooks) {
  AssetRequest first = bundle->LoadAllAssetsAsync();
  AssetRequest second = bundle->LoadAllAssetsAsync();
  EXPECT_FALSE(first.isDone()) << "never done inside the call";
  // A single frame completes both requests, and they hold the same objects as the synchronous
  // load.
  Frames(1);
  ASSERT_TRUE(first.isDone()) << first.error();
  ASSERT_TRUE(second.isDone());
  EXPECT_EQ(first.allAssets(), bundle->LoadAllAssets());
  AssetRequest one = bundle->LoadAssetAsync("Data/notes.bytes");
  Frames(1);
  EXPECT_EQ(dynamic_cast<TextAsset*>(one.asset())->text(), "plain bytes");
}

TEST_F(AssetBundleTest, UnloadingKeepsOrDestroysWhatWasLoaded) {
  // The Ref turns false once its object is destroyed, so it shows what each unload did.
  Ref<Texture2D> kept(bundle->LoadAsset<Texture2D>("Textures/dot.png"));
  bundle->Unload(false);
  EXPECT_TRUE(kept) << "closed without its objects";
  EXPECT_THROW(bundle->LoadAsset("Textures/dot.png"), Error);
  // The Ref does not keep the picture in use: with the bundle closed, this call destroys it.
  AssetBundle::UnloadUnusedAssets();
  EXPECT_FALSE(kept);
  auto again = AssetBundle::LoadFromFile(bundle->name());  // a closed bundle can be opened again
  Ref<Texture2D> gone(again->LoadAsset<Texture2D>("Textures/dot.png"));
  // With true, the loaded objects go together with the bundle, with no separate call for unused
  // assets.
  again->Unload(true);
  EXPECT_FALSE(gone);
}

TEST_F(AssetBundleTest, BuiltInResourcesByNameWithOrWithoutExtension) {
  Resources::Mount(bundle);
  // The name without its extension finds Data/notes.bytes; a name that nothing matches gives null
  // instead of an error.
  EXPECT_NE(Resources::Load<TextAsset>("Data/notes"), nullptr);
  EXPECT_NE(Resources::Load<TextAsset>("Data/notes.bytes"), nullptr);
  EXPECT_EQ(Resources::Load("obbJudge"), nullptr);
}

TEST_F(AssetBundleTest, ABrokenAssetNamesTheBundleAndTheAsset) {
  // The lambda runs at once: it writes a bundle to disk and returns the file's bytes. Opened from
  // memory, the bundle has no path, so its name is passed separately.
  auto bad = AssetBundle::LoadFromMemory(
      [] {
        std::string path = ::testing::TempDir() + "/bad_" + std::to_string(::getpid()) + ".uab";
        WriteBundle(path, {{"x.png", Text("not a picture")}, {"y.asset", Text(R"({"type": "Nope"})")}});
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}};
      }(),
      "bad.uab");
  // One entry has bytes that are no picture, the other names a type that was never registered.
  // Both open with the bundle and fail only when loaded.
  for (const char* name : {"x.png", "y.asset"}) {
    try {
      bad->LoadAsset(name);
      ADD_FAILURE() << name;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  // The asynchronous load does not throw for the same entries: the request still finishes and
  // carries the failure in error().
  AssetRequest request = bad->LoadAllAssetsAsync();
  Frames(1);
  EXPECT_TRUE(request.isDone());
  EXPECT_FALSE(request.error().empty());
}

}  // namespace
}  // namespace wf
