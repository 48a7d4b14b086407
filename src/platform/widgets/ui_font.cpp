/*
 * Gives the shape, advance and picture position of a glyph at a pixel size, and owns that picture.
 * Glyph answers a dynamic font from a cache; on a miss it draws through FreeType into a row-packed
 * atlas and marks it dirty, and texture() uploads it later. A full atlas is cleared and
 * generation_ raised, so texture coordinates read before that are stale. Bake instead draws a
 * fixed set of cells with the default font's face and returns a bitmap font, which Glyph scales.
 * The face's current pixel size is shared state, so it is set before the face is read.
 */
#include "platform/widgets/ui_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/render/mesh.h"

namespace wf {

namespace {
constexpr int kAtlasStart = 512;
constexpr int kAtlasMax = 2048;
constexpr int kPad = 1;
constexpr int kSolid = 4;  // the side of the solid white block a font's picture keeps for lines

// Holds the FreeType handle that dynamic fonts open their faces from. The handle is null when
// FreeType fails to start, and FromFile then throws.
struct FontLibrary {
  FT_Library library = nullptr;
  std::unique_ptr<UIFont> defaultFont;
  bool triedDefault = false;
  FontLibrary() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~FontLibrary() {
    defaultFont.reset();  // before the library its face belongs to
    if (library) FT_Done_FreeType(library);
  }
};
}  // namespace

// The private half of a font. A dynamic font uses the face, the glyph cache and the atlas pixels;
// a baked font uses the texture alone and leaves the face null, hence the test in the destructor.
struct UIFont::Face {
  FT_Face face = nullptr;
  // The size is part of the key, so one letter shown at 20 and at 30 pixels takes two places in
  // the atlas.
  struct Key {
    char32_t ch;
    int size;
    auto operator<=>(const Key&) const = default;
  };
  std::map<Key, UIGlyph> glyphs;
  std::vector<std::uint8_t> pixels;
  int atlasSize = kAtlasStart;
  int penX = kPad, penY = kPad, rowHeight = 0;
  bool dirty = true;
  std::unique_ptr<Texture2D> atlas = std::make_unique<Texture2D>();
  ~Face() {
    if (face) FT_Done_Face(face);
  }
  // Empties the atlas at the given side length. The cached glyphs must go with the pixels, because
  // their texture coordinates are fractions of the old picture. On a font already in use,
  // generation_ has to be raised as well, as Glyph does.
  void Clear(int size) {
    atlasSize = size;
    pixels.assign(static_cast<std::size_t>(size) * size * 4, 0);
    // Colour is white throughout and alpha alone carries the coverage, so a label's tint shows
    // unchanged and blending at a glyph's edge brings in no dark fringe.
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    glyphs.clear();
    penX = penY = kPad, rowHeight = 0;
    // The first place holds a solid block; lines under and through text sample its middle.
    Place(kSolid, kSolid, solidX, solidY);
    for (int row = 0; row < kSolid; ++row)
      for (int col = 0; col < kSolid; ++col)
        pixels[(static_cast<std::size_t>(solidY + row) * size + (solidX + col)) * 4 + 3] = 255;
    dirty = true;
  }
  int solidX = 0, solidY = 0;
  // A place for a w x h bitmap; false when the atlas is full.
  bool Place(int w, int h, int& x, int& y) {
    // Fills the atlas in rows, each as tall as its tallest bitmap. With a side of 512, a 20 wide
    // bitmap at penX 495 would need 516, so it starts a new row at penX 1, below the old row and
    // its padding. A failed call may already have moved the pen.
    if (penX + w + kPad > atlasSize) penX = kPad, penY += rowHeight + kPad, rowHeight = 0;
    if (penY + h + kPad > atlasSize || w + 2 * kPad > atlasSize) return false;
    x = penX, y = penY;
    penX += w + kPad;
    rowHeight = std::max(rowHeight, h);
    return true;
  }
};

UIFont::UIFont() = default;
UIFont::~UIFont() = default;

std::unique_ptr<UIFont> UIFont::FromFile(const std::string& path, std::string name) {
  auto& lib = Lazy<FontLibrary>();
  if (!lib.library) throw Error("the font library did not start");
  auto font = std::make_unique<UIFont>();
  font->name = std::move(name);
  font->dynamic_ = true;
  font->face_ = std::make_unique<Face>();
  // Index 0 opens the first face in the file, which for a collection such as the default font's
  // .ttc is one of several.
  if (FT_New_Face(lib.library, path.c_str(), 0, &font->face_->face) != 0) throw Error("not a font: " + path);
  FT_Select_Charmap(font->face_->face, FT_ENCODING_UNICODE);
  font->face_->Clear(kAtlasStart);
  font->face_->atlas->name = font->name + " glyphs";
  return font;
}

UIFont* UIFont::Default() {
  auto& lib = Lazy<FontLibrary>();
  if (!lib.triedDefault) {
    // Set before the attempt, so a font that cannot be read is tried and logged once rather than
    // at each lookup.
    lib.triedDefault = true;
    try {
      lib.defaultFont = FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "wqy-microhei");
    } catch (const std::exception& e) {
      AppLog::Instance().Error(std::string("no default font: ") + e.what());
    }
  }
  return lib.defaultFont.get();
}

