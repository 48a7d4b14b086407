// Particle looks, the blob shadow and a loading picture, drawn pixel by pixel.
#include "textures.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <stb/stb_image_write.h>

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Image {
  int size;
  std::vector<std::uint8_t> rgba;
  explicit Image(int s) : size(s), rgba(static_cast<std::size_t>(s * s * 4), 0) {}
  void Set(int x, int y, float r, float g, float b, float a) {
    auto* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255)); };
    p[0] = byte(r), p[1] = byte(g), p[2] = byte(b), p[3] = byte(a);
  }
  // u, v in [-1, 1] from the centre.
  template <class F>
  void Fill(F shade) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
        float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
        float c[4];
        shade(u, v, c);
        Set(x, y, c[0], c[1], c[2], c[3]);
      }
  }
  bool WritePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4) != 0;
  }
};

// A small value noise, seeded by position only, so the picture is the same on every build.
float Hash(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}
float Noise(float x, float y) {
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  return (a * (1 - sx) + b * sx) * (1 - sy) + (c * (1 - sx) + d * sx) * sy;
}

}  // namespace

bool WriteTextures(const std::string& dir, std::string& error) {
  struct Entry {
    const char* name;
    void (*shade)(float u, float v, float* c);
  };
  const Entry entries[] = {
      {"soft_dot.png",
       [](float u, float v, float* c) {
         float r = std::sqrt(u * u + v * v);
         c[0] = c[1] = c[2] = 1, c[3] = std::pow(std::fmax(0.f, 1 - r), 2.0f);
       }},
      {"spark.png",
       [](float u, float v, float* c) {
         float a = std::fmax(0.f, 1 - std::fabs(u) * 8) * std::fmax(0.f, 1 - std::fabs(v)) +
                   std::fmax(0.f, 1 - std::fabs(v) * 8) * std::fmax(0.f, 1 - std::fabs(u));
         c[0] = c[1] = c[2] = 1, c[3] = std::fmin(1.f, a);
       }},
      {"ring.png",
       [](float u, float v, float* c) {
         float r = std::sqrt(u * u + v * v);
         c[0] = c[1] = c[2] = 1, c[3] = std::fmax(0.f, 1 - std::fabs(r - 0.75f) * 8);
       }},
      {"smoke.png",
       [](float u, float v, float* c) {
         float r = std::sqrt(u * u + v * v);
         float n = 0.6f * Noise(u * 4 + 10, v * 4 + 10) + 0.4f * Noise(u * 9 + 3, v * 9 + 7);
         c[0] = c[1] = c[2] = 0.85f, c[3] = std::fmax(0.f, (1 - r) * n * 1.6f);
       }},
      {"slash.png",
       [](float u, float v, float* c) {
         float r = std::sqrt(u * u + v * v), ang = std::atan2(v, u);
         float arc = std::fmax(0.f, 1 - std::fabs(r - 0.7f) * 6) * std::fmax(0.f, std::sin(ang + kPi / 2));
         c[0] = c[1] = c[2] = 1, c[3] = arc;
       }},
      {"blob_shadow.png",
       [](float u, float v, float* c) {
         float r = std::sqrt(u * u + v * v);
         c[0] = c[1] = c[2] = 0, c[3] = 0.6f * std::fmax(0.f, 1 - r * r);
       }},
  };
  for (const Entry& e : entries) {
    Image image(64);
    image.Fill(e.shade);
    if (!image.WritePng(dir + "/" + e.name)) {
      error = std::string("could not write texture ") + e.name;
      return false;
    }
  }
  // A dusk sky over hills, for the loading board; JPEG, as pictures from outside often are.
  const int w = 480, h = 270;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float fy = static_cast<float>(y) / h, fx = static_cast<float>(x) / w;
      float hill = 0.62f + 0.08f * std::sin(fx * 7) + 0.05f * Noise(fx * 12, 1);
      float r, g, b;
      if (fy < hill)
        r = 0.95f - fy * 0.5f, g = 0.55f - fy * 0.3f, b = 0.35f + fy * 0.4f;
      else
        r = 0.12f, g = 0.18f + 0.1f * Noise(fx * 40, fy * 40), b = 0.14f;
      auto* p = &rgb[static_cast<std::size_t>((y * w + x) * 3)];
      p[0] = static_cast<std::uint8_t>(r * 255), p[1] = static_cast<std::uint8_t>(g * 255),
      p[2] = static_cast<std::uint8_t>(b * 255);
    }
  if (!stbi_write_jpg((dir + "/loading_bg.jpg").c_str(), w, h, 3, rgb.data(), 90)) {
    error = "could not write loading_bg.jpg";
    return false;
  }
  return true;
}

bool WriteWidgetTextures(const std::string& dir, std::string& error) {
  // A soft diagonal band, clear at every edge, so a scrolled rectangle that runs past the picture shows nothing.
  Image shine(64);
  shine.Fill([](float u, float v, float* c) {
    float band = std::fmax(0.f, 1 - std::fabs(u * 0.8f + v * 0.4f) * 3.5f);
    c[0] = 1, c[1] = 0.97f, c[2] = 0.85f, c[3] = 0.85f * band * band;
  });
  if (!shine.WritePng(dir + "/shine.png")) {
    error = "could not write shine.png";
    return false;
  }
  // The sheet's frames run left to right, then down: a flame that swells, flickers and sinks back.
  const int tile = 32, columns = 4, rows = 6, w = tile * columns, h = tile * rows;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 0);
  for (int frame = 0; frame < columns * rows; ++frame) {
    const float phase = static_cast<float>(frame) / (columns * rows);
    const float size = 0.45f + 0.4f * std::sin(phase * kPi);
    for (int y = 0; y < tile; ++y)
      for (int x = 0; x < tile; ++x) {
        float u = (static_cast<float>(x) + 0.5f) / tile * 2 - 1, v = (static_cast<float>(y) + 0.5f) / tile * 2 - 1;
        float sway = 0.15f * std::sin(phase * 6 * kPi + v * 3);
        float r = std::sqrt((u - sway) * (u - sway) / (size * size * 0.45f) + (v - 0.2f) * (v - 0.2f) / (size * size));
        float heat = std::fmax(0.f, 1 - r);
        auto* p =
            &rgba[static_cast<std::size_t>((((frame / columns) * tile + y) * w + (frame % columns) * tile + x) * 4)];
        auto byte = [](float c) {
          return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(c, 0.f), 1.f) * 255));
        };
        p[0] = byte(1), p[1] = byte(0.35f + heat * 0.65f), p[2] = byte(heat * heat * 0.6f), p[3] = byte(heat * 2.5f);
      }
  }
  if (!stbi_write_png((dir + "/flame_sheet.png").c_str(), w, h, 4, rgba.data(), w * 4)) {
    error = "could not write flame_sheet.png";
    return false;
  }
  return true;
}

}  // namespace artgen
