// Fonts for labels: dynamic ones drawn from a font file through FreeType at the size they are shown (so text stays
// sharp at any screen scale), and bitmap fonts cut from a picture, which game code may swap at run time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace wf {

class Texture;
class Texture2D;

struct UIGlyph {
  Vector2 min{0, 0}, max{0, 0};      // pixels from the pen on the baseline, y up
  Vector2 uvMin{0, 0}, uvMax{0, 0};  // uvMin at min
  float advance = 0;
  bool found = false;  // false: the font lacks it and this is its stand-in
};

// A glyph of a bitmap font, in pixels of its picture from the top left.
// How a bitmap font is drawn from the default dynamic font: each code point is shown as a piece of text (a digit
// as itself, or a marker such as '@' as a word), filled in one colour and ringed by an outline of another.
struct UIFontBake {
  int size = 32;  // pixels of the dynamic font the glyphs are drawn at, and the size labels scale them from
  Color color{1, 1, 1, 1};
  Color outline{0, 0, 0, 1};
  int outlineWidth = 0;                    // pixels, 0 to 16
  int tracking = 0;                        // pixels added to every glyph's advance, 0 to 64
  std::map<char32_t, std::string> glyphs;  // code point -> the UTF-8 text it shows
};

struct UIBitmapGlyph {
  int x = 0, y = 0, width = 0, height = 0;
  int offsetX = 0, offsetY = 0;  // from the pen to the glyph's top left, y down from the line's top
  int advance = 0;
};

class UIFont : public Object {
 public:
  std::string name;
  // A dynamic font from a font file; throws wf::Error when the file is not a font.
  static std::unique_ptr<UIFont> FromFile(const std::string& path, std::string name);
  // The game's default dynamic font (with Chinese glyphs), made on first use; null when it cannot be read.
  static UIFont* Default();
  // A bitmap font drawn once from the default font; throws wf::Error naming `name` when the description is out of
  // range, no dynamic font can be read or it lacks a character to draw. Call it on the main thread.
  static std::unique_ptr<UIFont> Bake(const UIFontBake& spec, std::string name);

  bool isDynamic() const { return dynamic_; }
  // Bitmap fonts: the picture, the glyphs by code point and the size they were drawn at.
  Ref<Texture> bitmapTexture;
  std::map<char32_t, UIBitmapGlyph> bitmapGlyphs;
  int bitmapSize = 16;
  int bitmapLineHeight = 16;
  int bitmapBaseline = 13;  // from the line's top

  // The glyph at a pixel size; the stand-in for one the font lacks is a dynamic font's own box, or an empty advance.
  UIGlyph Glyph(char32_t ch, int pixelSize);
  float LineHeight(int pixelSize);
  float Ascent(int pixelSize);
  Texture* texture();
  // A point of the font's picture that is solid white, for the lines drawn under or through text; false when the
  // picture has none (a bitmap font made by hand).
  bool SolidUv(Vector2& uv) const;
  // Bitmap fonts: where their picture has such a point, when it has one.
  bool bitmapHasSolid = false;
  Vector2 bitmapSolidUv{0, 0};
  // Changes when dynamic glyphs had to be drawn afresh (the atlas was full): labels lay out again.
  std::uint64_t generation() const { return generation_; }

  UIFont();
  ~UIFont() override;

 private:
  struct Face;
  bool dynamic_ = false;
  std::unique_ptr<Face> face_;
  std::uint64_t generation_ = 1;
};

}  // namespace wf
