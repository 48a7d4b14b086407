/*
 * Lays text out as lines of placed glyphs and later turns those lines into quads. Changes of text,
 * font or size lead to ProcessText, which runs LayOut in screen pixels, applies the overflow rule
 * and records the font, scale, pixel size and generation it used. Update compares font, scale and
 * generation with the present ones and lays out again on a difference; OnFill checks font and
 * generation before reading glyph corners. SymbolAt reads the bracket tags, whose colours and
 * styles LayOut stores with each glyph. Positions stay in pixels until a quad is written, where
 * they are divided by the scale.
 */
#include "platform/widgets/ui_label.h"

#include <algorithm>
#include <cmath>

#include "platform/base/text.h"
#include "platform/widgets/ui_font.h"

namespace wf {

namespace {

int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// Works for UTF-8, UTF-16 and UTF-32 alike because the tags are plain ASCII. A tag cut short by
// the end of the text does not match.
template <class C>
bool Matches(std::basic_string_view<C> text, std::size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (text[at + i] != static_cast<C>(word[i])) return false;
  return true;
}

// Returns the length of the tag that starts at index, or 0 when there is none and the bracket is
// ordinary text. The colour is written only for a valid colour tag, so a value the caller put
// there survives the other tags.
template <class C>
int SymbolAt(std::basic_string_view<C> text, int index, Color* colour) {
  if (index < 0 || static_cast<std::size_t>(index) >= text.size() || text[static_cast<std::size_t>(index)] != '[')
    return 0;
  const auto at = static_cast<std::size_t>(index);
  if (Matches(text, at, "[-]")) return 3;
  for (std::string_view style : {"[b]", "[/b]", "[i]", "[/i]", "[u]", "[/u]", "[s]", "[/s]", "[c]", "[/c]", "[sub]",
                                 "[/sub]", "[sup]", "[/sup]", "[/url]"})
    if (Matches(text, at, style)) return static_cast<int>(style.size());
  if (Matches(text, at, "[url=")) {
    // Counts through the closing bracket: "[url=a]" gives 7.
    for (std::size_t k = at + 5; k < text.size(); ++k)
      if (text[k] == ']') return static_cast<int>(k - at + 1);
    return 0;  // unclosed: plain text
  }
  // "[FF8000]" has its bracket after six digits and gives 8, with red 1, green 128/255, blue 0 and
  // alpha 1. "[FF800080]" fails the six-digit test, passes the eight-digit one and gives 10, with
  // alpha 128/255.
  for (std::size_t digits : {std::size_t{6}, std::size_t{8}}) {
    if (at + digits + 2 > text.size() || text[at + digits + 1] != ']') continue;
    int v[8] = {};
    bool ok = true;
    for (std::size_t k = 0; k < digits && ok; ++k) ok = (v[k] = HexDigit(static_cast<char32_t>(text[at + 1 + k]))) >= 0;
    if (!ok) continue;
    if (colour) {
      colour->r = static_cast<float>(v[0] * 16 + v[1]) / 255.0f;
      colour->g = static_cast<float>(v[2] * 16 + v[3]) / 255.0f;
      colour->b = static_cast<float>(v[4] * 16 + v[5]) / 255.0f;
      colour->a = digits == 8 ? static_cast<float>(v[6] * 16 + v[7]) / 255.0f : 1.0f;
    }
    return static_cast<int>(digits + 2);
  }
  return 0;
}

// A line may break before a Chinese, Japanese or Korean character and after a space.
bool IsWide(char32_t c) { return c >= 0x2E80 && !(c >= 0xFF61 && c <= 0xFFDC); }
// Closing punctuation never starts a line: it goes down with the character before it.
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view kClosing = U"。，、！？；：）》」』】〉”’．,.!?;:)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

}  // namespace

int UILabel::ParseSymbol(std::u16string_view text, int index, Color* colour) { return SymbolAt(text, index, colour); }
int UILabel::ParseSymbol(std::string_view utf8, int index) { return SymbolAt(utf8, index, nullptr); }

// Removes the tags whether or not a label has encoding switched on. Invalid UTF-8 is repaired
// before the conversion, and a malformed tag stays in the text.
std::string UILabel::StripSymbols(std::string_view text) {
  std::u32string in = Utf8ToUtf32(SanitizeUtf8(text)), out;
  for (int i = 0; i < static_cast<int>(in.size());) {
    if (int n = SymbolAt(std::u32string_view(in), i, nullptr)) {
      i += n;
      continue;
    }
    out.push_back(in[static_cast<std::size_t>(i++)]);
  }
  return Utf32ToUtf8(out);
}

void UILabel::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ProcessText();
}

