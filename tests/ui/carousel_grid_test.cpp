/*
 * Checks two scrolling widgets: a carousel that turns whole pages on swipes, and a grid that
 * reuses a few items for a long list. The carousel tests send press, drag, release and click to
 * the view, then compare its Index, which changes at once, with the strip's x, which follows over
 * later frames. The grid tests build a clipped scroll list, start the grid by hand, and judge it
 * by item positions and by the `filled` record its callback writes. That record grows until
 * cleared, so a test empties it before measuring a later step.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/widgets/ui_controls.h"
#include "platform/widgets/ui_widget.h"
#include "support/fresh_game.h"
#include "ui/m_scroll_view.h"
#include "ui/m_ui_wrap_content.h"

namespace game {
namespace {

class CarouselTest : public wf::testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    view = wf::SceneObject::Create("carousel")->AddComponent<MScrollView>();
    view->Size = 4;
    view->MoveDistanceUnit = 100;
    view->MoveSumTime = 0.5f;
  }
  // Plays a whole swipe in order: press, one or two drags, release, then the click that follows
  // the release. A `more` of 0 means no second drag, so a test can separate the first step, which
  // decides whether the swipe counts, from the distance after it.
  void Swipe(float firstStep, float more = 0) {
    view->OnPress(true);
    view->OnDrag({firstStep, 0});
    if (more != 0) view->OnDrag({more, 0});
    view->OnPress(false);
    view->OnClick();
  }
  float X() const { return view->transform().localPosition().x; }
  MScrollView* view = nullptr;
};

TEST_F(CarouselTest, SwipesTurnOnePageAndTheStripGlidesThere) {
  Swipe(-5);
  EXPECT_EQ(view->Index, 1);
  Frames(20);
  EXPECT_NEAR(X(), -100, 0.5f);
  Swipe(0.2f, -50);
  EXPECT_EQ(view->Index, 1) << "a small first step rules the swipe out";
  Swipe(5);
  EXPECT_EQ(view->Index, 0);
  Swipe(5);
  EXPECT_EQ(view->Index, 0) << "no page before the first";
  view->Index = 3;
  Swipe(-5);
  EXPECT_EQ(view->Index, 3) << "no page after the last";
}

TEST_F(CarouselTest, CallbacksVetoMovesAndOnlyPlainTapsReachTheCentre) {
  bool allow = false;
  int taps = 0;
  // The gate holds pointers to the locals, so changing `allow` after the registration changes its
  // answer.
  struct Gate {
    bool* allow;
    int* taps;
    bool Right() { return *allow; }
    bool Other() { return true; }
    bool Tap() { return ++*taps > 0; }
  } gate{&allow, &taps};
  view->Register(MScrollView::MoveWay::right, MScrollView::OnMoveCallBackFun::Bind<&Gate::Right>(&gate));
  view->Register(MScrollView::MoveWay::right, MScrollView::OnMoveCallBackFun::Bind<&Gate::Other>(&gate));
  view->Register(MScrollView::MoveWay::center, MScrollView::OnMoveCallBackFun::Bind<&Gate::Tap>(&gate));
  view->MoveRight();
  EXPECT_EQ(view->Index, 0) << "vetoed; the first registration stays";
  allow = true;
  Swipe(-5);
  EXPECT_EQ(view->Index, 1);
  EXPECT_EQ(taps, 0) << "the click that ends a swipe is swallowed";
  view->OnPress(true);
  view->OnPress(false);
  view->OnClick();
  EXPECT_EQ(taps, 1);
  view->unRegister(MScrollView::MoveWay::right);
  allow = false;
  view->MoveRight();
  EXPECT_EQ(view->Index, 2);
}

TEST_F(CarouselTest, JumpsGoNextToTheTargetThenGlideAndMayPassTheLastPage) {
  view->Size = 10;
  view->Index = 2;
  // A gliding jump covers only the last page of the way: from page 2 to 7 the strip is first put
  // at page 6, x = -600, and then glides the remaining 100 units to -700.
  view->SetTargePosition(7, true);
  EXPECT_EQ(view->Index, 7);
  EXPECT_FLOAT_EQ(X(), -600) << "first beside the target";
  Frames(20);
  EXPECT_NEAR(X(), -700, 0.5f);
  view->SetTargePosition(10, false);
  EXPECT_FLOAT_EQ(X(), -1000) << "one page past the last";
  // Targets are capped at Size, not at Size - 1: with 10 pages both 10 and 99 end at Index 10.
  view->SetTargePosition(99, false);
  EXPECT_EQ(view->Index, 10);
  view->Reste();
  EXPECT_EQ(view->Index, 0);
  EXPECT_FLOAT_EQ(X(), 0);
  view->MoveSumTime = 0;
  view->MoveRight();
  Frames(1);
  EXPECT_FLOAT_EQ(X(), -100) << "no glide time snaps to the page";
}

TEST_F(CarouselTest, AChildForwardsItsDragsToTheCarouselAbove) {
  auto* child = wf::SceneObject::Create("page");
  child->transform().SetParent(&view->transform(), false);
  auto* drag = child->AddComponent<MDragScrollView>();
  Frames(1);
  ASSERT_EQ(drag->ParScrollView.Alive(), view);
  drag->OnPress(true);
  drag->OnDrag({-3, 0});
  drag->OnPress(false);
  EXPECT_EQ(view->Index, 1);
}

class GridTest : public wf::testing::FreshGame {
 protected:
  // A clipping panel of 400 x 300 with a vertical scroll view, and a grid of `items` children under it.
  MUIWrapContent* Grid(int items, float columns) {
    // Each call builds a new root and overwrites `panel` and `scroll`, so those belong to the
    // latest grid, while `filled` is shared by all grids of a test. OnStart is left to the caller,
    // who can first change the limits, the cell size or the scroll direction.
    auto* root = wf::SceneObject::Create("UI Root");
    root->AddComponent<wf::UIRoot>();
    auto* panelObject = wf::SceneObject::Create("list");
    panelObject->transform().SetParent(&root->transform(), false);
    panel = panelObject->AddComponent<wf::UIPanel>();
    panel->clipping = wf::UIClipping::SoftClip;
    panel->baseClipRegion = {0, 0, 400, 300};
    scroll = panelObject->AddComponent<wf::UIScrollView>();
    auto* gridObject = wf::SceneObject::Create("grid");
    gridObject->transform().SetParent(&panelObject->transform(), false);
    gridObject->transform().set_localPosition({-150, 100, 0});
    for (int i = 0; i < items; ++i) {
      auto* item = wf::SceneObject::Create("item" + std::to_string(i));
      item->transform().SetParent(&gridObject->transform(), false);
    }
    auto* grid = gridObject->AddComponent<MUIWrapContent>();
    grid->LieShu = columns;
    grid->minIndex = -9999;
    grid->maxIndex = 0;
    grid->onInitializeItem = MUIWrapContent::OnInitializeItem::Bind<&GridTest::Fill>(this);
    return grid;
  }
  void Fill(wf::SceneObject* go, int wrapIndex, int realIndex) { filled.push_back({go, wrapIndex, realIndex}); }
  struct Filled {
    wf::SceneObject* go;
    int wrapIndex, realIndex;
  };
  std::vector<Filled> filled;
  wf::UIPanel* panel = nullptr;
  wf::UIScrollView* scroll = nullptr;
};

TEST_F(GridTest, ItemsOfOneRowShareTheirRowIndex) {
  MUIWrapContent* grid = Grid(4, 2);
  grid->OnStart();
  ASSERT_EQ(grid->mChildren.size(), 4u);
  EXPECT_EQ(grid->mChildren[1]->localPosition(), wf::Vector3(100, 0, 0));
  EXPECT_EQ(grid->mChildren[2]->localPosition(), wf::Vector3(0, -100, 0));
  std::map<wf::SceneObject*, int> rows;
  for (auto& f : filled) rows[f.go] = f.realIndex;
  EXPECT_EQ(rows[&grid->mChildren[0]->gameObject()], rows[&grid->mChildren[1]->gameObject()]);
  EXPECT_EQ(rows[&grid->mChildren[2]->gameObject()], -1);
  EXPECT_EQ(rows[&grid->mChildren[3]->gameObject()], -1);
}

TEST_F(GridTest, ColumnsAreCountedOnFloatsAndNoColumnsLeaveItemsInPlace) {
  struct Case {
    float columns;
    int item;
    wf::Vector3 at;
  };
  // The column is the item number modulo LieShu, the row the whole part of the quotient. For 2.5
  // columns item 3 has 3 mod 2.5 = 0.5, so x 50, and 3 / 2.5 = 1.2, so row 1 at y -100. For 0.5
  // columns item 1 has remainder 0 and quotient 2, so y -200.
  for (auto [columns, item, at] :
       {Case{3, 4, {100, -100, 0}}, Case{2.5f, 3, {50, -100, 0}}, Case{0.5f, 1, {0, -200, 0}}, Case{0, 2, {7, 7, 0}}}) {
    MUIWrapContent* grid = Grid(5, columns);
    for (int i = 0; i < 5; ++i) grid->transform().GetChild(i)->set_localPosition({7, 7, 0});
    grid->OnStart();
    ASSERT_EQ(grid->mChildren.size(), 5u);
    EXPECT_EQ(grid->mChildren[static_cast<std::size_t>(item)]->localPosition(), at) << columns;
  }
}

TEST_F(GridTest, OnlyAVerticalListCountsItsRowsAlongY) {
  MUIWrapContent* across = Grid(4, 2);
  scroll->movement = wf::UIScrollView::Movement::Horizontal;
  across->OnStart();
  ASSERT_EQ(filled.size(), 4u);
  EXPECT_EQ(filled[1].realIndex, 1) << "x 100 over a row height of 100";
  EXPECT_EQ(filled[2].realIndex, 0);
  MUIWrapContent* down = Grid(4, 2);
  down->OnStart();
  // The direction is read again on a refresh, not remembered from OnStart: item 1 at x 100 now
  // reports 1, where its y of 0 would give 0.
  scroll->movement = wf::UIScrollView::Movement::Unrestricted;
  filled.clear();
  down->RefreshChildData();
  ASSERT_EQ(filled.size(), 4u);
  EXPECT_EQ(filled[1].realIndex, 1) << "a list no longer vertical reads x";
  MUIWrapContent* loose = Grid(3, 1);
  scroll->movement = wf::UIScrollView::Movement::Unrestricted;
  loose->OnStart();
  EXPECT_TRUE(loose->mChildren.empty()) << "a scroll view that moves both ways is not sorted";
}

TEST_F(GridTest, LayingOutFromTheBottomLiftsTheGridByTheRowsAboveLessTheView) {
  MUIWrapContent* grid = Grid(4, 2.5f);
  grid->minIndex = -4;
  grid->OnStart();
  filled.clear();
  // With minIndex -4 there are 1 + 4 = 5 rows to count and the panel is 300 high, so the first row
  // lands at y -700. Item 3 is one row lower at -800, and -800 / 100 gives its index -8.
  grid->ResetAllItemDown();
  // top = whole(2.5) x (1 + 4) x 100 - 300 = 700
  EXPECT_EQ(grid->mChildren[3]->localPosition(), wf::Vector3(50, -800, 0));
  ASSERT_EQ(filled.size(), 4u);
  EXPECT_EQ(filled[3].realIndex, -8);
}

TEST_F(GridTest, TenThousandRowsScrollEndToEndOnTheSameItems) {
  MUIWrapContent* grid = Grid(8, 1);
  grid->OnStart();
  std::set<wf::SceneObject*> seen;
  int lowest = 0;
  const int childCount = grid->transform().childCount();
  for (int step = 0; step < 10000; ++step) {
    scroll->MoveRelative({0, 100});
    for (auto& f : filled) {
      seen.insert(f.go);
      lowest = std::min(lowest, f.realIndex);
    }
    filled.clear();
  }
  EXPECT_LE(lowest, -9990) << "the far end of the list was filled";
  EXPECT_EQ(grid->transform().childCount(), childCount) << "no item made";
  EXPECT_LE(seen.size(), 8u);
  int active = 0;
  for (auto& c : grid->mChildren) active += c->gameObject().activeSelf() ? 1 : 0;
  EXPECT_LT(active, 8) << "items outside the view are switched off";
}

TEST_F(GridTest, RowsOutsideTheRangeStayAndTheViewRestrictsDragging) {
  MUIWrapContent* grid = Grid(6, 1);
  grid->minIndex = -6;
  grid->OnStart();
  // 20 rows of movement go far past the range, which ends at row -6, so an item moved without
  // regard to minIndex would stand below y -600.
  for (int step = 0; step < 20; ++step) scroll->MoveRelative({0, 100});
  float lowest = 0;
  for (auto& c : grid->mChildren) lowest = std::min(lowest, c->localPosition().y);
  EXPECT_GE(lowest, -600) << "no row below minIndex";
  EXPECT_TRUE(scroll->restrictWithinPanel);
}

TEST_F(GridTest, ZeroColumnsOrCellsSkipTheStepInsteadOfDividing) {
  MUIWrapContent* grid = Grid(3, 0);
  grid->cellHeight = 0;
  grid->OnStart();
  grid->WrapContent();
  filled.clear();
  EXPECT_EQ(grid->zhiDing(1, 3), grid->mChildren[0].Alive());
  EXPECT_EQ(grid->mChildren.size(), 3u);
  // The whole part of 0.5 is 0, so a remainder by whole columns has nothing to divide by. The pin
  // skips the fill, and `filled` stays empty over both calls.
  grid->LieShu = 0.5f;  // not a whole column
  grid->zhiDing(1, 3);
  EXPECT_TRUE(filled.empty());
}

TEST_F(GridTest, PinningATopItemFillsFromThatIndex) {
  MUIWrapContent* grid = Grid(4, 2);
  grid->OnStart();
  filled.clear();
  // The pinned index is raised by one and by the item's place, then divided by the columns without
  // the fraction: item 0 gives (2 + 1 + 0) / 2 = 1 and item 3 gives (2 + 1 + 3) / 2 = 3.
  wf::Transform* first = grid->zhiDing(2, 10);
  EXPECT_EQ(first, grid->mChildren[0].Alive());
  ASSERT_EQ(filled.size(), 4u);
  EXPECT_EQ(filled[0].wrapIndex, 1);  // 0 + (2 + 1) mod 2
  EXPECT_EQ(filled[0].realIndex, 1);  // (2 + 1 + 0) / 2
  EXPECT_EQ(filled[3].realIndex, 3);
}

}  // namespace
}  // namespace game
