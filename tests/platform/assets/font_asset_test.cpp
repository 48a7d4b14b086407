/*
 * Checks fonts drawn from JSON descriptions: their pixels and measures, their errors, and how
 * templates find them by asset name. Most tests pack small texts into a real bundle file and load
 * them through AssetBundle, while two call UIFont::Bake directly to compare two drawings. The
 * template tests then close bundles between loading a template and instantiating it, to show that
 * the font outlives the bundle it came from.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/assets/asset_bundle.h"
#include "platform/assets/bundle_archive.h"
#include "platform/assets/stored_types.h"
#include "platform/base/error.h"
#include "platform/render/mesh.h"
#include "platform/widgets/ui_font.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_types.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

std::vector<std::uint8_t> Text(std::string_view s) { return {s.begin(), s.end()}; }

// Describes four glyphs: the three characters of "glyphs", plus "@", which stands for a whole
// word. Fill and outline are pure red and pure blue, so Count can tell them apart exactly.
constexpr const char* kRed =
    R"({"size": 32, "color": "FF0000", "outline": "0000FF", "outlineWidth": 2, "glyphs": "18-", "words": {"@": "暴击"}})";

class FontAssetTest : public testing::FreshGame {
 protected:
  // The base fixture is set up first, then both sets of types are registered before a test body
  // loads anything.
  void SetUp() override {
    FreshGame::SetUp();
    RegisterWidgetTypes();
    RegisterStoredTypes();
  }
  // The process id in the file name keeps test processes that run side by side from overwriting
  // each other's bundles. Within one process the caller's `name` has to differ.
  static std::shared_ptr<AssetBundle> Bundle(const std::string& name, const std::vector<BundleEntry>& entries) {
    const std::string path = ::testing::TempDir() + "/" + name + "_" + std::to_string(::getpid()) + ".uab";
    WriteBundle(path, entries);
    return AssetBundle::LoadFromFile(path);
  }
  // Pixels of one glyph's cell that are opaque and exactly of a colour.
  static int Count(const UIFont& font, char32_t ch, std::uint32_t rgba) {
    auto* picture = dynamic_cast<Texture2D*>(font.bitmapTexture.Alive());
    // The glyph must exist, since at() throws for a character the font lacks.
    const UIBitmapGlyph& g = font.bitmapGlyphs.at(ch);
    int n = 0;
    for (int y = g.y; y < g.y + g.height; ++y)
      for (int x = g.x; x < g.x + g.width; ++x) {
        // Rows follow one another at four bytes a pixel: in a picture 64 wide, the pixel x 3, y 2
        // starts at (2 * 64 + 3) * 4 = 524.
        const std::uint8_t* p = &picture->pixels()[(static_cast<std::size_t>(y) * picture->width() + x) * 4];
        // Packs the bytes as 0xRRGGBBAA and adds 1 on an exact match. Opaque red is ff 00 00 ff,
        // or 0xFF0000FF; a pixel blended at an edge matches neither colour and is not counted.
        n += (std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3]) == rgba;
      }
    return n;
  }
};

TEST_F(FontAssetTest, DrawsEachGlyphInItsColourRingedByItsOutline) {
  auto bundle = Bundle("fonts", {{"Fonts/red.font", Text(kRed)}});
  auto* font = dynamic_cast<UIFont*>(bundle->LoadAsset("Fonts/red.font"));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->name, "Fonts/red.font");
  EXPECT_FALSE(font->isDynamic());
  EXPECT_EQ(font->bitmapSize, 32);
  ASSERT_EQ(font->bitmapGlyphs.size(), 4u);
  for (char32_t ch : {U'1', U'8', U'-', U'@'}) {
    EXPECT_GT(Count(*font, ch, 0xFF0000FF), 0) << "filled";
    EXPECT_GT(Count(*font, ch, 0x0000FFFF), 0) << "outlined";
  }
  // "@" draws two characters, so its advance must clearly exceed that of a single digit.
  EXPECT_GT(font->bitmapGlyphs[U'@'].advance, 1.5 * font->bitmapGlyphs[U'8'].advance) << "a word is one wide glyph";

  // The font was drawn at 32, so asking for 64 scales its measures by 64 / 32 = 2, and asking for
  // 32 leaves them as stored.
  const UIGlyph small = font->Glyph(U'8', 32), big = font->Glyph(U'8', 64);
  EXPECT_TRUE(small.found);
  EXPECT_FLOAT_EQ(big.advance, 2 * small.advance) << "a label scales the glyphs from the size they were drawn at";
  EXPECT_FLOAT_EQ(font->LineHeight(32), static_cast<float>(font->bitmapLineHeight));
  // The description does not list "x", so the lookup reports it as not found and does not throw.
  EXPECT_FALSE(font->Glyph(U'x', 32).found);
}

// Labels that pull their characters together (negative spacing) keep them apart with a font drawn wider.
TEST_F(FontAssetTest, TrackingWidensEveryAdvanceAndNothingElse) {
  UIFontBake spec;
  spec.size = 30;
  spec.outlineWidth = 2;
  // Each pair maps the character used in a label's text to the string drawn for it.
  spec.glyphs = {{U'8', "8"}, {U'@', "暴击"}};
  auto plain = UIFont::Bake(spec, "plain");
  // Tracking is the one setting that differs between the two bakes, so a difference in the
  // measures comes from it.
  spec.tracking = 10;
  auto wide = UIFont::Bake(spec, "wide");
  for (char32_t ch : {U'8', U'@'}) {
    // The 10 is added once per glyph, not per drawn character: "@" shows two characters and still
    // gains 10, not 20.
    EXPECT_EQ(wide->bitmapGlyphs.at(ch).advance, plain->bitmapGlyphs.at(ch).advance + 10);
    EXPECT_EQ(wide->bitmapGlyphs.at(ch).width, plain->bitmapGlyphs.at(ch).width) << "the picture is the same";
  }
}

TEST_F(FontAssetTest, TheSameDescriptionDrawsTheSamePicture) {
  UIFontBake spec;
  spec.size = 24;
  spec.outlineWidth = 3;
  spec.glyphs = {{U'0', "0"}, {U'+', "+"}, {U'C', "闪避"}};
  // The bakes differ in name alone, and the name must not affect the pixels.
  auto first = UIFont::Bake(spec, "a"), second = UIFont::Bake(spec, "b");
  auto* a = dynamic_cast<Texture2D*>(first->bitmapTexture.Alive());
  auto* b = dynamic_cast<Texture2D*>(second->bitmapTexture.Alive());
  // Stops here if either font has no Texture2D, before the pointers are used below.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->pixels(), b->pixels());
  EXPECT_EQ(first->bitmapGlyphs.at(U'C').width, second->bitmapGlyphs.at(U'C').width);
}

TEST_F(FontAssetTest, ABrokenFontFailsNamingItsFile) {
  // Each text is wrong in one way: cut JSON, a size, outline or tracking out of range, no glyphs,
  // a colour that is not hex, a word key of two characters, a character without a drawing, or a
  // list where an object belongs.
  const std::vector<std::pair<std::string, std::string>> broken = {
      {"cut.font", R"({"size": 32, "glyphs": )"},
      {"tiny.font", R"({"size": 2, "glyphs": "1"})"},
      {"thick.font", R"({"outlineWidth": 40, "glyphs": "1"})"},
      {"tracking.font", R"({"tracking": -3, "glyphs": "1"})"},
      {"empty.font", R"({"size": 20})"},
      {"colour.font", R"({"color": "red", "glyphs": "1"})"},
      {"key.font", R"({"glyphs": "1", "words": {"ab": "x"}})"},
      {"lacks.font", "{\"glyphs\": \"\xee\x80\x80\"}"},  // a private-use character no font draws
      {"list.font", R"([1, 2])"},
  };
  std::vector<BundleEntry> entries;
  for (const auto& [name, text] : broken) entries.push_back({name, Text(text)});
  // One bundle carries all the bad fonts and still opens; the errors belong to LoadAsset, one font
  // at a time.
  auto bundle = Bundle("broken_fonts", entries);
  for (const auto& [name, text] : broken) {
    try {
      bundle->LoadAsset(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const Error& e) {
      // The text must hold the bundle's name and the asset's name joined by a colon and a space.
      EXPECT_NE(std::string(e.what()).find(bundle->name() + ": " + name), std::string::npos) << e.what();
    }
  }
}

TEST_F(FontAssetTest, ATemplateGivesALabelItsFontByAssetName) {
  auto bundle = Bundle(
      "font_ui",
      {{"Fonts/red.font", Text(kRed)},
       {"Ui/number.prefab",
        Text(
            R"({"name": "Number", "components": [{"type": "UILabel", "fields": {"bitmapFont": {"font": "Fonts/red.font"}}}]})")}});
  // The font has not been asked for at this point; the template refers to it by name.
  auto* number = dynamic_cast<TemplateAsset*>(bundle->LoadAsset("Ui/number.prefab"));
  ASSERT_NE(number, nullptr);
  SceneObject* made = number->Instantiate();
  auto* label = made->GetComponent<UILabel>();
  ASSERT_NE(label->bitmapFont(), nullptr) << "loaded from the open bundle when first named";
  // Comparing pointers shows that loading the same name again gives the same object, not a second
  // drawing.
  EXPECT_EQ(label->bitmapFont(), bundle->LoadAsset("Fonts/red.font"));
  EXPECT_EQ(label->activeFont(), label->bitmapFont());

  // A copy made after its bundle closed still finds the font.
  std::shared_ptr<Object> keep = bundle->SharedAsset(number);  // as the game's asset manager holds a template
  bundle->Unload(false);
  AssetBundle::UnloadUnusedAssets();
  SceneObject* later = number->Instantiate();
  ASSERT_NE(later->GetComponent<UILabel>()->bitmapFont(), nullptr);
  // The later copy shares the very font object the first label uses.
  EXPECT_EQ(later->GetComponent<UILabel>()->bitmapFont(), label->bitmapFont());

  auto other = Bundle(
      "font_ui_2",
      {{"Ui/wrong.prefab",
        Text(
            R"({"name": "Wrong", "components": [{"type": "UILabel", "fields": {"bitmapFont": {"font": "Fonts/none.font"}}}]})")}});
  // Loading a template with an unknown font name succeeds; the error comes when a copy is made.
  auto* wrong = dynamic_cast<TemplateAsset*>(other->LoadAsset("Ui/wrong.prefab"));
  ASSERT_NE(wrong, nullptr);
  try {
    wrong->Instantiate();
    ADD_FAILURE() << "a missing font was taken";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("no font Fonts/none.font"), std::string::npos) << e.what();
  }
}

// As the game loads a bundle: its dependencies are open while it decodes, and may close before a copy is made.
TEST_F(FontAssetTest, ATemplateFindsItsFontWhileItsDependenciesAreOpen) {
  auto fonts = Bundle("font_dep", {{"Fonts/red.font", Text(kRed)}});
  auto ui = Bundle(
      "font_dep_ui",
      {{"Ui/number.prefab",
        Text(
            R"({"name": "Number", "components": [{"type": "UILabel", "fields": {"bitmapFont": {"font": "Fonts/red.font"}}}]})")}});
  auto* number = dynamic_cast<TemplateAsset*>(ui->LoadAsset("Ui/number.prefab"));
  ASSERT_NE(number, nullptr);
  // No label has been made yet, so nothing in the scene holds the font when its bundle closes and
  // unused assets are dropped. The template alone has to keep it.
  fonts->Unload(false);
  AssetBundle::UnloadUnusedAssets();
  SceneObject* made = number->Instantiate();
  ASSERT_NE(made->GetComponent<UILabel>()->bitmapFont(), nullptr);
  EXPECT_EQ(made->GetComponent<UILabel>()->bitmapFont()->name, "Fonts/red.font");
}

}  // namespace
}  // namespace wf
