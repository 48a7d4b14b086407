/*
 * Fills a fixed set of children through a callback and moves them by whole block heights as the
 * panel's clip region moves. OnStart collects the panel, scroll view and children, places and
 * fills them, then binds OnMove to the panel, which leads to WrapContent. Positions are the shared
 * state: UpdateItem works out the row it reports from where the child stands, so a child has to be
 * placed before it is filled. The jump methods reposition the children or the panel first and then
 * wrap or refill.
 */
#include "ui/m_ui_wrap_content.h"

#include <algorithm>
#include <cmath>

#include "platform/base/application.h"
#include "platform/base/maths.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_controls.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_widget.h"

namespace game {

const wf::TypeInfo* MUIWrapContent::GetTypeInfo() const { return wf::TypeRegistry::Instance().Find("MUIWrapContent"); }

// Columns are a float: the remainder and the row are taken on floats. No columns would divide by zero, so the
// item keeps its place.
void MUIWrapContent::PlaceOnGrid(wf::Transform& item, int i, float top) const {
  if (LieShu == 0) return;
  const float col = std::fmod(static_cast<float>(i), LieShu);
  const float row = std::trunc(static_cast<float>(i) / LieShu);
  // With 2 columns and cells of 100 by 100, item 5 gets column 1 and row 2, so it stands at x 100,
  // y -200 minus top. Rows run downwards, hence the negative y.
  item.set_localPosition(
      {static_cast<float>(cellWidth) * col, -(static_cast<float>(cellHeight) * row) - top, item.localPosition().z});
}

void MUIWrapContent::OnStart() {
  if (isStart) return;
  // Rows are laid out cellHeight apart, so itemSize must equal it for a position divided by
  // itemSize to give a whole row.
  itemSize = cellHeight;
  // This has to come before the binding below, because it is what fills mPanel and mScroll.
  SortBasedOnScrollMovement();
  if (wf::UIPanel* panel = mPanel.Alive(); panel && mScroll)
    panel->onClipMove = wf::Delegate<void(wf::UIPanel&)>::Bind<&MUIWrapContent::OnMove>(this);
  // From here on WrapContent fills just the children it moves; the layout above has already filled
  // the rest.
  mFirstTime = false;
  isStart = true;
}

// Takes the nearest panel, starting at this object and going up, and expects the scroll view on
// that same object. A missing scroll view, or one that is neither horizontal nor vertical, returns
// false, and Collect then leaves the old child list and positions alone.
bool MUIWrapContent::CacheScrollView() {
  mTrans = wf::Ref<wf::Transform>(&transform());
  wf::UIPanel* panel = nullptr;
  for (wf::Transform* t = &transform(); t && !panel; t = t->parent())
    panel = t->gameObject().GetComponent<wf::UIPanel>();
  mPanel = wf::Ref<wf::UIPanel>(panel);
  mScroll = wf::Ref<wf::UIScrollView>(panel ? panel->gameObject().GetComponent<wf::UIScrollView>() : nullptr);
  wf::UIScrollView* scroll = mScroll.Alive();
  if (!scroll) return false;
  if (scroll->movement == wf::UIScrollView::Movement::Horizontal)
    mHorizontal = true;
  else if (scroll->movement == wf::UIScrollView::Movement::Vertical)
    mHorizontal = false;
  else
    return false;
  return true;
}

void MUIWrapContent::Collect(bool alphabetical) {
  if (!CacheScrollView()) return;
  mChildren.clear();
  for (int i = 0; i < transform().childCount(); ++i) mChildren.emplace_back(transform().GetChild(i));
  // The sort is stable, so children with equal names keep their hierarchy order.
  if (alphabetical)
    std::stable_sort(mChildren.begin(), mChildren.end(),
                     [](const auto& a, const auto& b) { return a->gameObject().name() < b->gameObject().name(); });
  ResetChildPositions();
}

void MUIWrapContent::SortBasedOnScrollMovement() { Collect(false); }
void MUIWrapContent::SortAlphabetically() { Collect(true); }

void MUIWrapContent::ResetChildPositions() {
  for (std::size_t i = 0; i < mChildren.size(); ++i) {
    wf::Transform* t = mChildren[i].Alive();
    if (!t) continue;
    PlaceOnGrid(*t, static_cast<int>(i));
    UpdateItem(t, static_cast<int>(i));
  }
}

// With isData true the children stay where they are and are only filled again, which suits changed
// data under an unchanged scroll position.
void MUIWrapContent::ResetAllItem(bool isData) {
  for (std::size_t i = 0; i < mChildren.size(); ++i) {
    wf::Transform* t = mChildren[i].Alive();
    if (!t) continue;
    if (!isData) PlaceOnGrid(*t, static_cast<int>(i));
    UpdateItem(t, static_cast<int>(i));
  }
}

void MUIWrapContent::ResetAllItemDown() {
  wf::UIPanel* panel = mPanel.Alive();
  if (!panel) return;
  // The factors are widened to 64 bits before they are multiplied, so a far-reaching minIndex does
  // not overflow an int.
  const std::int64_t rowsAbove = std::int64_t{wf::SaturateToInt(LieShu)} * (1 - std::int64_t{minIndex}) * itemSize;
  const float top = std::trunc(static_cast<float>(rowsAbove) - panel->GetViewSize().y);
  for (std::size_t i = 0; i < mChildren.size(); ++i) {
    wf::Transform* t = mChildren[i].Alive();
    if (!t) continue;
    PlaceOnGrid(*t, static_cast<int>(i), top);
    UpdateItem(t, static_cast<int>(i));
  }
}

// The callback gets the child's slot in mChildren and its row from the position: y -300 with an
// itemSize of 100 gives -3. Without a vertical scroll view the x position is used. A zero itemSize
// returns early, as it is the divisor.
void MUIWrapContent::UpdateItem(wf::Transform* item, int index) {
  if (!item || onInitializeItem.IsEmpty() || itemSize == 0) return;
  const wf::UIScrollView* scroll = mScroll.Alive();
  const bool vertical = scroll && scroll->movement == wf::UIScrollView::Movement::Vertical;
  const float along = vertical ? item->localPosition().y : item->localPosition().x;
  onInitializeItem(&item->gameObject(), index, wf::RoundToInt(along / static_cast<float>(itemSize)));
}

void MUIWrapContent::OnMove(wf::UIPanel&) { WrapContent(); }

void MUIWrapContent::WrapContent() {
  wf::UIPanel* panel = mPanel.Alive();
  if (!panel || itemSize == 0 || LieShu == 0) return;
  const float n = static_cast<float>(mChildren.size());
  // This is the height of the whole block of children: 12 children in 2 columns at 100 each make
  // 600, so half is 300.
  const float extent = n * static_cast<float>(itemSize) / LieShu;
  const float half = extent * 0.5f;
  auto corners = panel->worldCorners();
  // The corners are brought into this object's local space, where they can be compared with the
  // children's local positions.
  for (auto& c : corners) c = transform().InverseTransformPoint(c);
  const wf::Vector3 center = (corners[0] + corners[2]) * 0.5f;
  const float bottom = corners[0].y, top = corners[2].y;
  // When the rows counted by minIndex hold fewer items than there are children, items wrap one row
  // sooner. With minIndex -5 and 2 columns, 10 is below 12, so e is 100 and the limit moves from
  // 300 to 200.
  const float e = -static_cast<float>(minIndex) * LieShu < n ? static_cast<float>(itemSize) : 0;
  bool allWithinRange = true;
  const float size = static_cast<float>(itemSize);
  for (std::size_t i = 0; i < mChildren.size(); ++i) {
    wf::Transform* t = mChildren[i].Alive();
    if (!t) continue;
    wf::Vector3 p = t->localPosition();
    float d = p.y - center.y;
    // With half at 300 and e at 0, a child at d -350 moves up by 600 to d 250. Its x is untouched,
    // so it keeps its column.
    if (d - e < -half || d + e > half) {
      const float newY = d - e < -half ? p.y + extent : p.y - extent;
      d = newY - center.y;
      const int row = wf::RoundToInt(newY / size);
      // Rows outside minIndex to maxIndex have no data. With a maxIndex of 0, a child that would
      // land on row 1 stays put and marks the end of the list.
      if (minIndex <= row && row <= maxIndex) {
        t->set_localPosition({p.x, newY, p.z});
        UpdateItem(t, static_cast<int>(i));
      } else {
        allWithinRange = false;
      }
    } else if (mFirstTime) {
      UpdateItem(t, static_cast<int>(i));
    }
    // A pressed item keeps its active state. The others get a margin of one itemSize beyond the
    // top and bottom edges before they are switched off.
    if (cullContent && !wf::UICamera::IsPressed(&t->gameObject())) {
      const float dc = d + panel->clipOffset().y - transform().localPosition().y;
      t->gameObject().SetActive(bottom - size < dc && dc < top + size);
    }
  }
  // The scroll view is held to its bounds only while some child was refused a wrap, that is, at an
  // end of the list.
  if (wf::UIScrollView* scroll = mScroll.Alive()) scroll->restrictWithinPanel = !allWithinRange;
}

void MUIWrapContent::TopByIndex(int index, int count, int num, wf::UIPanel* panel) {
  if (num >= count || !panel) return;
  if (index < count - num) {
    const float by = static_cast<float>(index * cellHeight);
    wf::Vector3 p = panel->transform().localPosition();
    // The panel and its clip offset move by equal and opposite amounts, so the visible window
    // stays in place while the content slides through it. Index 3 with a cellHeight of 100 gives
    // +300 and -300.
    panel->transform().set_localPosition({p.x, p.y + by, p.z});
    wf::Vector2 clip = panel->clipOffset();
    panel->set_clipOffset({clip.x, clip.y - by});
    WrapContent();
  } else {
    ResetAllItemDown();
    if (wf::UIScrollView* scroll = mScroll.Alive()) scroll->SetDragAmount(0, 1);
  }
}

void MUIWrapContent::WrapChildPosWithRealIndex(int realIndex, wf::UIScrollView* scrollView) {
  if (!isStart) OnStart();
  if (scrollView) scrollView->ResetPosition();
  ResetChildPositions();
  if (scrollView) scrollView->ResetPosition();
  // The children form a single column starting at the wanted row: realIndex 4 with an itemSize of
  // 100 puts the first at -400 and the second at -500.
  for (std::size_t i = 0; i < mChildren.size(); ++i)
    if (wf::Transform* t = mChildren[i].Alive())
      t->set_localPosition({0, static_cast<float>(-realIndex - static_cast<int>(i)) * static_cast<float>(itemSize), 0});
  WrapContent();
  // The loop above moves children without filling them, and WrapContent fills just those it moves,
  // so all of them are filled here.
  RefreshChildData();
  if (scrollView) scrollView->ResetPosition();
}

void MUIWrapContent::RefreshChildData() {
  for (std::size_t i = 0; i < mChildren.size(); ++i) RefreshItem(mChildren[i].Alive(), static_cast<int>(i));
}

// Without a whole column there is nothing to divide the positions by, and no item is filled.
wf::Transform* MUIWrapContent::zhiDing(int indx, int count) {
  const int columns = wf::SaturateToInt(LieShu);
  for (std::size_t i = 0; i < mChildren.size() && columns != 0; ++i) {
    const int ii = static_cast<int>(i);
    int a = indx + 1 + ii;
    // Item numbers run past the end and start again at 0. With indx 3, count 10 and 2 columns,
    // child 7 gets 11, which becomes 1, and so row 0. The children are not moved.
    if (indx + 1 + ii >= count && ii < count) a -= count;
    if (wf::Transform* t = mChildren[i].Alive(); t && !onInitializeItem.IsEmpty())
      onInitializeItem(&t->gameObject(), ii + (indx + 1) % columns, a / columns);
  }
  return mChildren.empty() ? nullptr : mChildren.front().Alive();
}

}  // namespace game
