// The render device: the window or offscreen surface with its GL ES 3 context, and the pass that draws every
// camera each frame. It is made only when something asks for a picture; a headless run that asks for none has no
// context, and the game's state is the same either way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/base/delegate.h"

namespace wf {

class Camera;
class RenderTexture;
class Texture2D;
class Mesh;
class Material;

// A rectangle of the screen in pixels from the bottom left.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct DisplayOptions {
  int width = 1280;
  int height = 720;
  bool window = false;  // false: offscreen, with a real context and no display
  std::string title = "Wavefall";
};

class RenderDevice {
 public:
  static RenderDevice& Instance();
  RenderDevice();
  ~RenderDevice();

  // Opens the surface and context and hooks the draw pass into the frame loop. Throws wf::Error with the
  // system's reason when no context can be made.
  void Open(const DisplayOptions& options);
  bool isOpen() const;
  void Close();

  // Draws every camera now (the frame hook calls this each frame) and presents to the window.
  void Draw();
  // The last drawn frame, read back from the screen, rows from the top.
  void ReadScreen(Texture2D& out);
  bool SaveScreenPng(const std::string& path);
  // Draws one camera into its target now, outside the frame's pass (a UI stage asked to refresh). Does nothing
  // while the device is closed.
  void Render(Camera& camera);
  // What a camera last drew into a render texture, rows from the top; throws wf::Error while the device is closed.
  void ReadTexture(const RenderTexture& texture, Texture2D& out);

  // Drawing hooks for layers above the scene (widgets, overlay labels), run after every camera.
  void AddOverlay(const Action& draw);
  void RemoveOverlay(const Action& draw);
  // For overlay hooks: draws a mesh over the scene through `viewProj`, blended by its shader, without depth, and
  // clipped to `clip` when given. Does nothing while the device is closed.
  void DrawOverlayMesh(const Mesh& mesh, Material& material, const glm::mat4& viewProj,
                       const ScreenRect* clip = nullptr);

  // Triangles drawn in the last frame, for tests and benchmarks.
  std::int64_t trianglesDrawn() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace wf
