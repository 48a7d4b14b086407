/*
 * Turns touches, drags and wheel turns into slider values and scroll positions, and lays out grid
 * children in cells. The slider maps a screen point to a fraction, and set_value then redraws it
 * and tells the listeners. The scroll view moves its own transform and shifts its panel's clip
 * offset the opposite way, so the content slides under a window that stays put. Its limits come
 * from a box around the active widgets below it, measured afresh for each check.
 */
#include "platform/widgets/ui_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/widgets/ui_sprite.h"

namespace wf {

// ---- slider

void UISlider::set_value(float v) {
  v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  // Snaps to evenly spaced values: with 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
  if (numberOfSteps > 1)
    v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  // Compared after snapping, so a small drag within one step stays silent, and a listener that
  // sets the same value again does not recurse.
  if (v == value_) return;
  value_ = v;
  ForceUpdate();
  // Iterates over a copy, so a listener may add or remove others. It passes value_, so after a
  // nested change the later listeners get the newest value.
  for (const auto& h : std::vector<Delegate<void(float)>>(onChange)) {
    try {
      h(value_);
    } catch (const std::exception& e) {
      AppLog::Instance().Error(std::string("slider listener: ") + e.what());
    }
  }
}

void UISlider::ForceUpdate() {
  UIWidget* fg = foregroundWidget.Alive();
  const bool horizontal = fillDirection == Direction::LeftToRight || fillDirection == Direction::RightToLeft;
  if (auto* sprite = dynamic_cast<UISprite*>(fg); sprite && sprite->type() == UISprite::Type::Filled) {
    sprite->set_fillDirection(horizontal ? UISprite::FillDirection::Horizontal : UISprite::FillDirection::Vertical);
    sprite->set_invert(fillDirection == Direction::RightToLeft || fillDirection == Direction::TopToBottom);
    sprite->set_fillAmount(value_);
  } else if (fg) {
    // The full length is measured once, before the first resize; afterwards the widget's own size
    // is just the filled part. At 200 wide, a value of 0.25 gives 50.
    if (fullSize_ < 0) fullSize_ = horizontal ? fg->width() : fg->height();
    const int size = static_cast<int>(std::lround(static_cast<float>(fullSize_) * value_));
    horizontal ? fg->set_width(size) : fg->set_height(size);
  }
  if (Transform* t = thumb.Alive(); t && fg) {
    // The thumb rides the foreground's full length, in the foreground's parent space.
    auto c = fg->localCorners();
    const float full = static_cast<float>(fullSize_ >= 0 ? fullSize_ : (horizontal ? fg->width() : fg->height()));
    const Vector3 origin = fg->transform().localPosition();
    Vector3 p = t->localPosition();
    const bool reversed = fillDirection == Direction::RightToLeft || fillDirection == Direction::TopToBottom;
    if (horizontal)
      p.x = origin.x + (reversed ? c[2].x - full * value_ : c[0].x + full * value_);
    else
      p.y = origin.y + (reversed ? c[2].y - full * value_ : c[0].y + full * value_);
    t->set_localPosition(p);
  }
}

void UISlider::SetFromScreen(Vector2 screen) {
  UIWidget* area = gameObject().GetComponent<UIWidget>();
  if (!area) area = foregroundWidget.Alive();
  if (!area) return;
  // The screen point is used directly as a world point, then brought into the area's own space.
  const Vector3 local = area->transform().InverseTransformPoint({screen.x, screen.y, 0});
  auto c = area->localCorners();
  const bool horizontal = fillDirection == Direction::LeftToRight || fillDirection == Direction::RightToLeft;
  const float lo = horizontal ? c[0].x : c[0].y, hi = horizontal ? c[2].x : c[2].y;
  if (hi <= lo) return;  // a zero-sized slider has no value under the finger
  // A finger beyond the area gives a value outside 0..1, which set_value clamps, so the slider
  // holds at its end.
  float v = ((horizontal ? local.x : local.y) - lo) / (hi - lo);
  if (fillDirection == Direction::RightToLeft || fillDirection == Direction::TopToBottom) v = 1 - v;
  set_value(v);
}

void UISlider::OnPress(bool pressed) {
  if (pressed) SetFromScreen(UICamera::lastTouchPosition());
}

// Uses the finger's position and not the delta, so the value follows the finger without adding up
// errors.
void UISlider::OnDrag(Vector2) { SetFromScreen(UICamera::lastTouchPosition()); }

// ---- scroll view

namespace {
// Grows the box by the corners of this object's widgets and its descendants', in the space of the
// view. An inactive object drops its whole branch, while a disabled or zero-sized widget drops
// just itself and its children still count.
void CollectCorners(Transform& t, float& x0, float& y0, float& x1, float& y1, const Transform& space, bool& any) {
  if (!t.gameObject().activeSelf()) return;
  for (UIWidget* w : t.gameObject().GetComponents<UIWidget>()) {
    if (!w->enabled() || w->width() == 0 || w->height() == 0) continue;
    for (const Vector3& c : w->worldCorners()) {
      const Vector3 p = space.InverseTransformPoint(c);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      any = true;
    }
  }
  for (int i = 0; i < t.childCount(); ++i) CollectCorners(*t.GetChild(i), x0, y0, x1, y1, space, any);
}

// The box around the content; false when nothing below the view has a size.
bool ContentBox(const Transform& view, Vector4& box) {
  // The limits start inside out, so the first corner replaces them all.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool any = false;
  for (int i = 0; i < view.childCount(); ++i) CollectCorners(*view.GetChild(i), x0, y0, x1, y1, view, any);
  box = any ? Vector4{x0, y0, x1, y1} : Vector4{0, 0, 0, 0};
  return any;
}
}  // namespace

Vector4 UIScrollView::bounds() const {
  Vector4 box;
  ContentBox(transform(), box);
  return box;
}

void UIScrollView::MoveRelative(Vector2 delta) {
  if (movement == Movement::Horizontal) delta.y = 0;
  if (movement == Movement::Vertical) delta.x = 0;
  if (delta == Vector2{0, 0}) return;
  Transform& t = transform();
  t.set_localPosition(t.localPosition() + Vector3{delta.x, delta.y, 0});
  // The opposite shift holds the clip area still on screen: moving the content up 30 lowers the
  // clip offset by 30.
  if (UIPanel* p = panel()) p->set_clipOffset(p->clipOffset() - delta);
}

void UIScrollView::Drag(Vector2 delta) {
  MoveRelative(delta);
  if (restrictWithinPanel) RestrictWithinBounds();
}

void UIScrollView::Scroll(float wheel) {
  const float d = -wheel * scrollWheelFactor;  // the wheel turned away shows what is above
  // An unrestricted view scrolls vertically, too.
  Drag(movement == Movement::Horizontal ? Vector2{d, 0} : Vector2{0, d});
}

bool UIScrollView::RestrictWithinBounds() {
  UIPanel* p = panel();
  Vector4 b;
  if (!p || !ContentBox(transform(), b)) return false;  // no content: nothing to keep in view
  // Read here as a centre (x, y) and a size (z, w).
  const Vector4 r = p->finalClipRegion();
  const float cx0 = r.x - r.z * 0.5f, cx1 = r.x + r.z * 0.5f, cy0 = r.y - r.w * 0.5f, cy1 = r.y + r.w * 0.5f;
  // The view must lie within the content; content smaller than the view sits at its top left.
  auto shift = [](float lo, float hi, float viewLo, float viewHi, bool alignHigh) {
    if (hi - lo <= viewHi - viewLo) return alignHigh ? viewHi - hi : viewLo - lo;
    // With content 0..500 and a view at -30..170, the shift is -30, which moves the view to 0..200
    // in content space.
    if (viewLo < lo) return viewLo - lo;
    if (viewHi > hi) return viewHi - hi;
    return 0.0f;
  };
  // Moving the content by d moves the view by -d in the content's space.
  const Vector2 d{shift(b.x, b.z, cx0, cx1, false), shift(b.y, b.w, cy0, cy1, true)};
  // Differences under a thousandth count as in place, so rounding does not cause endless tiny
  // moves.
  if (std::abs(d.x) < 1e-3f && std::abs(d.y) < 1e-3f) return false;
  MoveRelative(d);
  return true;
}

void UIScrollView::ResetPosition() {
  UIPanel* p = panel();
  if (!p) return;
  // Back to where the content started: then its top left meets the view's.
  MoveRelative(p->clipOffset());
  RestrictWithinBounds();
  SetDragAmount(0, 0);
}

void UIScrollView::SetDragAmount(float x, float y) {
  UIPanel* p = panel();
  Vector4 b;
  if (!p || !ContentBox(transform(), b)) return;
  const Vector4 r = p->finalClipRegion();
  const float cw = r.z, ch = r.w;
  // The distance the view can travel, zero when the content fits. With content 500 tall in a view
  // of 200 it is 300, so y = 0.5 puts the view's top 150 below the content's top.
  const float spanX = std::max(0.0f, (b.z - b.x) - cw), spanY = std::max(0.0f, (b.w - b.y) - ch);
  x = std::clamp(x, 0.0f, 1.0f), y = std::clamp(y, 0.0f, 1.0f);
  // Where the view's top left should be in content space.
  const float wantLeft = b.x + spanX * x, wantTop = b.w - spanY * y;
  const float nowLeft = r.x - cw * 0.5f, nowTop = r.y + ch * 0.5f;
  // The view moves by minus the delta, hence now minus wanted.
  MoveRelative({nowLeft - wantLeft, nowTop - wantTop});
}

void UIScrollView::OnPress(bool pressed) {
  if (pressed) return;
  // Settles the content first, so the callback sees its final position. The callback runs on every
  // release, dragged or not.
  if (restrictWithinPanel) RestrictWithinBounds();
  if (onDragFinished) onDragFinished();
}

UIScrollView* UIDragScrollView::target() const {
  if (UIScrollView* s = scrollView.Alive()) return s;
  // Starts at the parent, so a scroll view on this same object is found through the explicit
  // reference alone.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* s = t->gameObject().GetComponent<UIScrollView>()) return s;
  return nullptr;
}

void UIDragScrollView::OnPress(bool pressed) {
  // The press is passed on as well because the view settles its content on release.
  if (UIScrollView* s = target()) s->OnPress(pressed);
}
void UIDragScrollView::OnDrag(Vector2 delta) {
  if (UIScrollView* s = target()) s->Drag(delta);
}
void UIDragScrollView::OnScroll(float delta) {
  if (UIScrollView* s = target()) s->Scroll(delta);
}

// ---- grid

std::vector<Transform*> UIGrid::GetChildList() const {
  std::vector<Transform*> out;
  for (int i = 0; i < transform().childCount(); ++i) {
    Transform* c = transform().GetChild(i);
    if (!hideInactive || c->gameObject().activeSelf()) out.push_back(c);
  }
  // The stable sort keeps children of equal name in tree order.
  if (sorting == Sorting::Alphabetic)
    std::stable_sort(out.begin(), out.end(),
                     [](Transform* a, Transform* b) { return a->gameObject().name() < b->gameObject().name(); });
  return out;
}

void UIGrid::Reposition() {
  // Cleared before the callback, so onReposition may ask for another pass on the next Update.
  repositionNow = false;
  int x = 0, y = 0;
  for (Transform* t : GetChildList()) {
    const float z = t->localPosition().z;
    // Here x counts along a line and y counts lines, and the vertical arrangement swaps their
    // axes. With 3 per line and 200-unit cells, the fourth child has x = 0, y = 1: it goes to (0,
    // -200) when horizontal and (200, 0) when vertical.
    t->set_localPosition(arrangement == Arrangement::Horizontal
                             ? Vector3{cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), z}
                             : Vector3{cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), z});
    // The increment comes first in the condition, so x advances even when maxPerLine is 0 and the
    // line does not wrap.
    if (++x >= maxPerLine && maxPerLine > 0) x = 0, ++y;
  }
  if (onReposition) onReposition();
}

void UIGrid::Update() {
  if (repositionNow) Reposition();
}

}  // namespace wf