UIGlyph UIFont::Glyph(char32_t ch, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (!dynamic_) {
    UIGlyph g;
    Texture* tex = bitmapTexture.Alive();
    const float k = static_cast<float>(pixelSize) / static_cast<float>(std::max(1, bitmapSize));
    auto it = bitmapGlyphs.find(ch);
    if (it == bitmapGlyphs.end() || !tex || tex->width() <= 0 || tex->height() <= 0) {
      g.advance = (ch == U' ' ? 0.3f : 0.5f) * static_cast<float>(pixelSize);
      return g;
    }
    const UIBitmapGlyph& b = it->second;
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // Turns the y-down offset from the line's top into a y-up height above the baseline. With
    // baseline 13, offsetY 3, height 10 and k 2, top is 10 and the box runs from 0 to 20.
    const float top = static_cast<float>(bitmapBaseline - b.offsetY);
    g.min = Vector2{static_cast<float>(b.offsetX), top - static_cast<float>(b.height)} * k;
    g.max = Vector2{static_cast<float>(b.offsetX + b.width), top} * k;
    // Picture rows count downwards while the glyph's box counts upwards, so the lower edge takes
    // the larger v.
    g.uvMin = {static_cast<float>(b.x) / tw, static_cast<float>(b.y + b.height) / th};
    g.uvMax = {static_cast<float>(b.x + b.width) / tw, static_cast<float>(b.y) / th};
    g.advance = static_cast<float>(b.advance) * k;
    g.found = true;
    return g;
  }
  Face& f = *face_;
  // A hit returns before FreeType is touched, so the size change and the drawing below are paid
  // once per character and size.
  if (auto it = f.glyphs.find({ch, pixelSize}); it != f.glyphs.end()) return it->second;
  UIGlyph g;
  FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize));
  const FT_UInt index = FT_Get_Char_Index(f.face, ch);
  g.found = index != 0;  // glyph 0 is the font's own box for what it lacks
  if (FT_Load_Glyph(f.face, index, FT_LOAD_RENDER) != 0) {
    // A failed load is not cached, so the next request tries again.
    g.advance = 0.5f * static_cast<float>(pixelSize);
    return g;
  }
  const FT_GlyphSlot slot = f.face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  // FreeType gives advances in 64ths of a pixel: 672 is 10.5 pixels.
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  if (w > 0 && h > 0) {
    int x = 0, y = 0;
    if (!f.Place(w, h, x, y)) {
      // Full: grow the picture, or start it afresh at the largest size (what is on screen is laid out again).
      const int next = std::min(kAtlasMax, f.atlasSize * 2);
      // The bitmap still sits in the face's slot, which Clear does not touch, so it can be placed
      // again without reloading. The side goes from 512 to 1024 to 2048; after that the picture is
      // restarted at 2048 and glyphs drawn earlier are drawn again when next asked for.
      f.Clear(next);
      ++generation_;
      // If it does not fit even now, the caller gets the advance with an empty box, and nothing is
      // cached.
      if (!f.Place(w, h, x, y)) return g;
    }
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        // Bitmap rows lie pitch bytes apart, which can be more than the width.
        const std::uint8_t a = bm.buffer[row * bm.pitch + col];
        f.pixels[(static_cast<std::size_t>(y + row) * f.atlasSize + (x + col)) * 4 + 3] = a;
      }
    f.dirty = true;
    const float s = static_cast<float>(f.atlasSize);
    // bitmap_top is the height of the top row above the baseline: 15 with 20 rows gives a box from
    // -5 to 15, the negative part being the descender.
    g.min = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h)};
    g.max = {static_cast<float>(slot->bitmap_left + w), static_cast<float>(slot->bitmap_top)};
    g.uvMin = {static_cast<float>(x) / s, static_cast<float>(y + h) / s};
    g.uvMax = {static_cast<float>(x + w) / s, static_cast<float>(y) / s};
  }
  // Glyphs without a bitmap, such as the space, are cached here too, with an empty box.
  f.glyphs[{ch, pixelSize}] = g;
  return g;
}

