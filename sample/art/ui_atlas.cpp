// The UI atlas, drawn as flat shapes with a light border and packed row by row, with the atlas that names them.
#include "ui_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <stb/stb_image_write.h>

namespace artgen {

namespace {

struct Colour {
  float r, g, b, a = 1;
};

enum class Shape : std::uint8_t {
  Box,
  Bar,
  Ring,
  Cross,
  Diamond,
  Shield,
  Blade,
  ArrowUp,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  Digit
};

struct SpriteArt {
  const char* name;
  int width, height;
  Shape shape;
  Colour colour;
  int border = 0;  // the sliced border on every side
  int digit = 0;
};

// Every sprite the sample's templates, its HUD and its buffs name.
std::vector<SpriteArt> Sprites() {
  const Colour dark{0.08f, 0.08f, 0.10f, 0.85f}, panel{0.12f, 0.14f, 0.20f, 0.88f}, tile{0.36f, 0.26f, 0.14f, 0.95f};
  const Colour title{0.22f, 0.18f, 0.34f, 0.92f}, gold{0.98f, 0.80f, 0.28f};
  std::vector<SpriteArt> list = {
      {"hp_back", 24, 10, Shape::Box, dark, 3},
      {"hp_fill_hero", 24, 10, Shape::Bar, {0.30f, 0.85f, 0.30f}},
      {"hp_fill_monster", 24, 10, Shape::Bar, {0.90f, 0.22f, 0.18f}},
      {"hp_fill_elite", 24, 10, Shape::Bar, {0.95f, 0.55f, 0.10f}},
      {"hp_fill_friend", 24, 10, Shape::Bar, {0.25f, 0.60f, 0.98f}},
      {"cast_back", 24, 10, Shape::Box, dark, 3},
      {"cast_fill", 24, 10, Shape::Bar, {0.98f, 0.86f, 0.25f}},
      {"cast_break", 14, 14, Shape::Cross, {0.95f, 0.30f, 0.25f}},
      {"focus_mark", 24, 24, Shape::Ring, {1.00f, 0.35f, 0.20f}},
      {"gongjibiaoshi", 16, 16, Shape::Blade, {0.92f, 0.28f, 0.22f}},
      {"fangyubiaoshi", 16, 16, Shape::Shield, {0.30f, 0.55f, 0.95f}},
      {"zhiliaobiaoshi", 16, 16, Shape::Cross, {0.30f, 0.88f, 0.40f}},
      {"panel_back", 32, 32, Shape::Box, panel, 8},
      {"tile_back", 32, 32, Shape::Box, tile, 8},
      {"title_back", 32, 24, Shape::Box, title, 8},
      {"line", 8, 4, Shape::Bar, {0.85f, 0.80f, 0.62f}},
      {"effect_mark", 40, 40, Shape::Diamond, gold},
      {"jiantoushang", 30, 40, Shape::ArrowUp, {0.35f, 0.90f, 0.35f}},
      {"jiantouxia", 30, 40, Shape::ArrowDown, {0.92f, 0.30f, 0.25f}},
      {"arrow_up", 20, 28, Shape::ArrowUp, gold},
      {"arrow_left", 30, 24, Shape::ArrowLeft, gold},
      {"arrow_right", 40, 40, Shape::ArrowRight, gold},
      {"ruojitxt", 120, 40, Shape::Box, {0.45f, 0.45f, 0.48f, 0.95f}, 8},
      {"rencaitxt", 120, 40, Shape::Box, {0.25f, 0.55f, 0.30f, 0.95f}, 8},
      {"niubitxt", 120, 40, Shape::Box, {0.25f, 0.40f, 0.75f, 0.95f}, 8},
      {"diaobaotxt", 120, 40, Shape::Box, {0.70f, 0.45f, 0.10f, 0.95f}, 8},
      {"伤害", 120, 40, Shape::Box, {0.70f, 0.18f, 0.15f, 0.95f}, 8},
      {"治疗", 120, 40, Shape::Box, {0.18f, 0.60f, 0.25f, 0.95f}, 8},
      // The words the sample's buffs show over a unit.
      {"burn", 32, 32, Shape::Diamond, {1.00f, 0.45f, 0.12f}},
      {"stun", 32, 32, Shape::Ring, {0.98f, 0.90f, 0.30f}},
      // The boss name banner of the entrance show.
      {"boss_intro", 240, 60, Shape::Box, {0.62f, 0.12f, 0.10f, 0.95f}, 10},
  };
  static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (int d = 0; d < 10; ++d) list.push_back({kDigits[d], 36, 50, Shape::Digit, {1.0f, 0.85f, 0.30f}, 0, d});
  return list;
}

struct Picture {
  int width, height;
  std::vector<std::uint8_t> rgba;
  Picture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w * h * 4), 0) {}
  void Set(int x, int y, Colour c) {
    auto* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
  }
};

Colour Lighter(Colour c) { return {c.r + (1 - c.r) * 0.6f, c.g + (1 - c.g) * 0.6f, c.b + (1 - c.b) * 0.6f, 1}; }

// Seven-segment digits: a, b, c, d, e, f, g as bits 0..6.
constexpr std::uint8_t kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

bool OnDigit(int digit, float u, float v) {  // u, v in [0, 1] from the top left
  const float t = 0.16f, m = 0.12f;
  const bool left = u >= m && u<m + t, right = u> 1 - m - t && u <= 1 - m, across = u >= m && u <= 1 - m;
  const bool top = v >= 0.06f &&
                   v<0.06f + t * 0.7f, mid = std::fabs(v - 0.5f) < t * 0.35f, bottom = v> 0.94f - t * 0.7f &&
                   v <= 0.94f;
  const bool upper = v >= 0.06f && v <= 0.5f, lower = v >= 0.5f && v <= 0.94f;
  const std::uint8_t s = kSegments[digit];
  return ((s & 0x01) && top && across) || ((s & 0x02) && right && upper) || ((s & 0x04) && right && lower) ||
         ((s & 0x08) && bottom && across) || ((s & 0x10) && left && lower) || ((s & 0x20) && left && upper) ||
         ((s & 0x40) && mid && across);
}

