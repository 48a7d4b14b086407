// Controls built from widgets: a slider, a scroll view over a clipping panel (dragged through its children), and a
// grid that lays out its children in cells.
#pragma once

#include <vector>

#include "platform/base/delegate.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_widget.h"

namespace wf {

class UISlider : public Component, public UIEventReceiver {
 public:
  enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  float value() const { return value_; }
  void set_value(float v);  // clamped to 0..1 and to the steps; listeners hear of a change
  int numberOfSteps = 0;    // 0 or 1: continuous
  Direction fillDirection = Direction::LeftToRight;
  // A filled sprite takes the value as its fill; another widget is sized along the direction.
  Ref<UIWidget> foregroundWidget;
  Ref<Transform> thumb;
  std::vector<Delegate<void(float)>> onChange;
  // Lays out the foreground and thumb for the current value.
  void ForceUpdate();

  void Start() override { ForceUpdate(); }
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;

 private:
  void SetFromScreen(Vector2 screen);
  float value_ = 1;
  int fullSize_ = -1;
};

class UIScrollView : public Component, public UIEventReceiver {
 public:
  enum class Movement : std::uint8_t { Horizontal, Vertical, Unrestricted };
  Movement movement = Movement::Vertical;
  bool restrictWithinPanel = true;
  float scrollWheelFactor = 20;  // design units per wheel notch
  Delegate<void()> onDragFinished;

  UIPanel* panel() const { return gameObject().GetComponent<UIPanel>(); }
  // The box around the content, in the panel's local space: min (x, y) and max (z, w).
  Vector4 bounds() const;
  // Moves the content by a delta in design units along the allowed axes (the clip area stays on screen).
  void MoveRelative(Vector2 delta);
  void Drag(Vector2 delta);
  void Scroll(float wheel);
  // Shifts the content back inside the view; true when it moved.
  bool RestrictWithinBounds();
  // Puts the content's top left at the view's top left.
  void ResetPosition();
  // 0..1 along each axis: 0 top (or left), 1 bottom (or right).
  void SetDragAmount(float x, float y);

  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override { Drag(delta); }
  void OnScroll(float delta) override { Scroll(delta); }
};

// On the children of a scroll view: passes their drags and wheel turns to it.
class UIDragScrollView : public Component, public UIEventReceiver {
 public:
  Ref<UIScrollView> scrollView;  // the nearest above when unset
  UIScrollView* target() const;
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;
  void OnScroll(float delta) override;
};

class UIGrid : public Component {
 public:
  enum class Arrangement : std::uint8_t { Horizontal, Vertical };
  enum class Sorting : std::uint8_t { None, Alphabetic };
  Arrangement arrangement = Arrangement::Horizontal;
  Sorting sorting = Sorting::None;
  float cellWidth = 200;
  float cellHeight = 200;
  int maxPerLine = 0;  // 0: one line
  bool hideInactive = true;
  bool repositionNow = false;
  Delegate<void()> onReposition;
  // Places the children in cells, the first at the origin, rows growing down and columns right.
  void Reposition();
  std::vector<Transform*> GetChildList() const;

  void Start() override { Reposition(); }
  void Update() override;
};

}  // namespace wf
