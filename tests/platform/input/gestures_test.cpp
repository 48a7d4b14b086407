/*
 * Feeds injected mouse, touch, wheel and window events through whole frames and checks what the
 * gesture listeners hear. The tests inject events, run frames with Frames, and then look at what
 * the fixture's Heard recorded. Each test starts from a reset application with a fixed step of a
 * thirtieth of a second and an 800 by 600 screen, so positions and durations are exact.
 */
#include "platform/input/gestures.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace wf {
namespace {

// Keeps every gesture it is told about, so a test can count them after the frames have run.
struct Heard {
  std::vector<TapGesture> taps, doubles;
  std::vector<PinchGesture> pinches;
  void Tap(const TapGesture& g) { taps.push_back(g); }
  void Double(const TapGesture& g) { doubles.push_back(g); }
  void Pinch(const PinchGesture& g) { pinches.push_back(g); }
};

class GesturesTest : public testing::Test {
 protected:
  Heard heard;
  // The reset comes first so that the clock, scene, screen size and listeners set below belong to
  // the fresh application.
  void SetUp() override {
    Application::Reset();
    Clock::Instance().SetFixedStep(1.0f / 30);
    SceneWorld::Instance().ResetActiveScene("gesture test");
    Screen::SetSize(800, 600);
    auto& g = Gestures::Instance();
    g.AddTapListener(Gestures::TapHandler::Bind<&Heard::Tap>(&heard));
    g.AddDoubleTapListener(Gestures::TapHandler::Bind<&Heard::Double>(&heard));
    g.AddPinchListener(Gestures::PinchHandler::Bind<&Heard::Pinch>(&heard));
  }
  void TearDown() override { Application::Reset(); }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) SceneWorld::Instance().Tick(1.0f / 30);
  }
  // Queues press and release together, before any frame has seen either.
  static void Click(Vector2 at) {
    Input::Instance().InjectMouseButton(true, at);
    Input::Instance().InjectMouseButton(false, at);
  }
};

TEST_F(GesturesTest, APressAndReleaseBetweenFramesIsStillSeenAsBoth) {
  auto& input = Input::Instance();
  Click({100, 100});
  Frames();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  // The release waits for a frame of its own: Began shows in the first frame, Ended in the second,
  // and the touch is gone in the third. That is why the other tests run three frames after a
  // click.
  Frames();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  Frames();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_THROW(input.GetTouch(0), std::exception);
}

TEST_F(GesturesTest, TapsDoubleTapsAndWhatIsNotATap) {
  Click({100, 100});
  Frames(3);
  ASSERT_EQ(heard.taps.size(), 1u);
  EXPECT_EQ(heard.taps[0].tapCount, 1);
  // Three frames, or 0.1 seconds, later and about two pixels away, which is near enough for a
  // double tap. It still counts as a tap of its own as well.
  Click({102, 101});
  Frames(3);
  ASSERT_EQ(heard.taps.size(), 2u);
  EXPECT_EQ(heard.doubles.size(), 1u) << "two taps close in time and place";
  // Thirty frames are one second, long enough that the next click starts afresh.
  Frames(30);
  Click({300, 300});
  Frames(3);
  EXPECT_EQ(heard.doubles.size(), 1u);

  // A drag is no tap, nor is a long press.
  auto& input = Input::Instance();
  input.InjectMouseButton(true, {100, 100});
  Frames();
  input.InjectMouseMove({200, 100});
  Frames();
  input.InjectMouseButton(false, {200, 100});
  Frames(2);
  input.InjectMouseButton(true, {100, 100});
  Frames(30);
  input.InjectMouseButton(false, {100, 100});
  Frames(2);
  // Two close taps and the one at 300, 300 make three; the drag of 100 pixels and the press held
  // for a second add none.
  EXPECT_EQ(heard.taps.size(), 3u);
}

TEST_F(GesturesTest, PinchesFromTwoFingersAndTheWheelInCentimetres) {
  auto& input = Input::Instance();
  input.InjectTouch(1, TouchPhase::Began, {300, 300});
  input.InjectTouch(2, TouchPhase::Began, {400, 300});
  Frames();
  // The fingers move from 100 to 116 pixels apart, so the pinch reports 16.
  input.InjectTouch(2, TouchPhase::Moved, {416, 300});
  Frames();
  ASSERT_EQ(heard.pinches.size(), 1u);
  EXPECT_EQ(heard.pinches[0].fingerCount, 2);
  EXPECT_NEAR(heard.pinches[0].deltaPixels, 16, 1e-3f);
  // At 160 pixels to the inch, 16 pixels are a tenth of an inch, or 0.254 cm.
  EXPECT_NEAR(heard.pinches[0].deltaCm, 16 / 160.0f * 2.54f, 1e-4f);
  input.InjectTouch(1, TouchPhase::Ended, {300, 300});
  input.InjectTouch(2, TouchPhase::Ended, {416, 300});
  Frames(2);
  EXPECT_TRUE(heard.taps.empty()) << "two fingers make no tap";
  // The wheel makes a pinch with no finger on the screen.
  input.InjectWheel(-2);
  Frames();
  ASSERT_EQ(heard.pinches.size(), 2u);
  EXPECT_LT(heard.pinches[1].deltaPixels, 0) << "the wheel turned towards the user closes the fingers";
}

struct Filter {
  bool allow = false;
  bool Accept(int, Vector2) { return allow; }
  // Treats the left half of the 800 pixel wide screen as covered by UI.
  static bool Left(Vector2 p) { return p.x < 400; }
};

TEST_F(GesturesTest, TheGlobalFilterAndTheUiKeepTouchesFromTheWorld) {
  auto& g = Gestures::Instance();
  Filter filter;
  g.SetGlobalTouchFilter(Gestures::TouchFilter::Bind<&Filter::Accept>(&filter));
  // The same spot is clicked again at the end, where it does count as a tap, so here only the
  // filter can have kept it out.
  Click({600, 100});
  Frames(3);
  EXPECT_TRUE(heard.taps.empty());
  g.ClearGlobalTouchFilter();
  g.SetUiHitTest(Gestures::UiHitTest::Bind<&Filter::Left>());
  Click({100, 100});
  Frames(3);
  EXPECT_TRUE(heard.taps.empty()) << "over UI";
  Click({600, 100});
  Frames(3);
  EXPECT_EQ(heard.taps.size(), 1u);
}

struct Notices {
  std::vector<bool> focus;
  std::vector<std::pair<int, int>> sizes;
  void Focus(bool f) { focus.push_back(f); }
  void Resize(int w, int h) { sizes.push_back({w, h}); }
};

TEST_F(GesturesTest, FocusAndResizeNoticesArriveInTheFrame) {
  Notices n;
  auto& input = Input::Instance();
  input.AddFocusListener(Input::FocusHandler::Bind<&Notices::Focus>(&n));
  input.AddResizeListener(Input::ResizeHandler::Bind<&Notices::Resize>(&n));
  // These are only queued; the listeners have been told by the end of the next frame.
  input.InjectFocus(false);
  input.InjectResize(1024, 768);
  input.InjectResize(0, 0);  // minimised: ignored
  Frames();
  EXPECT_EQ(n.focus, std::vector<bool>{false});
  EXPECT_EQ(n.sizes, (std::vector<std::pair<int, int>>{{1024, 768}}));
  // The ignored zero size must not reach the screen either, so the width stays at 1024.
  EXPECT_EQ(Screen::width(), 1024);
  EXPECT_FALSE(input.focused());
}

}  // namespace
}  // namespace wf