float UIFont::LineHeight(int pixelSize) {
  if (!dynamic_)
    return static_cast<float>(bitmapLineHeight) * static_cast<float>(pixelSize) /
           static_cast<float>(std::max(1, bitmapSize));
  // The metrics belong to the size last set on the face, which may be another label's, so it is
  // set again before each reading.
  FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(std::clamp(pixelSize, 1, 512)));
  return static_cast<float>(face_->face->size->metrics.height) / 64.0f;
}

float UIFont::Ascent(int pixelSize) {
  if (!dynamic_)
    return static_cast<float>(bitmapBaseline) * static_cast<float>(pixelSize) /
           static_cast<float>(std::max(1, bitmapSize));
  FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(std::clamp(pixelSize, 1, 512)));
  return static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
}

bool UIFont::SolidUv(Vector2& uv) const {
  if (!dynamic_) {
    if (bitmapHasSolid) uv = bitmapSolidUv;
    return bitmapHasSolid;
  }
  // The middle of the block keeps filtering away from its edges. The block is placed first, at
  // 1,1, so in a 512 atlas this is 3/512 and after growth 3/1024; the value must be asked for
  // again once the generation changes.
  const float s = static_cast<float>(face_->atlasSize), half = static_cast<float>(kSolid) * 0.5f;
  uv = {(static_cast<float>(face_->solidX) + half) / s, (static_cast<float>(face_->solidY) + half) / s};
  return true;
}

Texture* UIFont::texture() {
  if (!dynamic_) return bitmapTexture.Alive();
  Face& f = *face_;
  // Glyphs drawn since the last call go up together in one upload of the whole picture.
  if (f.dirty) {
    f.atlas->SetPixels(f.pixels, f.atlasSize, f.atlasSize);
    f.dirty = false;
  }
  return f.atlas.get();
}

}  // namespace wf