void UILabel::set_fontSize(int size) {
  // Clamping before the comparison means that asking for 300 twice lays out once, at 256.
  size = std::clamp(size, 1, 256);
  if (size == fontSize_) return;
  fontSize_ = size;
  ProcessText();
}

void UILabel::set_bitmapFont(UIFont* font) {
  bitmapFont_ = Ref<UIFont>(font);
  ProcessText();
}

UIFont* UILabel::trueTypeFont() const {
  UIFont* f = trueTypeFont_.Alive();
  return f ? f : UIFont::Default();
}

void UILabel::set_trueTypeFont(UIFont* font) {
  trueTypeFont_ = Ref<UIFont>(font);
  ProcessText();
}

UIFont* UILabel::activeFont() const {
  UIFont* b = bitmapFont();
  return b ? b : trueTypeFont();
}

void UILabel::set_overflowMethod(Overflow v) { Relayout(overflow_, v); }
void UILabel::set_alignment(Alignment v) { Relayout(alignment_, v); }
void UILabel::set_spacingX(int v) { Relayout(spacingX_, v); }
void UILabel::set_spacingY(int v) { Relayout(spacingY_, v); }
void UILabel::set_maxLineCount(int v) { Relayout(maxLines_, v); }
void UILabel::set_supportEncoding(bool v) { Relayout(encoding_, v); }

// Screen pixels per design unit. Layout multiplies and divides by it, so a missing root or a zero,
// negative or non-finite scale counts as 1.
float UILabel::Scale() const {
  UIRoot* root = UIRoot::FindFor(transform());
  const float s = root ? root->pixelScale() : 1.0f;
  return s > 0 && std::isfinite(s) ? s : 1.0f;
}

int UILabel::PixelSize() const {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * Scale())));
}

// The processing_ test keeps a resize made by ProcessText from starting another layout. With
// ResizeFreely the text does not depend on the widget's size, so nothing needs doing.
void UILabel::OnDimensionsChanged() {
  if (!processing_ && overflow_ != Overflow::ResizeFreely) ProcessText();
}

