// Labels: text in a dynamic or bitmap font, with colour tags ([RRGGBB], [RRGGBBAA], [-] to go back), [b], [i], [u]
// (underlined) and [s] (struck through),
// wrapping at the widget's width (between words, and between any two Chinese characters), and overflow rules. The
// layout is made as soon as the text is set, so a label's height is right on the next line of code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/ui_widget.h"

namespace wf {

class UIFont;

class UILabel : public UIWidget {
 public:
  enum class Overflow : std::uint8_t { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
  enum class Alignment : std::uint8_t { Left, Center, Right };

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  int fontSize() const { return fontSize_; }
  void set_fontSize(int size);
  // A bitmap font, when set, is used in place of the dynamic one.
  UIFont* bitmapFont() const { return bitmapFont_.Alive(); }
  void set_bitmapFont(UIFont* font);
  // The dynamic font; the default one when unset.
  UIFont* trueTypeFont() const;
  void set_trueTypeFont(UIFont* font);
  UIFont* activeFont() const;
  Overflow overflowMethod() const { return overflow_; }
  void set_overflowMethod(Overflow o);
  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment a);
  int spacingX() const { return spacingX_; }
  void set_spacingX(int s);
  int spacingY() const { return spacingY_; }
  void set_spacingY(int s);
  int maxLineCount() const { return maxLines_; }
  void set_maxLineCount(int n);  // 0: any number
  bool supportEncoding() const { return encoding_; }
  void set_supportEncoding(bool e);

  // The text as laid out (wrapped lines joined by "\n", without markup) and the size it takes, in design units.
  const std::string& processedText() const { return processed_; }
  Vector2 printedSize() const { return printed_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }

  // Length of the markup symbol that starts at `index` (in UTF-16 units, as text positions count), 0 when none.
  // A colour found there is written to `colour` when given; [-] gives its length and leaves `colour` alone.
  static int ParseSymbol(std::u16string_view text, int index, Color* colour = nullptr);
  static int ParseSymbol(std::string_view utf8, int index);
  // The text without markup.
  static std::string StripSymbols(std::string_view text);

  Texture* mainTexture() const override;
  void OnFill(UIGeometry& out) override;
  void Update() override;

 protected:
  void OnDimensionsChanged() override;

 private:
  struct Placed {
    char32_t ch;
    float x;  // pixels from the line's left
    Color colour;
    bool bold = false, italic = false, underline = false, strike = false;
  };
  struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
  };
  void ProcessText();
  // A layout setting that changes lays the text out again; setting the same value does nothing.
  template <class T>
  void Relayout(T& field, T value) {
    if (value == field) return;
    field = value;
    ProcessText();
  }
  void LayOut(int pixelSize, float maxWidthPx, bool wrap);
  // The underline and strike-through of one glyph, from its pen to the next glyph's (or its own advance).
  static void DrawTextLines(UIGeometry& out, UIFont& font, const Placed& p, const Placed* next, float gx, float advance,
                            float baseline, float ascent, int px, float x0, float scale, Color tint);
  int PixelSize() const;
  float Scale() const;

  std::string text_;
  int fontSize_ = 20;
  Ref<UIFont> bitmapFont_;
  Ref<UIFont> trueTypeFont_;
  Overflow overflow_ = Overflow::ShrinkContent;
  Alignment alignment_ = Alignment::Left;
  int spacingX_ = 0, spacingY_ = 0;
  int maxLines_ = 0;
  bool encoding_ = true;
  bool processing_ = false;
  std::string processed_;
  Vector2 printed_{0, 0};
  std::vector<Line> lines_;
  int laidPixelSize_ = 0;  // the size glyphs were laid out at (shrinking may lower it)
  float laidScale_ = 0;
  std::uint64_t laidGeneration_ = 0;
  UIFont* laidFont_ = nullptr;
};

}  // namespace wf
