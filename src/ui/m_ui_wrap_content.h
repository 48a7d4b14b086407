// The recycling grid of long scroll lists: a fixed set of child items in columns is laid out once, and as the
// list scrolls, items that leave the view on one side move to the other and are filled again through a callback.
// Items outside the view are switched off. It never makes or destroys an item.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/delegate.h"
#include "platform/scene/scene_object.h"

namespace wf {
class TypeInfo;
class UIPanel;
class UIScrollView;
}  // namespace wf

namespace game {

class MUIWrapContent : public wf::Component {
 public:
  // Described with the script bindings, which set its callbacks.
  const wf::TypeInfo* GetTypeInfo() const override;
  using OnInitializeItem = wf::Delegate<void(wf::SceneObject* go, int wrapIndex, int realIndex)>;

  int cellWidth = 100;
  int cellHeight = 100;
  int itemSize = 100;
  bool cullContent = true;
  int minIndex = 0;
  int maxIndex = 0;
  float LieShu = 2;
  OnInitializeItem onInitializeItem;
  wf::Ref<wf::Transform> mTrans;
  wf::Ref<wf::UIPanel> mPanel;
  wf::Ref<wf::UIScrollView> mScroll;
  bool mHorizontal = false;
  bool mFirstTime = true;
  bool isStart = false;
  std::vector<wf::Ref<wf::Transform>> mChildren;

  void Start() override { OnStart(); }
  void OnStart();
  virtual void OnMove(wf::UIPanel& panel);
  virtual void SortBasedOnScrollMovement();
  virtual void SortAlphabetically();
  virtual void ResetChildPositions();
  virtual void WrapContent();
  virtual void UpdateItem(wf::Transform* item, int index);

  void ResetAllItem(bool isData);
  void ResetAllItemDown();
  void ResetAllItemAndResetPositions() { ResetChildPositions(); }
  wf::Transform* zhiDing(int indx, int count);
  void TopByIndex(int index, int count, int num, wf::UIPanel* panel);
  void RefreshItem(wf::Transform* item, int index) { UpdateItem(item, index); }
  void WrapChildPosWithRealIndex(int realIndex, wf::UIScrollView* scrollView);
  void RefreshChildData();

 private:
  bool CacheScrollView();
  void Collect(bool alphabetical);
  void PlaceOnGrid(wf::Transform& item, int i, float top = 0) const;
};

}  // namespace game
