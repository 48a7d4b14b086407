/*
 * A strip of pages that is swiped or stepped one page at a time. Index is the current page, and
 * Update glides the strip towards x = -Index * MoveDistanceUnit, timed from curTime. A drag only
 * notes a direction, the following OnPress turns it into a page step, and OnClick ignores the
 * click that ends a swipe. MDragScrollView passes drags and presses on to such a strip, so
 * children can be swiped too.
 */
#include "ui/m_scroll_view.h"

#include <algorithm>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/type_info.h"

namespace game {
namespace {

struct DragDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<MDragScrollView>("MDragScrollView")
                                  .Field("ParScrollView", &MDragScrollView::ParScrollView)
                                  .info();
};

float Now() { return wf::Clock::Instance().time(); }

}  // namespace

const wf::TypeInfo* MScrollView::GetTypeInfo() const { return wf::TypeRegistry::Instance().Find("MScrollView"); }
const wf::TypeInfo& MDragScrollView::Type() { return *wf::Lazy<DragDescription>().info; }

wf::Transform& MScrollView::Strip() const {
  wf::Transform* t = DragTarge.Alive();
  return t ? *t : transform();
}

void MScrollView::Awake() { initPosition = Strip().localPosition(); }

// The first callback registered for a way stays; a later one for the same way is ignored.
void MScrollView::Register(MoveWay key, OnMoveCallBackFun call) { dicMovefunc.try_emplace(key, std::move(call)); }

// A way without a callback is allowed; otherwise the callback's result can veto the step.
bool MScrollView::Allowed(MoveWay way) {
  auto it = dicMovefunc.find(way);
  return it == dicMovefunc.end() || it->second();
}

// Does not check the range itself; MoveRight and OnPress do that before calling.
void MScrollView::ToRight() {
  if (!Allowed(MoveWay::right)) return;
  ++Index;
  curTime = Now();
}

void MScrollView::ToLeft() {
  if (!Allowed(MoveWay::left)) return;
  --Index;
  curTime = Now();
}

void MScrollView::MoveLeft() {
  if (Index > 0) ToLeft();
}

void MScrollView::MoveRight() {
  if (Index < Size - 1) ToRight();
}

// Only the first drag of a press decides: a small first step rules the swipe out for the whole press.
void MScrollView::OnDrag(wf::Vector2 delta) {
  if (isTouch) return;
  if (delta.x > FingerDragDistance) {
    isRight = isOnDrag = true;
  } else if (delta.x < -FingerDragDistance) {
    isLeft = isOnDrag = true;
  }
  isTouch = true;
}

// Runs on press and release alike. Dragging to the left brings the next page and dragging to the
// right the previous one. isOnDrag is left set for OnClick to consume.
void MScrollView::OnPress(bool) {
  if (Index < Size - 1 && isLeft) ToRight();
  if (Index > 0 && isRight) ToLeft();
  isTouch = isRight = isLeft = false;
}

void MScrollView::OnClick() {
  if (isOnDrag) {
    isOnDrag = false;
    return;
  }
  if (auto it = dicMovefunc.find(MoveWay::center); it != dicMovefunc.end()) it->second();
}

void MScrollView::PlaceAt(float x) {
  wf::Transform& strip = Strip();
  strip.set_localPosition({x, strip.localPosition().y, 0});
}

void MScrollView::SetTargePosition(int index, bool isAim) {
  const int old = Index;
  // The inner max keeps the bounds in order, as clamp needs, if Size is negative.
  Index = std::clamp(index, 0, std::max(Size, 0));
  if (!isAim) {
    PlaceAt(-static_cast<float>(Index) * MoveDistanceUnit);
    return;
  }
  // A far jump first puts the strip one page short of the target, so the glide covers a single
  // page. Going from 0 to 5 with a unit of 100 starts at -400 and ends at -500.
  if (old - Index >= 2) PlaceAt(-static_cast<float>(Index + 1) * MoveDistanceUnit);
  if (Index - old >= 2) PlaceAt(-static_cast<float>(Index - 1) * MoveDistanceUnit);
  curTime = Now();
}

void MScrollView::Reste() {
  Strip().set_localPosition(initPosition);
  Index = 0;
}

// A glide time of 0 snaps to the page.
void MScrollView::Update() {
  wf::Transform& strip = Strip();
  const wf::Vector3 at = strip.localPosition();
  const wf::Vector3 page{-static_cast<float>(Index) * MoveDistanceUnit, at.y, 0};
  // The fraction applies to the distance still left from the current position, not from where the
  // glide began, so the strip closes in faster than linearly. Once MoveSumTime has passed it stays
  // 1 and holds the strip on its page.
  const float f = MoveSumTime > 0 ? std::clamp((Now() - curTime) / MoveSumTime, 0.0f, 1.0f) : 1.0f;
  strip.set_localPosition(at + (page - at) * f);
}

// A view that is already set is kept; otherwise only the direct parent is searched.
void MDragScrollView::Start() {
  if (!ParScrollView)
    if (wf::Transform* parent = transform().parent())
      ParScrollView = wf::Ref<MScrollView>(parent->gameObject().GetComponent<MScrollView>());
}

void MDragScrollView::OnDrag(wf::Vector2 delta) {
  if (MScrollView* v = ParScrollView.Alive()) v->OnDrag(delta);
}

void MDragScrollView::OnPress(bool pressed) {
  if (MScrollView* v = ParScrollView.Alive()) v->OnPress(pressed);
}

}  // namespace game