// Fills lines_ with glyphs positioned in pixels from their line's left edge. It reads overflow
// limits only through its arguments, so ProcessText can call it again with a smaller size.
void UILabel::LayOut(int pixelSize, float maxWidthPx, bool wrap) {
  // There is at least one line even for empty text or a missing font, so an empty label still
  // measures one line high.
  lines_.assign(1, Line{});
  UIFont* font = activeFont();
  if (!font) return;
  const float scale = Scale();
  const float gap = static_cast<float>(spacingX_) * scale;
  const std::u32string text = Utf8ToUtf32(SanitizeUtf8(text_));
  // The label's own colour is applied when drawn (it may change without a new layout): -1 stands for it.
  std::vector<Color> colours{Color{-1, -1, -1, -1}};
  int breakAt = -1;  // index in the current line where a wrapped tail may start
  bool bold = false, italic = false, underline = false, strike = false;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    if (encoding_) {
      // Starts as the current colour; SymbolAt replaces it only for a colour tag.
      Color c = colours.back();
      if (int n = SymbolAt(std::u32string_view(text), i, &c)) {
        const std::u32string_view tag(text.data() + i, static_cast<std::size_t>(n));
        if (tag == U"[b]" || tag == U"[/b]") bold = tag == U"[b]";
        if (tag == U"[i]" || tag == U"[/i]") italic = tag == U"[i]";
        if (tag == U"[u]" || tag == U"[/u]") underline = tag == U"[u]";
        if (tag == U"[s]" || tag == U"[/s]") strike = tag == U"[s]";
        if (text[static_cast<std::size_t>(i) + 1] == '-') {
          // The first entry, the label's own colour, stays, so a surplus [-] does nothing.
          if (colours.size() > 1) colours.pop_back();
        } else if ((n == 8 || n == 10) && HexDigit(text[static_cast<std::size_t>(i) + 1]) >= 0) {
          colours.push_back(c);  // a colour; not [b] or [c], which start with a hex digit too
        }
        // One less than the tag's length, because the loop adds the last step.
        i += n - 1;
        continue;
      }
    }
    const char32_t ch = text[static_cast<std::size_t>(i)];
    if (ch == U'\r') continue;
    if (ch == U'\n') {
      // At the line limit the layout ends here and the rest of the text is dropped; the wrap below
      // does the same.
      if (maxLines_ > 0 && static_cast<int>(lines_.size()) >= maxLines_) break;
      lines_.emplace_back();
      breakAt = -1;
      continue;
    }
    const UIGlyph g = font->Glyph(ch, pixelSize);
    Line* line = &lines_.back();
    const float advance = g.advance + gap;
    // An empty line takes its glyph however wide it is, so a very narrow label still moves
    // forward. A space may hang over the edge rather than start a line.
    if (wrap && !line->glyphs.empty() && line->width + g.advance > maxWidthPx && ch != U' ') {
      if (maxLines_ > 0 && static_cast<int>(lines_.size()) >= maxLines_) break;
      Line next;
      // With no earlier break in the line, or before a wide character, the whole line stays and
      // the new glyph starts the next one.
      if (IsWide(ch) || breakAt <= 0) breakAt = static_cast<int>(line->glyphs.size());
      // In "abcd." with no earlier break, 4 becomes 3 and the lines are "abc" and "d.". One glyph
      // has to remain above, hence the test against 1.
      if (NoLineStart(ch) && breakAt == static_cast<int>(line->glyphs.size()) && breakAt > 1) --breakAt;
      // With 10 pixel glyphs, no gap and a width of 80, "hello world" overflows at the "r" with
      // breakAt 6: "hello " stays and loses its space, while "wo" moves down to x 0 and 10, and
      // "r" follows at 20.
      next.glyphs.assign(line->glyphs.begin() + breakAt, line->glyphs.end());
      line->glyphs.resize(static_cast<std::size_t>(breakAt));
      while (!line->glyphs.empty() && line->glyphs.back().ch == U' ') line->glyphs.pop_back();
      line->width = 0;
      // The last pass of the loop leaves the end of the last remaining glyph; a line left empty
      // keeps 0.
      for (const Placed& p : line->glyphs) line->width = p.x + font->Glyph(p.ch, pixelSize).advance + gap;
      float x = 0;
      for (Placed& p : next.glyphs) p.x = x, x += font->Glyph(p.ch, pixelSize).advance + gap;
      next.width = x;
      lines_.push_back(std::move(next));
      line = &lines_.back();
      breakAt = -1;
    }
    // A line may break before a wide character unless it is a closing mark, and after a wide character or a space.
    if (IsWide(ch) && !NoLineStart(ch)) breakAt = static_cast<int>(line->glyphs.size());
    line->glyphs.push_back({ch, line->width, colours.back(), bold, italic, underline, strike});
    line->width += advance;
    if (ch == U' ' || IsWide(ch)) breakAt = static_cast<int>(line->glyphs.size());
  }
  for (Line& l : lines_)
    if (!l.glyphs.empty()) l.width -= gap;  // spacing goes between glyphs, not after the last
}

