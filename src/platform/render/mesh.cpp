/*
 * Holds geometry, bounding boxes and pictures in main memory, where they can be edited and
 * checked. Texture methods that write pixels raise a version number themselves, while code that
 * fills a mesh's arrays directly has to call MarkChanged. Malformed meshes and images are reported
 * by throwing Error.
 */
#include "platform/render/mesh.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "platform/base/error.h"

namespace wf {

void Bounds::Encapsulate(Vector3 p) {
  // Works on corners, then goes back to centre and half-size: a box from 0 to 2 that takes in 4
  // gets centre 2 and extents 2.
  Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  // Boxes overlap only if they do so on all three axes; ones that merely touch count as
  // overlapping.
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Mesh::MarkChanged() {
  ++version_;
  RecalculateBounds();
}

void Mesh::RecalculateBounds() {
  // An empty mesh has no first vertex to start from, so its bounds go back to the default.
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0));
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Does not rely on Validate having run: triangles with an index out of range are passed over,
    // and so is an incomplete last triple.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Left unnormalised on purpose of weighting: the cross product's length is twice the
    // triangle's area, so large faces pull a shared vertex's normal harder.
    Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n, normals[b] += n, normals[c] += n;
  }
  for (Vector3& n : normals) n = Normalized(n);
}

void Mesh::Validate() const {
  auto fail = [this](const std::string& why) { throw Error("mesh " + name + ": " + why); };
  const std::size_t n = vertices.size();
  if (triangles.size() % 3) fail("index count is not a multiple of three");
  for (std::uint32_t index : triangles)
    if (index >= n) fail("index " + std::to_string(index) + " is beyond its " + std::to_string(n) + " vertices");
  // An attribute may be absent, but if present it needs one entry for each vertex.
  auto fits = [n](std::size_t size) { return size == 0 || size == n; };
  if (!fits(normals.size()) || !fits(colors.size()) || !fits(uv.size()) || !fits(boneIndices.size()) ||
      !fits(boneWeights.size()))
    fail("a vertex attribute does not match the vertex count");
  for (const auto& bones : boneIndices)
    for (std::uint16_t b : bones)
      if (!bindposes.empty() && b >= bindposes.size()) fail("a vertex names bone " + std::to_string(b));
}

// Starts opaque white, with every byte 255. The cast comes first so that the product is worked out
// in size_t and not in int.
Texture2D::Texture2D(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 255) {}

void Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes, const std::string& assetName) {
  int w = 0, h = 0, channels = 0;
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
    throw Error("image " + assetName + " is empty or too large");
  // The final 4 asks for RGBA whatever the file holds, which the size of the copy below relies on.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  // Thrown before any member changes, so a failed load leaves the earlier picture and version in
  // place.
  if (!data) throw Error("image " + assetName + " cannot be decoded: " + stbi_failure_reason());
  pixels_.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  width_ = w, height_ = h;
  name = assetName;
  ++version_;
}

Color Texture2D::GetPixel(int x, int y) const {
  // Reads outside the picture give the nearest edge pixel. The inner max keeps the upper limit
  // from falling below 0 when the width is 0, which std::clamp does not allow.
  x = std::clamp(x, 0, std::max(0, width_ - 1));
  y = std::clamp(y, 0, std::max(0, height_ - 1));
  if (pixels_.empty()) return {};
  // Rows follow one another without padding: in a picture 4 wide, pixel (2, 1) starts at byte (1 *
  // 4 + 2) * 4 = 24.
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  // NOLINTNEXTLINE(bugprone-narrowing-conversions): a byte is exact in a float
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
  // Unlike reads, writes outside the picture are dropped, and the version stays as it was.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  const float v[4] = {c.r, c.g, c.b, c.a};
  // Clamped first, so a value over 1 cannot wrap round in the byte; 0.5 becomes 127.5 and is
  // rounded to 128.
  for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(Clamp01(v[k]) * 255));
  ++version_;
}

void Texture2D::SetPixels(std::vector<std::uint8_t> rgba, int width, int height) {
  // Checked before the move, so a wrong size leaves the texture untouched.
  if (rgba.size() != static_cast<std::size_t>(width) * height * 4)
    throw Error("texture " + name + ": wrong pixel count");
  pixels_ = std::move(rgba);
  width_ = width, height_ = height;
  ++version_;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  // The writer hands its output to the callback, which appends it to out through the context
  // pointer; the last argument is the length of a row in bytes.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &out, width_, height_, 4, pixels_.data(), width_ * 4);
  return out;
}

}  // namespace wf
