/*
 * Drives the widgets' event system with injected mouse and touch input and checks who hears what.
 * Tests build widgets with the fixture, attach a Log to record events in order, inject input at
 * design coordinates and run a frame, since input is only handed out while a frame runs. The same
 * path is followed through presses that leave a widget or are cut off, scroll views, sliders and
 * world taps. One test instead checks the lists of roots and event cameras, which must be right at
 * once after a change to the tree.
 */
#include "platform/widgets/ui_events.h"

#include <algorithm>
#include <functional>

#include "platform/input/gestures.h"
#include "platform/widgets/ui_fixture.h"

namespace wf {
namespace {

using testing_ui::UiTest;

// Writes down each event as a word in the order heard, so a test can compare whole sequences. Drag
// distances are dropped, as the tests here care only that a drag came.
struct Log : Component, UIEventReceiver {
  std::vector<std::string> heard;
  void OnPress(bool p) override { heard.push_back(p ? "press" : "release"); }
  void OnClick() override { heard.push_back("click"); }
  void OnHover(bool o) override { heard.push_back(o ? "over" : "out"); }
  void OnDrag(Vector2) override { heard.push_back("drag"); }
};

class UiEventsTest : public UiTest {
 protected:
  // Press and release are both injected before a frame runs, so the event system must still
  // deliver a full click when they fall within one frame. The mouse stays at this point
  // afterwards, and a widget that later appears under it can hear a hover.
  static void Click(Vector2 at) {
    Input::Instance().InjectMouseButton(true, at);
    Input::Instance().InjectMouseButton(false, at);
    Frame();
    Frame();
  }
};

TEST_F(UiEventsTest, AClickReachesOnlyTheTopWidget) {
  UIPanel* low = AddPanel(root, "low", 1);
  UIPanel* high = AddPanel(root, "high", 2);
  auto* under = AddSprite(&low->gameObject(), "under", {0, 0, 0}, 200, 200, {1, 0, 0, 1}, 50, true);
  // The lower sprite covers x from -100 to 100 and this one from -50 to 150, so 20 lies in both
  // and -80 in the lower one only. Its depth of 0 against 50 shows that panel depth is compared
  // before widget depth.
  auto* over = AddSprite(&high->gameObject(), "over", {50, 0, 0}, 200, 200, {0, 0, 1, 1}, 0, true);
  auto* a = under->gameObject().AddComponent<Log>();
  auto* b = over->gameObject().AddComponent<Log>();
  Frame();
  Click(Screen720(20, 0));  // both cover it: the higher panel wins over the deeper widget
  EXPECT_TRUE(a->heard.empty());
  EXPECT_EQ(b->heard, (std::vector<std::string>{"press", "release", "click"}));
  b->heard.clear();
  Click(Screen720(-80, 0));  // only the lower one there
  EXPECT_EQ(a->heard, (std::vector<std::string>{"press", "release", "click"}));
  EXPECT_TRUE(b->heard.empty());
  a->heard.clear();
  // Within one panel, depth decides.
  auto* top = AddSprite(&low->gameObject(), "top", {-80, 0, 0}, 20, 20, {0, 1, 0, 1}, 60, true);
  // The new sprite covers x from -90 to -70, just where the last click left the mouse, so this log
  // hears the hover before the press.
  auto* c = top->gameObject().AddComponent<Log>();
  Frame();
  Click(Screen720(-80, 0));
  EXPECT_TRUE(a->heard.empty());
  EXPECT_EQ(c->heard, (std::vector<std::string>{"over", "press", "release", "click"})) << "the mouse rests on it";
}

TEST_F(UiEventsTest, TheWidgetDrawnOnTopGetsTheClickAndWhatIsNotDrawnGetsNothing) {
  // Two panels of one depth draw in the order they came; the tree holds them the other way round.
  SceneObject* first = Child(root, "first in the tree");
  SceneObject* second = Child(root, "second in the tree");
  UIPanel* drawnFirst = AddPanel(second, "drawn first", 5);
  UIPanel* drawnLast = AddPanel(first, "drawn last", 5);
  // The rest of the test rests on this order, so it stops here if the later panel is not the last
  // in the list.
  ASSERT_EQ(UIPanel::list().back(), drawnLast);
  auto* below = AddSprite(&drawnFirst->gameObject(), "below", {0, 0, 0}, 200, 200, {1, 0, 0, 1}, 0, true);
  auto* above = AddSprite(&drawnLast->gameObject(), "above", {0, 0, 0}, 200, 200, {0, 0, 1, 1}, 0, true);
  auto* lowLog = below->gameObject().AddComponent<Log>();
  auto* topLog = above->gameObject().AddComponent<Log>();
  Frame();
  Click(Screen720(0, 0));
  EXPECT_TRUE(lowLog->heard.empty());
  // Searches for the click instead of comparing the whole list, because hover words may come with
  // it.
  EXPECT_NE(std::find(topLog->heard.begin(), topLog->heard.end(), "click"), topLog->heard.end());

  // What is not drawn is not there: a switched-off widget, a hidden object, a switched-off panel.
  struct Case {
    const char* what;
    // Called with true to hide and with false to show again, so that each case starts with both
    // sprites visible.
    std::function<void(bool)> hide;
  } cases[] = {
      {"a widget switched off", [&](bool h) { above->set_enabled(!h); }},
      {"its object hidden", [&](bool h) { above->gameObject().SetActive(!h); }},
      {"its panel switched off", [&](bool h) { drawnLast->set_enabled(!h); }},
  };
  for (const Case& c : cases) {
    lowLog->heard.clear(), topLog->heard.clear();
    c.hide(true);
    // Lets the change take effect before the click is injected.
    Frame();
    Click(Screen720(0, 0));
    // Only press and click are ruled out: the sprite may still hear that the mouse has left it.
    for (const char* heard : {"press", "click"})
      EXPECT_EQ(std::find(topLog->heard.begin(), topLog->heard.end(), heard), topLog->heard.end())
          << c.what << " heard " << heard;
    EXPECT_NE(std::find(lowLog->heard.begin(), lowLog->heard.end(), "click"), lowLog->heard.end())
        << c.what << ": the widget below takes it";
    c.hide(false);
    Frame();
  }
}

TEST_F(UiEventsTest, LeavingWithTheFingerDownHoversOutAndReleasingElsewhereIsNoClick) {
  auto* button = AddSprite(root, "button", {0, 0, 0}, 100, 100, {1, 1, 1, 1}, 0, true);
  auto* log = button->gameObject().AddComponent<Log>();
  auto* listener = UIEventListener::Get(&button->gameObject());
  int clicks = 0;
  listener->onClick = UIEventListener::ObjectHandler::FromCallable({5, 5}, [&](SceneObject*) { ++clicks; });
  Frame();
  auto& input = Input::Instance();
  // The button reaches 50 units from the centre, so the finger starts on it and at 300 is well
  // outside.
  input.InjectTouch(7, TouchPhase::Began, Screen720(0, 0));
  Frame();
  EXPECT_TRUE(UICamera::IsPressed(&button->gameObject()));
  input.InjectTouch(7, TouchPhase::Moved, Screen720(300, 0));
  Frame();
  input.InjectTouch(7, TouchPhase::Ended, Screen720(300, 0));
  Frame();
  // The drag and the release still go to the widget that was pressed, although the finger is
  // elsewhere by then.
  EXPECT_EQ(log->heard, (std::vector<std::string>{"press", "drag", "out", "release"}));
  EXPECT_EQ(clicks, 0);
  // Shows that the listener does count a proper click, so the 0 above is not just a handler that
  // never fires.
  Click(Screen720(10, 10));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, UiInputSwitchedOffMidPressStillEndsThePress) {
  auto* button = AddSprite(root, "button", {0, 0, 0}, 100, 100, {1, 1, 1, 1}, 0, true);
  auto* log = button->gameObject().AddComponent<Log>();
  auto* camera = Child(root, "Camera")->AddComponent<UICamera>();
  Frame();
  auto& input = Input::Instance();
  input.InjectTouch(3, TouchPhase::Began, Screen720(0, 0));
  Frame();
  ASSERT_EQ(UICamera::touchCount(), 1);
  camera->useTouch = false;  // a show locks the UI while the finger is down
  // The finger lifts over the button, where it would normally click, so the missing click comes
  // from the switch alone.
  input.InjectTouch(3, TouchPhase::Ended, Screen720(0, 0));
  Frame();
  EXPECT_EQ(log->heard, (std::vector<std::string>{"press", "release"})) << "released, and no click";
  EXPECT_EQ(UICamera::touchCount(), 0);
  EXPECT_FALSE(UICamera::IsPressed(&button->gameObject()));
  input.InjectTouch(4, TouchPhase::Began, Screen720(0, 0));
  Frame();
  EXPECT_EQ(log->heard.size(), 2u) << "while off, a new finger is not heard";
}

// The roots and their event cameras are kept between frames, not found by walking the scene: they must still follow
// every change of the tree that a walk would see.
TEST_F(UiEventsTest, RootsAndEventCamerasFollowTheTreeAsItChanges) {
  // Fetches the list anew on each call, so each check sees the tree as it is at that moment.
  auto roots = [] { return UIRoot::list(); };
  UIRoot* first = root->GetComponent<UIRoot>();
  auto* keptObject = SceneObject::Create("Kept Root");
  UIRoot* kept = keptObject->AddComponent<UIRoot>();
  // Moves the object out of the active scene, which is why its root is listed last although it was
  // made before the late one.
  DontDestroyOnLoad(keptObject);
  auto* lateObject = SceneObject::Create("Late Root");
  UIRoot* late = lateObject->AddComponent<UIRoot>();
  EXPECT_EQ(roots(), (std::vector<UIRoot*>{first, late, kept})) << "the active scene's roots first, in tree order";

  lateObject->transform().SetParent(&root->transform(), false);
  EXPECT_EQ(roots(), (std::vector<UIRoot*>{first, late, kept})) << "a nested root follows the root above it";
  lateObject->SetActive(false);
  EXPECT_EQ(roots(), (std::vector<UIRoot*>{first, kept}));
  lateObject->SetActive(true);
  auto* asleep = SceneObject::Create("Asleep Root");
  asleep->SetActive(false);
  // Added while its object is inactive, so the list must pick the root up when the object wakes,
  // not when the component is made.
  UIRoot* woken = asleep->AddComponent<UIRoot>();
  EXPECT_EQ(roots(), (std::vector<UIRoot*>{first, late, kept})) << "an inactive object's root is not there";
  asleep->SetActive(true);
  EXPECT_EQ(roots(), (std::vector<UIRoot*>{first, late, woken, kept}));

  EXPECT_EQ(first->eventCamera(), nullptr);
  SceneObject* panelA = Child(root, "a");
  SceneObject* panelB = Child(root, "b");
  // Made first but under the second child, so that tree order and creation order disagree once the
  // other camera exists.
  auto* deep = Child(panelB, "deep")->AddComponent<UICamera>();
  EXPECT_EQ(first->eventCamera(), deep);
  EXPECT_EQ(kept->eventCamera(), nullptr) << "a camera belongs to the roots above it only";
  auto* earlier = Child(panelA, "camera")->AddComponent<UICamera>();
  EXPECT_EQ(first->eventCamera(), earlier) << "the first met in a depth-first walk, not the first made";
  panelA->SetActive(false);
  EXPECT_EQ(first->eventCamera(), deep);
  panelA->SetActive(true);
  Destroy(panelA);
  Destroy(lateObject);
  // Destroyed objects go at the end of a frame, so one has to run before the lists are checked.
  Frame();
  EXPECT_EQ(first->eventCamera(), deep);
  EXPECT_EQ(roots(), (std::vector<UIRoot*>{first, woken, kept})) << "a destroyed root is gone";
  SceneWorld::Instance().ResetActiveScene("next");
  EXPECT_EQ(roots(), (std::vector<UIRoot*>{kept})) << "the kept root outlives the scene";
}

TEST_F(UiEventsTest, ADragScrollsAClippedViewAndStopsAtItsEnds) {
  UIPanel* view = AddPanel(root, "view", 1);
  view->clipping = UIClipping::SoftClip;
  view->baseClipRegion = {0, 0, 300, 200};
  auto* scroll = view->gameObject().AddComponent<UIScrollView>();
  SceneObject* content = Child(&view->gameObject(), "content");
  for (int i = 0; i < 10; ++i) {
    // Row centres run from 75 down to -375 in steps of 50, while the view shows only -100 to 100,
    // so most rows start below it.
    auto* row = AddSprite(content, "row" + std::to_string(i), {0, 75.0f - 50.0f * static_cast<float>(i), 0}, 280, 40,
                          {1, 1, 1, 1}, 1, true);
    row->gameObject().AddComponent<UIDragScrollView>();
  }
  Frame();
  scroll->ResetPosition();
  const float start = content->transform().position().y;
  auto& input = Input::Instance();
  input.InjectMouseButton(true, Screen720(0, 0));
  Frame();
  for (int i = 1; i <= 5; ++i) {
    input.InjectMouseMove(Screen720(0, 20.0f * static_cast<float>(i)));
    Frame();
  }
  const float s = static_cast<float>(Screen::height()) / 720.0f;
  EXPECT_GT(content->transform().position().y, start + 50 * s) << "dragged up, the rows rise";
  // Scrolling moves the panel itself and shifts its clip offset by the opposite amount, so the two
  // cancel out and the window stays where it is while the rows move.
  EXPECT_NEAR(view->clipOffset().y, -(view->transform().localPosition().y), 1e-3f) << "the clip area stays put";
  for (int i = 0; i < 40; ++i) {
    // The pointer climbs to 880, far beyond what the content can travel, so the view has to hold
    // at its end.
    input.InjectMouseMove(Screen720(0, 100.0f + 20.0f * static_cast<float>(i)));
    Frame();
  }
  input.InjectMouseButton(false, Screen720(0, 900));
  Frame();
  // Ten rows of 50 in a view of 200: at most 300 of travel.
  const Vector4 b = scroll->bounds();
  // The region is centre x, centre y, width and height, so y - w / 2 is its bottom edge, to be met
  // by the lower edge of the bounds.
  const Vector4 r = view->finalClipRegion();
  EXPECT_NEAR(b.y, r.y - r.w / 2, 1e-2f) << "the last row rests on the view's bottom";
  // A row scrolled out of the view cannot be clicked through the clip.
  auto* first = content->transform().Find("row0")->gameObject().AddComponent<Log>();
  // Row 0 began at y = 75 and has risen out of the view, so a click at its old place must not
  // reach it.
  Click(Screen720(0, 75));
  EXPECT_TRUE(first->heard.empty());
}

TEST_F(UiEventsTest, ATapOverTheUiDoesNotReachTheWorld) {
  AddSprite(root, "hud button", {-400, 0, 0}, 200, 200, {1, 1, 1, 1}, 0, true);
  int worldTaps = 0;
  struct World {
    int* taps;
    void Tap(const TapGesture&) { ++*taps; }
  } world{&worldTaps};
  // The listener keeps a pointer to the local struct, which therefore has to outlive the frames
  // that can report a tap.
  Gestures::Instance().AddTapListener(Gestures::TapHandler::Bind<&World::Tap>(&world));
  Frame();
  Click(Screen720(-400, 0));
  // One more frame gives a late tap the chance to show up before the count is read.
  Frame();
  EXPECT_EQ(worldTaps, 0);
  Click(Screen720(300, 0));
  Frame();
  EXPECT_EQ(worldTaps, 1);
  EXPECT_TRUE(Gestures::Instance().IsOverUI(Screen720(-400, 50)));
}

TEST_F(UiEventsTest, ASliderFollowsTheFingerInSteps) {
  auto* bar = AddSprite(root, "bar", {0, 0, 0}, 400, 20, {1, 1, 1, 1}, 0, true);
  // Made without a collider, so the press lands on the bar, which carries the slider.
  auto* fill = AddSprite(&bar->gameObject(), "fill", {0, 0, 0}, 400, 20, {0, 1, 0, 1}, 1);
  fill->set_type(UISprite::Type::Filled);
  auto* slider = bar->gameObject().AddComponent<UISlider>();
  slider->foregroundWidget = Ref<UIWidget>(fill);
  // Five steps are the values 0, 0.25, 0.5, 0.75 and 1. The bar runs from -200 to 200, so a click
  // at 60 is 260 / 400 = 0.65.
  slider->numberOfSteps = 5;
  float heard = -1;
  slider->onChange.push_back(Delegate<void(float)>::FromCallable({4, 4}, [&](float v) { heard = v; }));
  Frame();
  Click(Screen720(60, 0));  // 0.65 of the way: the nearest step is 0.75
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(heard, 0.75f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
  // A value beyond the range is held at 1.
  slider->set_value(7);
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

}  // namespace
}  // namespace wf