// Runs the whole layout and publishes the result. processing_ is held until the end, so a call
// that arrives meanwhile returns without doing anything.
void UILabel::ProcessText() {
  if (processing_) return;
  processing_ = true;
  UIFont* font = activeFont();
  const float scale = Scale();
  int px = PixelSize();
  const bool wrap = overflow_ != Overflow::ResizeFreely;
  const float maxWidth = static_cast<float>(width()) * scale;
  const float lineGap = static_cast<float>(spacingY_) * scale;
  auto blockHeight = [&](int size) {
    const float lh = font ? font->LineHeight(size) : 0;
    const float n = static_cast<float>(lines_.size());
    return n * lh + std::max(0.0f, n - 1) * lineGap;
  };
  LayOut(px, maxWidth, wrap);
  // Tries one pixel smaller at a time, wrapping afresh each time, until the block fits within half
  // a pixel or the size is 1. With a dynamic font, each size tried also puts its glyphs in the
  // atlas.
  if (overflow_ == Overflow::ShrinkContent) {
    auto fits = [&] {
      float widest = 0;
      for (const Line& l : lines_) widest = std::max(widest, l.width);
      return blockHeight(px) <= static_cast<float>(height()) * scale + 0.5f && widest <= maxWidth + 0.5f;
    };
    while (px > 1 && !fits()) LayOut(--px, maxWidth, wrap);
  } else if (overflow_ == Overflow::ClampContent && font) {
    // The gap is added to both sides because n lines have n - 1 gaps. For a height of 100, lines
    // of 30 and gaps of 5, 105 / 35 gives 3 lines, which fill 100 exactly. One line is kept even
    // if it does not fit.
    const float lh = font->LineHeight(px) + lineGap;
    const auto fit =
        static_cast<std::size_t>(std::max(1.0f, std::floor((static_cast<float>(height()) * scale + lineGap) / lh)));
    if (lines_.size() > fit) lines_.resize(fit);
  }
  float widest = 0;
  for (const Line& l : lines_) widest = std::max(widest, l.width);
  // Measured after shrinking or clamping, and turned back into design units.
  printed_ = {widest / scale, blockHeight(px) / scale};
  // Holds the text as laid out: tags gone, wraps turned into newlines and dropped lines left out.
  processed_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) processed_ += '\n';
    std::u32string line;
    for (const Placed& p : lines_[i].glyphs) line.push_back(p.ch);
    processed_ += Utf32ToUtf8(line);
  }
  laidPixelSize_ = px;
  laidScale_ = scale;
  laidFont_ = font;
  // Read after the layout, since drawing new glyphs during it may have raised the generation.
  laidGeneration_ = font ? font->generation() : 0;
  if (overflow_ == Overflow::ResizeFreely)
    SetDimensions(static_cast<int>(std::ceil(printed_.x)), static_cast<int>(std::ceil(printed_.y)));
  else if (overflow_ == Overflow::ResizeHeight)
    SetDimensions(width(), static_cast<int>(std::ceil(printed_.y)));
  processing_ = false;
  MarkAsChanged();
}

void UILabel::Update() {
  UIWidget::Update();
  UIFont* font = activeFont();
  // Another label sharing the font may have caused the atlas to be redrawn, so the generation is
  // checked even when nothing in this label changed. Comparing the scales exactly works because
  // laidScale_ is an earlier result of Scale().
  if (font != laidFont_ || Scale() != laidScale_ || (font && font->generation() != laidGeneration_)) ProcessText();
}

Texture* UILabel::mainTexture() const {
  UIFont* font = activeFont();
  return font ? font->texture() : nullptr;
}

// Draws one glyph's share of an underline or strike. Inputs are in pixels, and both corners of the
// quad take the same texture point, so the bar is a flat fill in the tint.
void UILabel::DrawTextLines(UIGeometry& out, UIFont& font, const Placed& p, const Placed* next, float gx, float advance,
                            float baseline, float ascent, int px, float x0, float scale, Color tint) {
  Vector2 uv;
  if (!font.SolidUv(uv)) return;  // a picture with no solid point to draw a line with: the text alone
  // One pixel for small text, 2 at size 28.
  const float thickness = std::max(1.0f, std::round(static_cast<float>(px) / 14.0f));
  const float right = [&] {
    // Rounded as OnFill rounds the next glyph's position, so the two bars meet exactly.
    if (next && next->underline == p.underline && next->strike == p.strike) return std::round(x0 + next->x);
    return gx + std::max(0.0f, advance);
  }();
  if (right <= gx) return;
  auto bar = [&](float bottom) {
    out.AddQuad(Vector2{gx, bottom} / scale, Vector2{right, bottom + thickness} / scale, uv, uv, tint);
  };
  // At size 30 the thickness is 2 and the offset 3, so the bar lies from 3 to 5 pixels below the
  // baseline.
  if (p.underline) bar(baseline - std::round(static_cast<float>(px) * 0.1f) - thickness);
  if (p.strike) bar(baseline + std::round(ascent * 0.35f));
}

