/*
 * Checks how a label turns tagged text into lines, sizes and quads, and how a panel batches and
 * redraws what its widgets produce. Most tests build widgets under the fixture's root, change them
 * through setters and read lineCount, processedText or geometry straight back, so a value left
 * over from before the change fails the test. Geometry comes as four corners a quad, starting
 * bottom left, then top left, then top right, and the tests index quads in drawing order. Draw
 * call, rebuild and triangle counts belong to a pass, so UpdateAll or Frame has to run before they
 * are read.
 */
#include "platform/widgets/ui_label.h"

#include "platform/base/text.h"
#include "platform/render/material.h"
#include "platform/render/render_device.h"
#include "platform/widgets/ui_fixture.h"
#include "platform/widgets/ui_font.h"

namespace wf {
namespace {

using testing_ui::UiTest;

// ParseSymbol answers with the length of the tag starting at the index, brackets included:
// [ff0000] is 1 + 6 + 1 = 8 and [url=abc] is 9. Zero means no tag starts there, which covers a
// missing bracket, a digit that is not hex, five digits in place of six or eight, and an index
// that is negative or past the end.
TEST(UILabelSymbols, ParsesColourAndStyleTagsAndNothingElse) {
  struct Case {
    const char* text;
    int index, length;
  } cases[] = {
      {"[ff0000]red", 0, 8}, {"[FF0000AA]x", 0, 10}, {"[-]", 0, 3},      {"a[b]c", 1, 3},     {"[/b]", 0, 4},
      {"[sub]", 0, 5},       {"[url=abc]x", 0, 9},   {"[ff0000", 0, 0},  {"[ff00zz]", 0, 0},  {"[ff000]", 0, 0},
      {"[url=abc", 0, 0},    {"abc", 1, 0},          {"[ff0000]", 5, 0}, {"[ff0000]", -1, 0}, {"", 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(UILabel::ParseSymbol(std::string_view(c.text), c.index), c.length) << c.text;
  Color colour{};
  // Starts at 1 to skip the x. The pairs are red, green, blue, alpha, so 80 is 128 of 255 and the
  // last pair, 40, is 64 of 255.
  EXPECT_EQ(UILabel::ParseSymbol(u"x[80ff0040]", 1, &colour), 10);
  EXPECT_NEAR(colour.r, 128 / 255.0f, 1e-6f);
  EXPECT_NEAR(colour.a, 64 / 255.0f, 1e-6f);
  EXPECT_EQ(UILabel::StripSymbols("[ff0000]红[-]色[b]!"), "红色!");
}

class UILabelTest : public UiTest {};

// No Frame runs between set_text and the reads: height and lineCount have to be brought up to date
// by the setter or the getter, since layout code reads them in the same call.
TEST_F(UILabelTest, HeightIsRightAsSoonAsTheTextIsSet) {
  UILabel* label = AddLabel(root, "label", {0, 0, 0}, 200, 10, "", 24);
  label->set_overflowMethod(UILabel::Overflow::ResizeHeight);
  label->set_text("one");
  const int oneLine = label->height();
  EXPECT_GT(oneLine, 20);
  label->set_text("第一行\n第二行");
  EXPECT_EQ(label->lineCount(), 2);
  // Two lines need about twice the height of one; the 2 units taken off leave room for rounding.
  EXPECT_GT(label->height(), oneLine * 2 - 2);
  EXPECT_EQ(label->width(), 200) << "only the height follows the text";
}

TEST_F(UILabelTest, WrapsLatinBetweenWordsAndChineseAnywhere) {
  UILabel* latin = AddLabel(root, "latin", {0, 0, 0}, 120, 400, "", 20);
  latin->set_overflowMethod(UILabel::Overflow::ClampContent);
  latin->set_text("alpha beta gamma delta");
  EXPECT_GE(latin->lineCount(), 2);
  // A cut inside the first word after its third letter would leave a line holding "alp" without
  // "alpha".
  for (const std::string& word : SplitKeepEmpty(latin->processedText(), "\n"))
    EXPECT_TRUE(word.find("alp") == std::string::npos || word.find("alpha") != std::string::npos) << "no word is cut";
  EXPECT_LE(latin->printedSize().x, 120.5f);

  UILabel* chinese = AddLabel(root, "chinese", {0, 0, 0}, 100, 400, "", 20);
  chinese->set_overflowMethod(UILabel::Overflow::ClampContent);
  chinese->set_text("这是一段没有空格的中文文字");
  EXPECT_GE(chinese->lineCount(), 3);
  // Taking the line breaks out again must give the text back, so wrapping in the middle of a run
  // neither loses nor doubles a character.
  EXPECT_EQ(UILabel::StripSymbols(ReplaceAll(chinese->processedText(), "\n", "")), "这是一段没有空格的中文文字");
  // No line starts with a closing mark, whether the mark itself or a later letter runs over the width.
  for (const char* text : {"一二三四五。六", "一二三四。Latin", "一二三四五六七八九。The top"}) {
    // At size 20 about five full-width characters fit in 100. In the first text the mark comes
    // sixth, just where the second line would begin; in the others Latin letters after the mark
    // force the break.
    chinese->set_text(text);
    // rfind with position 0 can only match at the start, so it returns 0 exactly when the line
    // begins with the mark.
    for (const std::string& line : SplitKeepEmpty(chinese->processedText(), "\n"))
      EXPECT_NE(line.rfind("。", 0), 0u) << text << " gave a line \"" << line << "\"";
  }
}

TEST_F(UILabelTest, ShrinksToFitAndGrowsFreely) {
  // No overflow method is set, so this is how a label shrinks as AddLabel makes it: the text at
  // size 30 has to come out within 100 x 30, with half a unit to spare.
  UILabel* shrink = AddLabel(root, "shrink", {0, 0, 0}, 100, 30, "", 30);
  shrink->set_text("a rather long line of text");
  EXPECT_LE(shrink->printedSize().x, 100.5f);
  EXPECT_LE(shrink->printedSize().y, 30.5f);
  // The box starts at 10 x 10, so a width over 150 can only come from the text, and a single line
  // shows that the old width did not wrap it.
  UILabel* free = AddLabel(root, "free", {0, 0, 0}, 10, 10, "", 30);
  free->set_overflowMethod(UILabel::Overflow::ResizeFreely);
  free->set_text("wide text on one line");
  EXPECT_EQ(free->lineCount(), 1);
  EXPECT_GT(free->width(), 150);
}

// Broken text must still give at least one line and get through a whole frame. The bytes ff and fe
// occur nowhere in UTF-8, and c3 opens a two-byte sequence that the bracket after it does not
// continue.
TEST_F(UILabelTest, BadInputIsDrawnAsWellAsItCanBe) {
  struct Case {
    const char* why;
    std::string text;
  } cases[] = {
      {"invalid UTF-8", std::string("ok\xff\xfe\xc3(end")},
      {"an unclosed colour tag", "[ff0000red and on"},
      {"a stray closing tag", "[-][-]plain"},
      {"a glyph no font has", "\U0010FFFD\U0001F600x"},
      {"only tags", "[ff0000][-]"},
  };
  for (const Case& c : cases) {
    // The reason doubles as the object's name, which is how the lookups below find their label
    // again.
    UILabel* label = AddLabel(root, c.why, {0, 0, 0}, 300, 100, c.text, 20);
    Frame();
    UISystem::Instance().UpdateAll();
    EXPECT_GE(label->lineCount(), 1) << c.why;
  }
  UILabel* unclosed = root->transform().Find("an unclosed colour tag")->gameObject().GetComponent<UILabel>();
  EXPECT_EQ(unclosed->processedText(), "[ff0000red and on") << "shown as text";
  UILabel* missing = root->transform().Find("a glyph no font has")->gameObject().GetComponent<UILabel>();
  // Three quads of four corners: one box for each of the two missing glyphs, and the x.
  EXPECT_EQ(missing->geometry().positions.size(), 12u) << "the font's box stands in for each missing glyph";
  // Two ways to have nothing to draw: no size, or a sprite name the atlas does not hold. Both must
  // end in empty geometry, not in a quad without area or with made-up coordinates.
  UILabel* zero = AddLabel(root, "zero", {0, 0, 0}, 0, 0, "nothing to see", 20);
  auto* sprite = AddSprite(root, "no size", {0, 0, 0}, 0, 0);
  auto* lost = AddSprite(root, "lost", {0, 0, 0}, 50, 50);
  lost->set_spriteName("not in the atlas");
  Frame();
  UISystem::Instance().UpdateAll();
  EXPECT_TRUE(zero->geometry().empty());
  EXPECT_TRUE(sprite->geometry().empty());
  EXPECT_TRUE(lost->geometry().empty());
}

// One quad a glyph, so corners 0, 4 and 8 are the first of a, b and c. The tag has six digits and
// so no alpha of its own, which leaves the label's 0.5 in force.
TEST_F(UILabelTest, ColourTagsColourTheirGlyphsAndPopBack) {
  UILabel* label = AddLabel(root, "tags", {0, 0, 0}, 300, 60, "a[00ff00]b[-]c", 20);
  label->set_color({1, 1, 1, 0.5f});
  const UIGeometry& g = label->geometry();
  ASSERT_EQ(g.colors.size(), 12u);
  EXPECT_EQ(g.colors[0], (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(g.colors[4], (Color{0, 1, 0, 0.5f})) << "the tag's colour, the label's alpha";
  EXPECT_EQ(g.colors[8], (Color{1, 1, 1, 0.5f}));
  // Style tags are no colours: the [-] after them still goes back to the label's colour.
  for (const char* text : {"[ff0000]r[b]b[/b][-]w", "[ff0000]r[c]c[/c][-]w", "[ff0000]r[u]u[/u][-]w"}) {
    // If [b] put an entry on the colour stack, the single [-] would take off that one and leave w
    // red. The corner count is a lower bound because bold and underline add quads to the three
    // glyphs.
    label->set_text(text);
    const UIGeometry& styled = label->geometry();
    ASSERT_GE(styled.colors.size(), 12u) << text;
    EXPECT_EQ(styled.colors.front(), (Color{1, 0, 0, 0.5f})) << text;
    EXPECT_EQ(styled.colors.back(), (Color{1, 1, 1, 0.5f})) << text;
  }
  label->set_text("[b]a[/b][i]b[/i]c");
  // The bold a takes corners 0 to 7, the italic b 8 to 11 and the plain c 12 to 15, hence 4 quads
  // for 3 letters. The upright c has its two left corners at the same x.
  ASSERT_EQ(label->geometry().positions.size(), 16u) << "bold draws its glyph twice";
  const auto& p = label->geometry().positions;
  EXPECT_GT(p[9].x - p[8].x, 0.5f) << "italic leans: its top left is right of its bottom left";
  EXPECT_EQ(p[13].x, p[12].x);
}

// A line is a quad of its own, put before the glyph it belongs to, so it can take that glyph's
// colour. The spacing of 3 is there to show that neighbouring pieces still meet across the gap.
TEST_F(UILabelTest, UnderlineAndStrikeThroughAreDrawnInTheGlyphsColour) {
  UILabel* label = AddLabel(root, "lines", {0, 0, 0}, 400, 60, "a[u]b[00ff00]c[-][/u]d", 24);
  label->set_spacingX(3);
  UIFont* font = label->activeFont();
  ASSERT_NE(font, nullptr);
  Vector2 solid;
  ASSERT_TRUE(font->SolidUv(solid));
  const UIGeometry& g = label->geometry();
  // a, the line under b, b, the line under c, c, d.
  ASSERT_EQ(g.positions.size(), 6u * 4);
  const std::size_t underB = 4, glyphB = 8, underC = 12;
  for (std::size_t k = 0; k < 4; ++k) {
    // All four corners sample the same solid point of the font's picture, so the line comes out
    // evenly filled and shares the glyphs' texture.
    EXPECT_EQ(g.uvs[underB + k], solid);
    EXPECT_EQ(g.uvs[underC + k], solid);
  }
  EXPECT_EQ(g.colors[underC], (Color{0, 1, 0, 1})) << "the line takes the colour of the text it is under";
  EXPECT_EQ(g.positions[underB + 2].x, g.positions[underC].x) << "one line on through the spacing";
  EXPECT_LT(g.positions[underB + 1].y, g.positions[glyphB].y + 0.5f) << "under the baseline";
  // The solid point really is solid in the picture the label draws with.
  auto* picture = dynamic_cast<Texture2D*>(label->mainTexture());
  ASSERT_NE(picture, nullptr);
  // A coordinate from 0 to 1 times the picture's size, cut down to a whole number, gives the pixel
  // to look at.
  const int px = static_cast<int>(solid.x * static_cast<float>(picture->width()));
  const int py = static_cast<int>(solid.y * static_cast<float>(picture->height()));
  EXPECT_EQ(picture->GetPixel(px, py).a, 1);

  label->set_text("[s]H[/s]");
  const UIGeometry& struck = label->geometry();
  ASSERT_EQ(struck.positions.size(), 2u * 4);
  // The strike line is quad 0 and the H quad 1. On a letter 20 units tall the line has to lie more
  // than 4 above its bottom and more than 6 below its top.
  const float lineY = struck.positions[0].y, glyphBottom = struck.positions[4].y, glyphTop = struck.positions[5].y;
  EXPECT_GT(lineY, glyphBottom + (glyphTop - glyphBottom) * 0.2f) << "through the letter, not under it";
  EXPECT_LT(lineY, glyphTop - (glyphTop - glyphBottom) * 0.3f);
  label->set_supportEncoding(false);
  EXPECT_EQ(label->geometry().positions.size(), 8u * 4) << "with markup off the tags are text";

  // A bitmap font drawn from the dynamic one keeps a solid point too.
  UIFontBake spec;
  spec.size = 16;
  spec.glyphs = {{U'1', "1"}, {U'2', "2"}};
  auto digits = UIFont::Bake(spec, "digits");
  label->set_supportEncoding(true);
  label->set_bitmapFont(digits.get());
  label->set_text("[u]12[/u]");
  ASSERT_TRUE(digits->SolidUv(solid));
  // Two digits and a piece of line under each.
  EXPECT_EQ(label->geometry().positions.size(), 4u * 4);
  auto* baked = dynamic_cast<Texture2D*>(digits->texture());
  ASSERT_NE(baked, nullptr);
  EXPECT_EQ(baked
                ->GetPixel(static_cast<int>(solid.x * static_cast<float>(baked->width())),
                           static_cast<int>(solid.y * static_cast<float>(baked->height())))
                .a,
            1);
  // The handle to the baked font ends with the test body, before the fixture's TearDown, so the
  // label lets go of the font first.
  label->set_bitmapFont(nullptr);
}

TEST_F(UILabelTest, BitmapFontsSwapAtRunTime) {
  Texture2D picture(32, 16);
  UIFont digits;
  digits.name = "digits";
  digits.bitmapTexture = Ref<Texture>(&picture);
  digits.bitmapSize = 16;
  digits.bitmapLineHeight = 16;
  // Each digit has a column 3 pixels wide: 9 starts at 27 and ends at 30, inside the 32 of the
  // picture. The last number is the advance, far wider than the column, so the width checked below
  // can only come from the advance.
  for (char32_t c = U'0'; c <= U'9'; ++c) digits.bitmapGlyphs[c] = {static_cast<int>(c - U'0') * 3, 0, 3, 16, 0, 0, 10};
  UILabel* label = AddLabel(root, "number", {0, 0, 0}, 10, 10, "1234", 32);
  label->set_overflowMethod(UILabel::Overflow::ResizeFreely);
  const int dynamicWidth = label->width();
  label->set_bitmapFont(&digits);
  EXPECT_EQ(label->mainTexture(), &picture);
  // The label's size 32 is twice the font's 16, so each advance of 10 becomes 20 and four digits
  // take 80.
  EXPECT_EQ(label->width(), 4 * 20) << "advance 10 at size 16, drawn at 32";
  EXPECT_NE(label->width(), dynamicWidth);
  label->set_text("12x");  // a glyph the bitmap font lacks takes space and draws nothing
  EXPECT_EQ(label->geometry().positions.size(), 8u);
}

TEST_F(UILabelTest, APanelBatchesByTextureAndRebuildsOnlyOnChange) {
  UIPanel* panel = AddPanel(root, "panel", 1);
  auto* a = AddSprite(&panel->gameObject(), "a", {0, 0, 0}, 50, 50, {1, 1, 1, 1}, 1);
  AddSprite(&panel->gameObject(), "b", {60, 0, 0}, 50, 50, {1, 1, 1, 1}, 2);
  AddLabel(&panel->gameObject(), "text", {0, 80, 0}, 200, 40, "批次", 20)->set_depth(3);
  Frame();
  UISystem::Instance().UpdateAll();
  EXPECT_EQ(panel->drawCallCount(), 2) << "two sprites of one atlas, then the text";
  // The count is compared with this starting value, as the passes above have already built the
  // panel.
  const auto built = panel->rebuildCount();
  Frame();
  UISystem::Instance().UpdateAll();
  EXPECT_EQ(panel->rebuildCount(), built) << "nothing changed";
  a->transform().set_localPosition({1, 0, 0});
  UISystem::Instance().UpdateAll();
  EXPECT_EQ(panel->rebuildCount(), built + 1) << "moved";
  panel->set_alpha(0.5f);
  UISystem::Instance().UpdateAll();
  EXPECT_EQ(panel->rebuildCount(), built + 2) << "faded";
  // The order becomes b at 2, text at 3, a at 10. The sprites share a texture but can no longer
  // share a draw call without changing what covers what, hence three.
  a->set_depth(10);  // now text sits between the sprites
  UISystem::Instance().UpdateAll();
  EXPECT_EQ(panel->drawCallCount(), 3);
}

// A widget faded out entirely (a screen-sized fade mask at rest) is not drawn at all, and draws again once it shows;
// under a shader of its own it is drawn as before, as that shader may not take its alpha from the widget's colour.
TEST_F(UILabelTest, AFullyTransparentWidgetIsLeftOutOfItsPanelsDrawing) {
  Start(160, 120, 120);
  RenderDevice::Instance().Open({160, 120, false, "ui"});
  UIPanel* panel = AddPanel(root, "mask panel", 5);
  UISprite* mask = AddSprite(&panel->gameObject(), "mask", {0, 0, 0}, 160, 120, {1, 1, 1, 0}, 1);
  // Draws one frame and returns the number of triangles with the red of the middle pixel, so both
  // the work done and its result are checked. A white quad over the screen gives 2 triangles and
  // 1.0.
  auto drawn = [] {
    Frame();
    auto shot = std::make_unique<Texture2D>();
    RenderDevice::Instance().ReadScreen(*shot);
    return std::pair{RenderDevice::Instance().trianglesDrawn(), shot->GetPixel(80, 60).r};
  };
  EXPECT_EQ(drawn(), std::pair(std::int64_t{0}, 0.0f));
  mask->set_color({1, 1, 1, 1});
  EXPECT_EQ(drawn(), std::pair(std::int64_t{2}, 1.0f)) << "shown again";
  mask->set_color({1, 1, 1, 0});
  EXPECT_EQ(drawn().first, 0);

  // The mask is transparent again at this point, so the two triangles are those of this texture
  // alone.
  auto* own = Child(&panel->gameObject(), "own shader")->AddComponent<UITexture>();
  own->SetDimensions(40, 40);
  own->set_color({1, 1, 1, 0});
  own->set_shader(Shader::Find(shaders::kUnlit));
  EXPECT_EQ(drawn().first, 2);
}

}  // namespace
}  // namespace wf
