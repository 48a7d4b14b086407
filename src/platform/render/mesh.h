// Mesh and texture data as the game sees them: plain arrays on the CPU. The render device uploads them on first
// draw and again after a change, so a headless run that draws nothing never needs a GL context.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace wf {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void Encapsulate(Vector3 point);
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
};

class Mesh : public Object {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<Vector2> uv;
  std::vector<std::array<std::uint16_t, 4>> boneIndices;
  std::vector<Vector4> boneWeights;
  std::vector<glm::mat4> bindposes;  // inverse bind matrices, one per bone
  std::vector<std::uint32_t> triangles;

  // Call after changing any array; the device re-uploads and the bounds are recomputed.
  void MarkChanged();
  void RecalculateBounds();
  void RecalculateNormals();
  const Bounds& bounds() const { return bounds_; }
  std::uint64_t version() const { return version_; }
  // Throws wf::Error naming the mesh when indices or per-vertex arrays do not fit the vertices.
  void Validate() const;

 private:
  Bounds bounds_;
  std::uint64_t version_ = 1;
};

enum class FilterMode : std::uint8_t { Point, Bilinear };
enum class WrapMode : std::uint8_t { Repeat, Clamp };

// What a material can sample: a picture, or what a camera drew.
class Texture : public Object {
 public:
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;
  virtual int width() const = 0;
  virtual int height() const = 0;
};

class Texture2D : public Texture {
 public:
  Texture2D() = default;
  Texture2D(int width, int height);
  int width() const override { return width_; }
  int height() const override { return height_; }

  // Decodes PNG or JPEG bytes; throws wf::Error naming `assetName` when the bytes are not an image.
  void LoadImage(const std::vector<std::uint8_t>& bytes, const std::string& assetName);
  // Rows from the top, RGBA8.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void SetPixels(std::vector<std::uint8_t> rgba, int width, int height);
  std::vector<std::uint8_t> EncodeToPNG() const;
  std::uint64_t version() const { return version_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
};

// A texture the cameras and post effects draw into; the device keeps its frame buffer. `depth` is the bits of its
// depth buffer: 16, or 24 for anything else.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depth = 24) : width_(width), height_(height), depth_(depth) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  int depth() const { return depth_; }

  // Scratch textures for post effects: handed out by size and given back when done, reused across frames.
  static RenderTexture* GetTemporary(int width, int height);
  static void ReleaseTemporary(RenderTexture* texture);

 private:
  int width_, height_, depth_;
};

}  // namespace wf
