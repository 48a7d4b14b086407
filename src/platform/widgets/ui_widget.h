// The 2D toolkit's core: a root that maps design units to screen pixels, panels that own draw order, alpha and
// clipping, and widgets with depth, size, colour and anchors. A root's world space is screen pixels from the
// bottom left, so a world corner is also where a widget shows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {

class Texture;
class Shader;
class UIPanel;
class UICamera;

// What a widget draws, in its own local space: quads as four corners each, with uv and colour.
struct UIGeometry {
  std::vector<Vector3> positions;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  void Clear() { positions.clear(), uvs.clear(), colors.clear(); }
  bool empty() const { return positions.empty(); }
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color colour);
  // Any convex polygon as a fan (the radial fill), corners in order.
  void AddFan(const std::vector<Vector2>& corners, const std::vector<Vector2>& cornerUvs, Color colour);
};

// One side of a widget tied to a point of a target: the target's edge at `relative` (0 left/bottom, 0.5 centre,
// 1 right/top) plus `absolute` design units. With no target the side is free.
struct UIAnchorPoint {
  Ref<Transform> target;
  float relative = 0;
  int absolute = 0;
  bool isSet() const { return static_cast<bool>(target); }
};

enum class UIAnchorUpdate : std::uint8_t { OnEnable, OnUpdate, OnStart };

class UIRoot : public Component {
 public:
  int manualHeight = 720;  // design units from the bottom of the screen to the top, whatever the screen's shape
  int activeHeight() const;
  // Screen pixels per design unit.
  float pixelScale() const;
  // Places and scales the root for the current screen; the drawer and input call it before use.
  void Refresh();
  // Live roots on active objects of the active scene, then of the persistent one, each in tree order.
  static std::vector<UIRoot*> list();
  // The root above a transform, or null.
  static UIRoot* FindFor(const Transform& t);
  // The first event camera on this root's object or below it, depth first through active objects; null when none.
  UICamera* eventCamera() const;

  ~UIRoot() override;
  void Awake() override;
  void Update() override { Refresh(); }
};

class UIWidget : public Component {
 public:
  enum class Pivot : std::uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  int depth() const { return depth_; }
  void set_depth(int d);
  int width() const { return width_; }
  int height() const { return height_; }
  void set_width(int w);
  void set_height(int h);
  void SetDimensions(int w, int h);
  Pivot pivot() const { return pivot_; }
  void set_pivot(Pivot p);
  Vector2 pivotOffset() const;  // 0..1 from the bottom left
  Color color() const { return color_; }
  void set_color(Color c);
  float alpha() const { return color_.a; }
  void set_alpha(float a);
  // Alpha with every panel above applied.
  float finalAlpha() const;

  // Anchors, applied by the update mode; UpdateAnchors forces them. Whatever the mode, anchors are
  // applied again when the screen's size or the root's scale has changed since they last were.
  UIAnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
  UIAnchorUpdate updateAnchors = UIAnchorUpdate::OnUpdate;
  // Ties all four sides to a target with these offsets (relative 0 and 1 on each axis).
  void SetAnchor(Transform* target, int left, int bottom, int right, int top);
  void UpdateAnchors();
  bool isAnchored() const;
  // The box collider on this object follows the widget's size.
  bool autoResizeBoxCollider = true;

  // Corners in local and world space: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
  std::array<Vector3, 4> localCorners() const;
  std::array<Vector3, 4> worldCorners() const;

  UIPanel* panel() const;
  // What it samples; null draws with plain white.
  virtual Texture* mainTexture() const { return nullptr; }
  virtual Shader* shader() const;
  // Fills the geometry in local space; called only after MarkAsChanged.
  virtual void OnFill(UIGeometry& out) { (void)out; }
  void MarkAsChanged();
  std::uint64_t version() const { return version_; }
  const UIGeometry& geometry();

  // The draw call this widget went into at the last batching: its render queue, -1 when it has none.
  int drawCallRenderQueue() const { return drawCallQueue_; }
  bool hasDrawCall() const { return drawCallQueue_ >= 0; }
  void set_drawCallRenderQueue(int q) { drawCallQueue_ = q; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 protected:
  virtual void OnDimensionsChanged() {}
  void ResizeCollider();

 private:
  int depth_ = 0;
  int width_ = 100, height_ = 100;
  Pivot pivot_ = Pivot::Center;
  Color color_{1, 1, 1, 1};
  std::uint64_t version_ = 1;
  std::uint64_t filled_ = 0;
  UIGeometry geometry_;
  int drawCallQueue_ = -1;
  bool anchorsDone_ = false;
  Vector3 anchoredFor_{0, 0, 0};  // screen width, height and root scale at the last anchoring
  Vector3 ScreenShape() const;
};

enum class UIClipping : std::uint8_t { None, SoftClip, ConstrainButDontClip };

class UIPanel : public Component {
 public:
  UIPanel();
  ~UIPanel() override;
  int depth() const { return depth_; }
  void set_depth(int d);
  int sortingOrder = 0;
  float alpha() const { return alpha_; }
  void set_alpha(float a);
  float finalAlpha() const;  // with the panels above

  UIClipping clipping = UIClipping::None;
  // Centre (x, y) and size (z, w) of the clip area in the panel's local space, before the offset.
  Vector4 baseClipRegion{0, 0, 300, 200};
  Vector2 clipOffset() const { return clipOffset_; }
  void set_clipOffset(Vector2 offset);
  // Raised when the clip offset moves (scroll views move it as they drag).
  Delegate<void(UIPanel&)> onClipMove;
  Vector4 finalClipRegion() const;
  Vector2 GetViewSize() const;
  // 0 bottom left, 1 top left, 2 top right, 3 bottom right: the clip area, or the screen when not clipping.
  std::array<Vector3, 4> worldCorners() const;
  // The screen pixels this panel may draw into, with every clipping panel above.
  bool ScreenClip(int& x, int& y, int& w, int& h) const;
  bool IsVisible(const std::array<Vector3, 4>& corners) const;

  // Live panels in draw order (depth, then sorting order, then creation).
  static std::vector<UIPanel*> list();
  // The render queue of this panel's first draw call.
  int startingRenderQueue = 3000;

  struct Batch;
  // Rebuilds draw calls when any widget changed, moved or faded since the last call; tests read the count.
  void UpdateBatches();
  int drawCallCount() const;
  std::uint64_t rebuildCount() const { return rebuilds_; }
  void Draw(const glm::mat4& viewProj);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Cache;
  int depth_ = 0;
  float alpha_ = 1;
  Vector2 clipOffset_{0, 0};
  std::uint64_t seq_ = 0;
  std::uint64_t rebuilds_ = 0;
  std::unique_ptr<Cache> cache_;
};

}  // namespace wf