namespace wf {

namespace {

constexpr int kBakeWidth = 1024;  // the baked picture's width; rows of cells are added as they are needed

// One glyph of a baked font, drawn on a cell as tall as the font's line plus the outline above and below.
struct BakedCell {
  char32_t ch = 0;
  int width = 0, height = 0, advance = 0;
  std::vector<std::uint8_t> fill, ring;  // coverage of the text and of its outline
};

// The outline's coverage: the text's coverage spread over a disc of the outline's radius.
std::vector<std::uint8_t> Spread(const std::vector<std::uint8_t>& fill, int w, int h, int radius) {
  if (radius <= 0) return fill;
  std::vector<std::uint8_t> ring(fill.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t best = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          const int sx = x + dx, sy = y + dy;
          // Keeps offsets inside the disc: for radius 2, (2,0) gives 4 and counts, while (2,1)
          // gives 5 and does not. Neighbours beyond the cell are skipped.
          if (dx * dx + dy * dy > radius * radius || sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          best = std::max(best, fill[static_cast<std::size_t>(sy) * w + sx]);
        }
      ring[static_cast<std::size_t>(y) * w + x] = best;
    }
  return ring;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The bake's sizes stay where a picture of kBakeWidth can hold them.
void CheckBakeSizes(const UIFontBake& spec, const std::string& name) {
  if (spec.size < 4 || spec.size > 256) throw Error(name + ": size " + std::to_string(spec.size) + " is out of 4..256");
  if (spec.outlineWidth < 0 || spec.outlineWidth > 16)
    throw Error(name + ": outline width " + std::to_string(spec.outlineWidth) + " is out of 0..16");
  if (spec.tracking < 0 || spec.tracking > 64)
    throw Error(name + ": tracking " + std::to_string(spec.tracking) + " is out of 0..64");
  if (spec.glyphs.empty()) throw Error(name + ": no glyphs");
}

// The line's measures at the face's current size: a cell holds the ascent, the descent and the outline round them.
struct BakeLine {
  int outline = 0, cellHeight = 0, baseline = 0;
};

// One glyph's cell: the text it shows drawn with the face, side by side, and the outline's coverage round it.
BakedCell DrawCell(FT_Face face, char32_t ch, const std::string& text, const BakeLine& line, const std::string& name) {
  const std::u32string shown = Utf8ToUtf32(text);
  if (shown.empty())
    throw Error(name + ": the glyph for U+" + std::to_string(static_cast<unsigned>(ch)) + " shows nothing");
  const int ow = line.outline;
  BakedCell cell;
  cell.ch = ch;
  // The first pass only measures, and throws if the font lacks a character, because the cell's
  // buffer can be sized only once the whole text's advance is known.
  for (char32_t c : shown) {
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
      throw Error(name + ": the dynamic font has no \"" + Utf32ToUtf8(std::u32string(1, c)) + "\"");
    // Rounds 64ths to whole pixels: 650 gives 10 and 672 gives 11. The drawing pass must round the
    // same way, or its pen would drift from the width measured here.
    cell.advance += static_cast<int>((face->glyph->advance.x + 32) >> 6);
  }
  cell.width = cell.advance + 2 * ow;
  cell.height = line.cellHeight;
  if (cell.width > kBakeWidth) throw Error(name + ": the glyph \"" + text + "\" is wider than its picture");
  cell.fill.assign(static_cast<std::size_t>(cell.width) * cell.height, 0);
  int pen = ow;
  for (char32_t c : shown) {
    FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_RENDER);
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    for (int row = 0; row < static_cast<int>(bm.rows); ++row)
      for (int col = 0; col < static_cast<int>(bm.width); ++col) {
        const int x = pen + slot->bitmap_left + col, y = line.baseline - slot->bitmap_top + row;
        if (x < 0 || y < 0 || x >= cell.width || y >= cell.height) continue;
        std::uint8_t& at = cell.fill[static_cast<std::size_t>(y) * cell.width + x];
        // Neighbouring characters may overlap, and taking the larger coverage keeps the later one
        // from erasing the earlier.
        at = std::max(at, bm.buffer[row * bm.pitch + col]);
      }
    pen += static_cast<int>((slot->advance.x + 32) >> 6);
  }
  cell.ring = Spread(cell.fill, cell.width, cell.height, ow);
  return cell;
}

// The solid block in the text's colour.
void PaintSolid(std::vector<std::uint8_t>& pixels, int solidX, int solidY, const Color& color) {
  for (int row = 0; row < kSolid; ++row)
    for (int col = 0; col < kSolid; ++col) {
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(solidY + row) * kBakeWidth + solidX + col) * 4];
      p[0] = Byte(color.r), p[1] = Byte(color.g), p[2] = Byte(color.b), p[3] = 255;
    }
}

