/*
 * Checks atlas assets: a JSON text that names a picture in its own bundle and cuts named sprites
 * from it. Each test writes its bundles to temporary files and loads from them. One follows a good
 * atlas through decoding and past the closing of its bundle, one runs a table of broken texts that
 * must each fail with a telling error, and one lets a UI template find its atlas in another bundle
 * by asset name.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/assets/asset_bundle.h"
#include "platform/assets/bundle_archive.h"
#include "platform/assets/stored_types.h"
#include "platform/base/error.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_sprite.h"
#include "platform/widgets/ui_types.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

std::vector<std::uint8_t> Text(std::string_view s) { return {s.begin(), s.end()}; }

// A 16 x 8 picture: its left half red, its right half blue.
std::vector<std::uint8_t> Picture() {
  // Two plain halves make a pixel's colour tell which side it came from: x = 7 is still red, x = 8
  // is blue.
  Texture2D picture(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) picture.SetPixel(x, y, x < 8 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
  return picture.EncodeToPNG();
}

// The second sprite ends exactly at the picture's edges, 8 + 8 = 16 and 2 + 6 = 8, which is still
// allowed. It has no border, and its name is not ASCII.
constexpr const char* kAtlas = R"({"texture": "Ui/common.png", "sprites": [
  {"name": "red", "x": 0, "y": 0, "width": 8, "height": 8, "border": [1, 2, 3, 4]},
  {"name": "血条", "x": 8, "y": 2, "width": 8, "height": 6}]})";

// The template refers to the atlas by asset name alone and does not say which bundle holds it.
constexpr const char* kBar =
    R"({"name": "Bar", "components": [{"type": "UISprite", "fields": {"atlas": {"atlas": "Ui/common.atlas"}, "spriteName": "血条"}}]})";

class AtlasAssetTest : public testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    // The sprite component and the stored asset types must both be known before a bundle's texts
    // are decoded.
    RegisterWidgetTypes();
    RegisterStoredTypes();
  }
  // The name separates bundles open in the same test, and the process id separates test processes
  // running side by side.
  static std::shared_ptr<AssetBundle> Bundle(const std::string& name, const std::vector<BundleEntry>& entries) {
    const std::string path = ::testing::TempDir() + "/" + name + "_" + std::to_string(::getpid()) + ".uab";
    WriteBundle(path, entries);
    return AssetBundle::LoadFromFile(path);
  }
};

TEST_F(AtlasAssetTest, CutsNamedSpritesFromAPictureOfItsBundle) {
  auto bundle = Bundle("atlas", {{"Ui/common.png", Picture()}, {"Ui/common.atlas", Text(kAtlas)}});
  auto* atlas = dynamic_cast<UIAtlas*>(bundle->LoadAsset("Ui/common.atlas"));
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->name, "Ui/common.atlas");
  EXPECT_EQ(atlas->GetListOfSprites(), (std::vector<std::string>{"red", "血条"}));
  const UISpriteData* red = atlas->GetSprite("red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(std::tie(red->x, red->y, red->width, red->height), std::make_tuple(0, 0, 8, 8));
  // The four border numbers are read in the order left, bottom, right, top.
  EXPECT_EQ(std::tie(red->borderLeft, red->borderBottom, red->borderRight, red->borderTop),
            std::make_tuple(1, 2, 3, 4));
  const UISpriteData* bar = atlas->GetSprite("血条");
  ASSERT_NE(bar, nullptr);
  // A sprite written without a border gets 0.
  EXPECT_EQ(std::tie(bar->x, bar->y, bar->width, bar->height, bar->borderLeft), std::make_tuple(8, 2, 8, 6, 0));

  auto* picture = dynamic_cast<Texture2D*>(atlas->texture.Alive());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture, bundle->LoadAsset("Ui/common.png")) << "the bundle's own picture, decoded once";
  // x = 12 lies in the right half, so blue is at full strength.
  EXPECT_EQ(picture->GetPixel(12, 4).b, 1.0f);

  // The atlas keeps its picture when the bundle closes and frees what it loaded.
  bundle->Unload(true);
  AssetBundle::UnloadUnusedAssets();
  // Lookup by name goes on working without the bundle and gives the same object, not a second
  // decode.
  ASSERT_NE(FindAtlas("Ui/common.atlas"), nullptr);
  EXPECT_EQ(FindAtlas("Ui/common.atlas"), atlas);
  ASSERT_TRUE(atlas->texture);
  // Reading a pixel shows that the picture's data is still there, not just the reference; x = 2
  // lies in the red half.
  EXPECT_EQ(dynamic_cast<Texture2D*>(atlas->texture.Alive())->GetPixel(2, 4).r, 1.0f);
}

TEST_F(AtlasAssetTest, ABrokenAtlasFailsNamingItsBundleAndFile) {
  // Completes an atlas around one sprite named "s" in the 16 x 8 picture, so that a case spells
  // out only the fields that are wrong.
  auto sprite = [](const std::string& fields) {
    return std::string(R"({"texture": "p.png", "sprites": [{"name": "s", )") + fields + "}]}";
  };
  // Each case breaks one rule. "right" reaches 9 + 8 = 17 in a picture 16 wide, and "below"
  // reaches 1 + 8 = 9 in one 8 high. "huge" uses 2 to the power of 32, which would turn into a
  // valid 0 if it were cut to 32 bits before the check.
  const std::vector<std::pair<std::string, std::string>> broken = {
      {"cut.atlas", R"({"texture": "p.png", "sprites": [)"},
      {"list.atlas", R"([1, 2])"},
      {"untextured.atlas", R"({"sprites": []})"},
      {"missing.atlas", R"({"texture": "none.png", "sprites": []})"},
      {"notapicture.atlas", R"({"texture": "self.atlas", "sprites": []})"},
      {"garbled.atlas", R"({"texture": "garbled.png", "sprites": []})"},
      {"nosprites.atlas", R"({"texture": "p.png"})"},
      {"nameless.atlas", R"({"texture": "p.png", "sprites": [{"x": 0, "y": 0, "width": 1, "height": 1}]})"},
      {"right.atlas", sprite(R"("x": 9, "y": 0, "width": 8, "height": 8)")},
      {"below.atlas", sprite(R"("x": 0, "y": 1, "width": 8, "height": 8)")},
      {"left.atlas", sprite(R"("x": -1, "y": 0, "width": 4, "height": 4)")},
      {"narrow.atlas", sprite(R"("x": 4, "y": 0, "width": -2, "height": 4)")},
      {"flat.atlas", sprite(R"("x": 0, "y": 0, "width": 4, "height": -1)")},
      {"border.atlas", sprite(R"("x": 0, "y": 0, "width": 4, "height": 4, "border": [0, -1, 0, 0])")},
      {"short.atlas", sprite(R"("x": 0, "y": 0, "width": 4, "height": 4, "border": [1, 1])")},
      {"unsized.atlas", sprite(R"("x": 0, "y": 0, "width": 4)")},
      {"fraction.atlas", sprite(R"("x": 0.5, "y": 0, "width": 4, "height": 4)")},
      {"huge.atlas", sprite(R"("x": 4294967296, "y": 0, "width": 4, "height": 4)")},
  };
  // Entries the cases refer to: a good picture, bytes that are no picture, and an atlas standing
  // where a picture is expected.
  std::vector<BundleEntry> entries = {{"p.png", Picture()},
                                      {"garbled.png", Text("not a picture")},
                                      {"self.atlas", Text(R"({"texture": "self.atlas"})")}};
  for (const auto& [name, text] : broken) entries.push_back({name, Text(text)});
  auto bundle = Bundle("broken_atlases", entries);
  for (const auto& [name, text] : broken) {
    try {
      // Opening the bundle succeeded with all these entries inside, so the errors belong to the
      // single loads, and one broken atlas does not hide the next.
      bundle->LoadAsset(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const Error& e) {
      // The message has to contain the bundle's name, a colon and the entry, so that a failure can
      // be traced to its file.
      EXPECT_NE(std::string(e.what()).find(bundle->name() + ": " + name), std::string::npos) << e.what();
    }
  }
}

TEST_F(AtlasAssetTest, ATemplateGivesASpriteItsAtlasByAssetName) {
  auto atlases = Bundle("atlas_dep", {{"Ui/common.png", Picture()}, {"Ui/common.atlas", Text(kAtlas)}});
  auto ui = Bundle("atlas_ui", {{"Ui/bar.prefab", Text(kBar)}});
  // As the game loads a bundle: its dependencies are open while it decodes, and may close before a copy is made.
  auto* bar = dynamic_cast<TemplateAsset*>(ui->LoadAsset("Ui/bar.prefab"));
  ASSERT_NE(bar, nullptr);
  // Closed before any copy is made, so the copy below can only use what the decoded template
  // already holds.
  atlases->Unload(false);
  AssetBundle::UnloadUnusedAssets();
  SceneObject* made = bar->Instantiate();
  auto* sprite = made->GetComponent<UISprite>();
  ASSERT_NE(sprite->atlas(), nullptr) << "found while the template was decoded";
  EXPECT_EQ(sprite->atlas()->name, "Ui/common.atlas");
  ASSERT_NE(sprite->GetAtlasSprite(), nullptr);
  // 8 is the left edge of the sprite named in the template; the other one starts at 0.
  EXPECT_EQ(sprite->GetAtlasSprite()->x, 8);
  EXPECT_NE(sprite->mainTexture(), nullptr);

  auto other = Bundle("atlas_ui_2", {{"Ui/wrong.prefab", Text(R"({"name": "Wrong", "components": [{"type": "UISprite",
      "fields": {"atlas": {"atlas": "Ui/none.atlas"}}}]})")}});
  auto* wrong = dynamic_cast<TemplateAsset*>(other->LoadAsset("Ui/wrong.prefab"));
  // Decoding does not fail on the unknown atlas, so the template itself still loads; the error
  // comes from Instantiate and names the atlas.
  ASSERT_NE(wrong, nullptr) << "a missing atlas is reported by the copy that needs it";
  try {
    wrong->Instantiate();
    ADD_FAILURE() << "a missing atlas was taken";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("no atlas Ui/none.atlas"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace wf