void UILabel::OnFill(UIGeometry& out) {
  UIFont* font = activeFont();
  if (!font) return;
  if (font->generation() != laidGeneration_ || font != laidFont_) {
    ProcessText();  // the glyph picture was redrawn: place them again before reading their corners
    // Still different when ProcessText returned at once because a layout is already running;
    // nothing is drawn then.
    if (font->generation() != laidGeneration_) return;
  }
  // The size actually laid out, which ShrinkContent may have made smaller than PixelSize().
  const int px = laidPixelSize_;
  const float scale = laidScale_ > 0 ? laidScale_ : 1.0f;
  const float lh = font->LineHeight(px) + static_cast<float>(spacingY_) * scale;
  const float ascent = font->Ascent(px);
  auto c = localCorners();
  const float left = c[0].x * scale, right = c[2].x * scale;
  const float blockH = printed_.y * scale;
  const Vector2 pv = pivotOffset();
  // The block sits at the top, middle or bottom of the widget as its pivot does.
  float top = c[2].y * scale;
  // For corners at -20 and 20 and a block 30 high, the middle pivot puts the top at 15. A pivot
  // other than exactly 0.5 or 0 keeps the block at the top edge.
  if (pv.y == 0.5f) top = (c[0].y + c[2].y) * 0.5f * scale + blockH * 0.5f;
  if (pv.y == 0.0f) top = c[0].y * scale + blockH;
  // Whole pixels here and below keep the glyph bitmaps aligned with the screen's pixels, so they
  // are not blurred.
  top = std::round(top);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    float x0 = left;
    if (alignment_ == Alignment::Center) x0 = (left + right - line.width) * 0.5f;
    if (alignment_ == Alignment::Right) x0 = right - line.width;
    x0 = std::round(x0);
    const float baseline = top - std::round(ascent + static_cast<float>(i) * lh);
    for (std::size_t k = 0; k < line.glyphs.size(); ++k) {
      const Placed& p = line.glyphs[k];
      const UIGlyph g = font->Glyph(p.ch, px);
      const float gx = std::round(x0 + p.x);
      // A negative red marks the label's own colour. A tagged colour keeps its RGB but is
      // multiplied by the label's alpha, so fading the label fades it too.
      const Color tint = p.colour.r < 0 ? color() : Color{p.colour.r, p.colour.g, p.colour.b, p.colour.a * color().a};
      // Comes before the empty-box test below so that spaces are underlined as well.
      if (p.underline || p.strike) {
        // The line runs on to the next glyph when that one carries it too, so spacing leaves no gap in it.
        const Placed* next = k + 1 < line.glyphs.size() ? &line.glyphs[k + 1] : nullptr;
        DrawTextLines(out, *font, p, next, gx, g.advance, baseline, ascent, px, x0, scale, tint);
      }
      if (g.max.x <= g.min.x || g.max.y <= g.min.y) continue;
      for (int pass = 0; pass < (p.bold ? 2 : 1); ++pass) {  // bold: the glyph again, one pixel along
        // Remembers where this quad's corners begin, so the slant moves them alone.
        const std::size_t first = out.positions.size();
        const float dx = static_cast<float>(pass);
        out.AddQuad(Vector2{gx + dx + g.min.x, baseline + g.min.y} / scale,
                    Vector2{gx + dx + g.max.x, baseline + g.max.y} / scale, g.uvMin, g.uvMax, tint);
        // A corner 20 pixels above the baseline moves 4 to the right, and one below it moves left.
        // Positions are already in design units, so y is scaled to pixels and the shift divided
        // back.
        if (p.italic)  // italic: the glyph leans right above the baseline
          for (std::size_t k = first; k < out.positions.size(); ++k)
            out.positions[k].x += (out.positions[k].y * scale - baseline) * 0.2f / scale;
      }
    }
  }
}

}  // namespace wf