// A cell at its place: the text over its outline, in straight alpha as the dynamic atlas is.
void PaintCell(std::vector<std::uint8_t>& pixels, const BakedCell& cell, const UIBitmapGlyph& at,
               const UIFontBake& spec) {
  for (int row = 0; row < cell.height; ++row)
    for (int col = 0; col < cell.width; ++col) {
      const std::size_t i = static_cast<std::size_t>(row) * cell.width + col;
      const float fa = static_cast<float>(cell.fill[i]) / 255.0f * spec.color.a;
      // The outline shows only where the text leaves room. With opaque colours, a pixel half
      // covered by text inside a full ring gets 0.5 from each and ends up opaque.
      const float ra = static_cast<float>(cell.ring[i]) / 255.0f * spec.outline.a * (1.0f - fa);
      const float a = fa + ra;
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(at.y + row) * kBakeWidth + at.x + col) * 4];
      // A fully clear pixel stays zero; it also has to be skipped because the colours are divided
      // by a.
      if (a <= 0) continue;
      p[0] = Byte((spec.color.r * fa + spec.outline.r * ra) / a);
      p[1] = Byte((spec.color.g * fa + spec.outline.g * ra) / a);
      p[2] = Byte((spec.color.b * fa + spec.outline.b * ra) / a);
      p[3] = Byte(a);
    }
}

}  // namespace

std::unique_ptr<UIFont> UIFont::Bake(const UIFontBake& spec, std::string name) {
  CheckBakeSizes(spec, name);
  UIFont* source = Default();
  if (!source || !source->face_ || !source->face_->face) throw Error(name + ": no dynamic font to draw it from");
  FT_Face face = source->face_->face;
  // This changes the size on the default font's own face. Its Glyph, LineHeight and Ascent set
  // theirs again before reading, so the change does not reach them.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(spec.size));
  BakeLine line;
  line.outline = spec.outlineWidth;
  // Rounds up to whole pixels so no row is cut off: 1100/64 is 17.2 and becomes 18. FreeType's
  // descender is negative below the baseline, so it is negated first.
  const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  line.cellHeight = ascent + descent + 2 * line.outline;
  line.baseline = line.outline + ascent;
  const int ow = line.outline, cellHeight = line.cellHeight;

  std::vector<BakedCell> cells;
  for (const auto& [ch, text] : spec.glyphs) cells.push_back(DrawCell(face, ch, text, line, name));

  auto font = std::make_unique<UIFont>();
  // The name is moved from here on, so the calls that put it in their errors have to come earlier.
  font->name = std::move(name);
  font->bitmapSize = spec.size;
  font->bitmapLineHeight = cellHeight;
  font->bitmapBaseline = line.baseline;
  int x = kPad, y = kPad;
  for (const BakedCell& cell : cells) {
    if (x + cell.width + kPad > kBakeWidth) x = kPad, y += cellHeight + kPad;
    // Both offsets are 0 because the cell already includes the outline and the full line height.
    // The pen moves less than the cell's width: an advance of 20, outline 2 and tracking 1 make a
    // cell 24 wide and a step of 23, so neighbouring outlines share pixels.
    font->bitmapGlyphs[cell.ch] = UIBitmapGlyph{x, y, cell.width, cell.height, 0, 0, cell.advance + ow + spec.tracking};
    x += cell.width + kPad;
  }
  // After the glyphs, a solid block for the lines under and through text.
  if (x + kSolid + kPad > kBakeWidth) x = kPad, y += cellHeight + kPad;
  const int solidX = x, solidY = y;
  // The height is known only after packing, so painting and the solid point's v wait for it. The
  // last row may hold cells as well as the block, hence the larger of the two.
  const int height = y + std::max(cellHeight, kSolid) + kPad;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kBakeWidth) * height * 4, 0);
  PaintSolid(pixels, solidX, solidY, spec.color);
  font->bitmapHasSolid = true;
  font->bitmapSolidUv = {(static_cast<float>(solidX) + kSolid * 0.5f) / kBakeWidth,
                         (static_cast<float>(solidY) + kSolid * 0.5f) / static_cast<float>(height)};
  for (const BakedCell& cell : cells) PaintCell(pixels, cell, font->bitmapGlyphs[cell.ch], spec);
  font->face_ = std::make_unique<Face>();  // no face of its own: it only owns the picture
  font->face_->atlas->name = font->name + " glyphs";
  font->face_->atlas->SetPixels(std::move(pixels), kBakeWidth, height);
  // dynamic_ stays false, so Glyph and texture() read the bitmap fields. The texture itself
  // belongs to face_ and goes when this font does.
  font->bitmapTexture = Ref<Texture>(font->face_->atlas.get());
  return font;
}

}  // namespace wf
