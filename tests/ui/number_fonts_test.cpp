// The sample's number fonts, as its own templates list them: every font the floating numbers and the skill damage
// counter ask for is there and draws every glyph the code writes in it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/bundle_archive.h"
#include "platform/assets/model_asset.h"
#include "platform/assets/stored_types.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/render/mesh.h"
#include "platform/render/render_device.h"
#include "ui/head_up_blood_mgr.h"
#include "ui/hud_fixture.h"

namespace game::testing {
namespace {

const std::string kContent = std::string(WF_SOURCE_DIR) + "/sample/content/";

class NumberFontsTest : public HudTest {
 protected:
  std::shared_ptr<wf::AssetBundle> fontBundle;
  std::shared_ptr<wf::AssetBundle> atlasBundle;  // the damage text's buff sprite names it

  void SetUp() override {
    HudTest::SetUp();
    wf::RegisterStoredTypes();
    AssetGOList::Type();  // described on first use, as the game does before it loads templates
    // The fonts travel in a bundle of their own here; the templates name them by their path in it.
    std::vector<wf::BundleEntry> entries;
    for (const auto& file : std::filesystem::directory_iterator(kContent + "Font/Num")) {
      auto bytes = wf::ReadFile(file.path().string());
      ASSERT_TRUE(bytes);
      entries.push_back({"Font/Num/" + file.path().filename().string(), {bytes->begin(), bytes->end()}});
    }
    const std::string path = ::testing::TempDir() + "/number_fonts_" + std::to_string(::getpid()) + ".uab";
    wf::WriteBundle(path, entries);
    fontBundle = wf::AssetBundle::LoadFromFile(path);
    atlasBundle = OpenSampleAtlas();
    for (const char* list : {"Font/NumFonts.prefab", "Font/Combat_sum_hurt.prefab"}) {
      auto text = wf::ReadFile(kContent + list);
      ASSERT_TRUE(text) << list;
      Template(list, *text);
    }
  }

  // Every character of `text` is drawn by the font, not stood in for.
  static void ExpectDraws(wf::UIFont& font, const std::string& text) {
    for (char32_t ch : wf::Utf8ToUtf32(text))
      EXPECT_TRUE(font.Glyph(ch, 30).found) << font.name << " lacks " << wf::Utf32ToUtf8(std::u32string(1, ch));
  }
};

TEST_F(NumberFontsTest, TheFloatingNumbersFindAFontForEveryKindAndSide) {
  HeadUpBloodMgr& mgr = HeadUpBloodMgr::Instance();
  mgr.Init();
  EXPECT_EQ(mgr.fontDic.size(), 11u);
  for (bool hero : {true, false})
    for (std::int32_t type = 0; type <= 17; ++type) {
      SCOPED_TRACE(std::to_string(type) + (hero ? " hero" : " enemy"));
      wf::UIFont* font = mgr.GetFont(hero, type);
      ASSERT_NE(font, nullptr) << HeadUpBloodMgr::GetFontName(hero, type);
      EXPECT_EQ(font->name, "Font/Num/" + HeadUpBloodMgr::GetFontName(hero, type) + ".font");
      for (const char* value : {"1234567890", "1", "2", "3", "4", "5"}) {
        ExpectDraws(*font, HeadUpBloodMgr::GetValueTxt(type, value));
      }
    }
}

TEST_F(NumberFontsTest, TheDamageCounterFindsItsDamageAndHealingFonts) {
  AssetGOList* list = AssetGOList::OfAsset(Loaded("Font/Combat_sum_hurt.prefab"));
  ASSERT_NE(list, nullptr);
  for (int skillType : {0, 1}) {
    wf::UIFont* font = AssetGOList::FontOf(list->At(skillType));
    ASSERT_NE(font, nullptr) << skillType;
    ExpectDraws(*font, "1234567890");
  }
  EXPECT_NE(AssetGOList::FontOf(list->At(0)), AssetGOList::FontOf(list->At(1)));
}

// Every fight asks for the font lists again: a template's list is copied once, and the copy goes with the template.
TEST_F(NumberFontsTest, ATemplatesListIsCopiedOnceAndItsCopyGoesWithIt) {
  auto keptObjects = [] { return wf::SceneWorld::Instance().persistentScene().GetRootGameObjects().size(); };
  const std::size_t before = keptObjects();
  wf::Object* fonts = Loaded("Font/NumFonts.prefab");
  AssetGOList* list = AssetGOList::OfAsset(fonts);
  ASSERT_NE(list, nullptr);
  for (int fight = 0; fight < 3; ++fight) EXPECT_EQ(AssetGOList::OfAsset(fonts), list);
  EXPECT_EQ(keptObjects(), before + 1);

  std::erase_if(templates, [&](const auto& t) { return t.get() == fonts; });  // the fonts' bundle is unloaded
  auto text = wf::ReadFile(kContent + "Font/NumFonts.prefab");
  ASSERT_TRUE(text);
  AssetGOList* reloaded = AssetGOList::OfAsset(Template("Font/NumFonts.prefab", *text));
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->goList.size(), list->goList.size());
  Frames(1);
  EXPECT_EQ(keptObjects(), before + 1) << "the unloaded template's copy is gone";
}

// A frame with numbers of several kinds rising over the arena, written to the temporary folder for a person to see.
TEST_F(NumberFontsTest, RisingNumbersAreDrawnInTheirFontsColours) {
  wf::RenderDevice::Instance().Open({1280, 720, false, "numbers"});
  auto arena = wf::ModelAsset::FromGltf(
      [] {
        std::ifstream in(std::string(WF_ART_DIR) + "/models/arena.glb", std::ios::binary);
        return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}};
      }(),
      "arena.glb");
  ASSERT_TRUE(arena);
  arena->Instantiate();
  Template("Font/DamageText.prefab", *wf::ReadFile(kContent + "Font/DamageText.prefab"));
  HeadUpBloodMgr& mgr = HeadUpBloodMgr::Instance();
  mgr.Init();
  Seconds(1);
  struct Shown {
    bool hero;
    const char* value;
    std::int32_t type;
    wf::Vector3 at;
  } shown[] = {{false, "1288", 1, {-3, 2, 0}}, {true, "356", 3, {-1, 2, 1}},  {false, "87", 4, {1, 2, 1}},
               {false, "3", 5, {3, 2, 0}},     {true, "20", 11, {-2, 1, -2}}, {false, "4096", 14, {2, 1, -2}}};
  std::int32_t id = 1;
  for (const Shown& s : shown) mgr.AddBlood(s.hero, s.value, s.type, s.at, id++, false, 0);
  Frames(6);
  wf::Texture2D shot;
  wf::RenderDevice::Instance().ReadScreen(shot);
  const auto png = shot.EncodeToPNG();
  std::ofstream(std::filesystem::temp_directory_path() / "wf_number_fonts.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // The enemy's crit is yellow and the heal bright green; neither colour is in the arena.
  int yellow = 0, green = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const wf::Color c = shot.GetPixel(x, y);
      yellow += c.r > 0.9f && c.g > 0.7f && c.b < 0.35f;
      green += c.g > 0.85f && c.r < 0.45f && c.b < 0.45f;
    }
  EXPECT_GT(yellow, 30);
  EXPECT_GT(green, 30);
}

}  // namespace
}  // namespace game::testing