// How much of a shape covers a pixel centre, 0 outside, 1 inside, 2 on its light edge.
int Cover(const SpriteArt& s, int x, int y) {
  const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(s.width);
  const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(s.height);
  const float cu = u * 2 - 1, cv = v * 2 - 1;  // from the centre, -1..1
  const bool edge = x == 0 || y == 0 || x == s.width - 1 || y == s.height - 1;
  auto inside = [&](bool in, bool onEdge) { return in ? (onEdge ? 2 : 1) : 0; };
  switch (s.shape) {
    case Shape::Box:
      return edge || (s.border > 2 && (x == 1 || y == 1 || x == s.width - 2 || y == s.height - 2)) ? 2 : 1;
    case Shape::Bar: return y == 0 ? 2 : 1;  // a light top line keeps a stretched fill readable
    case Shape::Ring: {
      const float r = std::sqrt(cu * cu + cv * cv);
      return r > 0.62f && r < 0.95f ? (r > 0.86f ? 2 : 1) : 0;
    }
    case Shape::Cross: {
      const bool in = (std::fabs(cu) < 0.3f && std::fabs(cv) < 0.9f) || (std::fabs(cv) < 0.3f && std::fabs(cu) < 0.9f);
      return inside(in, std::fabs(cu) > 0.2f && std::fabs(cv) > 0.2f);
    }
    case Shape::Diamond: {
      const float d = std::fabs(cu) + std::fabs(cv);
      return inside(d<0.9f, d> 0.75f);
    }
    case Shape::Shield: {
      const bool in = std::fabs(cu) < 0.8f && cv > -0.85f && (cv < 0.2f || std::fabs(cu) < 0.8f * (0.95f - cv) / 0.75f);
      return inside(in, std::fabs(cu) > 0.62f || cv < -0.7f);
    }
    case Shape::Blade: {
      const float along = (cu - cv) * 0.7071f, across = (cu + cv) * 0.7071f;
      const bool blade = std::fabs(across) < 0.18f && along > -0.55f && along < 0.95f;
      const bool guard = std::fabs(along + 0.5f) < 0.12f && std::fabs(across) < 0.5f;
      return inside(blade || guard, std::fabs(across) > 0.12f);
    }
    case Shape::ArrowUp:
    case Shape::ArrowDown:
    case Shape::ArrowLeft:
    case Shape::ArrowRight: {
      float a = cv, b = cu;  // a along the arrow from its tip (-1) to its tail (1)
      if (s.shape == Shape::ArrowDown) a = -cv;
      if (s.shape == Shape::ArrowLeft) a = cu, b = cv;
      if (s.shape == Shape::ArrowRight) a = -cu, b = cv;
      const bool head = a < 0.1f && std::fabs(b) < (a + 0.95f) * 0.9f;
      const bool shaft = a >= 0.1f && a < 0.92f && std::fabs(b) < 0.3f;
      return inside(head || shaft, std::fabs(b) > (a + 0.95f) * 0.9f - 0.22f && a < 0.1f);
    }
    case Shape::Digit: return OnDigit(s.digit, u, v) ? 1 : 0;
  }
  return 0;
}

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

bool WriteUiAtlas(const std::string& dir, std::string& error) {
  const std::vector<SpriteArt> sprites = Sprites();
  // Shelves left to right, a pixel of space around each sprite so that filtering never bleeds a neighbour in.
  const int width = 512;
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = 1, y = 1, shelf = 0;
  for (const SpriteArt& s : sprites) {
    if (x + s.width + 1 > width) x = 1, y += shelf + 2, shelf = 0;
    places.push_back({x, y});
    x += s.width + 2;
    shelf = std::max(shelf, s.height);
  }
  int height = 16;
  while (height < y + shelf + 1) height *= 2;
  Picture picture(width, height);
  std::string atlas = "{\"texture\": \"UI/Atlas/common.png\", \"sprites\": [";
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const SpriteArt& s = sprites[i];
    const Place at = places[i];
    for (int py = 0; py < s.height; ++py)
      for (int px = 0; px < s.width; ++px)
        if (int cover = Cover(s, px, py)) picture.Set(at.x + px, at.y + py, cover == 2 ? Lighter(s.colour) : s.colour);
    char entry[160];
    std::snprintf(entry, sizeof entry, "%s\n  {\"name\": %s, \"x\": %d, \"y\": %d, \"width\": %d, \"height\": %d, ",
                  i ? "," : "", JsonText(s.name).c_str(), at.x, at.y, s.width, s.height);
    atlas += entry;
    std::snprintf(entry, sizeof entry, "\"border\": [%d, %d, %d, %d]}", s.border, s.border, s.border, s.border);
    atlas += entry;
  }
  atlas += "\n]}\n";
  const std::string png = dir + "/common.png", json = dir + "/common.atlas";
  if (!stbi_write_png(png.c_str(), width, height, 4, picture.rgba.data(), width * 4)) {
    error = "cannot write " + png;
    return false;
  }
  std::FILE* out = std::fopen(json.c_str(), "wb");
  bool written = out && std::fwrite(atlas.data(), 1, atlas.size(), out) == atlas.size();
  if (out) written = std::fclose(out) == 0 && written;
  if (!written) error = "cannot write " + json;
  return written;
}

}  // namespace artgen
