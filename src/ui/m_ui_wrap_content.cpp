#include "ui/m_ui_wrap_content.h"

#include <algorithm>
#include <cmath>

#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_controls.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_widget.h"

namespace game {
namespace {

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

const wf::TypeInfo* MUIWrapContent::GetTypeInfo() const { return wf::TypeRegistry::Instance().Find("MUIWrapContent"); }

// Fewer than one column would divide by zero: the grid keeps at least one.
int MUIWrapContent::Columns() const { return std::max(1, static_cast<int>(LieShu)); }

wf::Vector3 MUIWrapContent::GridPosition(int i, float z, float top) const {
  const float columns = LieShu >= 1 ? LieShu : 1;
  const float col = std::fmod(static_cast<float>(i), columns);
  const float row = std::trunc(static_cast<float>(i) / columns);
  return {static_cast<float>(cellWidth) * col, -(static_cast<float>(cellHeight) * row) - top, z};
}

void MUIWrapContent::OnStart() {
  if (isStart) return;
  itemSize = cellHeight;
  SortBasedOnScrollMovement();
  if (wf::UIPanel* panel = mPanel.Alive(); panel && mScroll)
    panel->onClipMove = wf::Delegate<void(wf::UIPanel&)>::Bind<&MUIWrapContent::OnMove>(this);
  mFirstTime = false;
  isStart = true;
}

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
    t->set_localPosition(GridPosition(static_cast<int>(i), t->localPosition().z));
    UpdateItem(t, static_cast<int>(i));
  }
}

void MUIWrapContent::ResetAllItem(bool isData) {
  for (std::size_t i = 0; i < mChildren.size(); ++i) {
    wf::Transform* t = mChildren[i].Alive();
    if (!t) continue;
    if (!isData) t->set_localPosition(GridPosition(static_cast<int>(i), t->localPosition().z));
    UpdateItem(t, static_cast<int>(i));
  }
}

void MUIWrapContent::ResetAllItemDown() {
  wf::UIPanel* panel = mPanel.Alive();
  if (!panel) return;
  const float top =
      std::trunc(static_cast<float>(Columns()) * static_cast<float>(1 - minIndex) * static_cast<float>(itemSize) -
                 panel->GetViewSize().y);
  for (std::size_t i = 0; i < mChildren.size(); ++i) {
    wf::Transform* t = mChildren[i].Alive();
    if (!t) continue;
    t->set_localPosition(GridPosition(static_cast<int>(i), t->localPosition().z, top));
    UpdateItem(t, static_cast<int>(i));
  }
}

void MUIWrapContent::UpdateItem(wf::Transform* item, int index) {
  if (!item || onInitializeItem.IsEmpty() || itemSize == 0) return;
  const float along = mScroll && !mHorizontal ? item->localPosition().y : item->localPosition().x;
  onInitializeItem(&item->gameObject(), index, RoundToInt(along / static_cast<float>(itemSize)));
}

void MUIWrapContent::OnMove(wf::UIPanel&) { WrapContent(); }

void MUIWrapContent::WrapContent() {
  wf::UIPanel* panel = mPanel.Alive();
  if (!panel || itemSize == 0 || LieShu == 0) return;
  const float n = static_cast<float>(mChildren.size());
  const float extent = n * static_cast<float>(itemSize) / LieShu;
  const float half = extent * 0.5f;
  auto corners = panel->worldCorners();
  for (auto& c : corners) c = transform().InverseTransformPoint(c);
  const wf::Vector3 center = (corners[0] + corners[2]) * 0.5f;
  const float bottom = corners[0].y, top = corners[2].y;
  const float e = -static_cast<float>(minIndex) * LieShu < n ? static_cast<float>(itemSize) : 0;
  bool allWithinRange = true;
  const float size = static_cast<float>(itemSize);
  for (std::size_t i = 0; i < mChildren.size(); ++i) {
    wf::Transform* t = mChildren[i].Alive();
    if (!t) continue;
    wf::Vector3 p = t->localPosition();
    float d = p.y - center.y;
    if (d - e < -half || d + e > half) {
      const float newY = d - e < -half ? p.y + extent : p.y - extent;
      d = newY - center.y;
      const int row = RoundToInt(newY / size);
      if (minIndex <= row && row <= maxIndex) {
        t->set_localPosition({p.x, newY, p.z});
        UpdateItem(t, static_cast<int>(i));
      } else {
        allWithinRange = false;
      }
    } else if (mFirstTime) {
      UpdateItem(t, static_cast<int>(i));
    }
    if (cullContent && !wf::UICamera::IsPressed(&t->gameObject())) {
      const float dc = d + panel->clipOffset().y - transform().localPosition().y;
      t->gameObject().SetActive(bottom - size < dc && dc < top + size);
    }
  }
  if (wf::UIScrollView* scroll = mScroll.Alive()) scroll->restrictWithinPanel = !allWithinRange;
}

void MUIWrapContent::TopByIndex(int index, int count, int num, wf::UIPanel* panel) {
  if (num >= count || !panel) return;
  if (index < count - num) {
    const float by = static_cast<float>(index * cellHeight);
    wf::Vector3 p = panel->transform().localPosition();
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
  for (std::size_t i = 0; i < mChildren.size(); ++i)
    if (wf::Transform* t = mChildren[i].Alive())
      t->set_localPosition({0, static_cast<float>(-realIndex - static_cast<int>(i)) * static_cast<float>(itemSize), 0});
  WrapContent();
  RefreshChildData();
  if (scrollView) scrollView->ResetPosition();
}

void MUIWrapContent::RefreshChildData() {
  for (std::size_t i = 0; i < mChildren.size(); ++i) RefreshItem(mChildren[i].Alive(), static_cast<int>(i));
}

wf::Transform* MUIWrapContent::zhiDing(int indx, int count) {
  const int columns = Columns();
  for (std::size_t i = 0; i < mChildren.size(); ++i) {
    const int ii = static_cast<int>(i);
    int a = indx + 1 + ii;
    if (indx + 1 + ii >= count && ii < count) a -= count;
    if (wf::Transform* t = mChildren[i].Alive(); t && !onInitializeItem.IsEmpty())
      onInitializeItem(&t->gameObject(), ii + (indx + 1) % columns, a / columns);
  }
  return mChildren.empty() ? nullptr : mChildren.front().Alive();
}

}  // namespace game
