/*
 * Checks independent UI components on bare scene objects, stepped frame by frame. Timed widgets
 * are run through Frames, where 30 frames make a second, and are looked at shortly before and
 * after a change is due. The sums behind screen fitting, camera distance, tile rectangles and name
 * lists are called directly as static functions. Callbacks are bound to a raw pointer to a local
 * counter, so that local has to outlive the last frame in which the widget can call it.
 */
#include <gtest/gtest.h>

#include "core/event_bus.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/device.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"
#include "platform/widgets/ui_widget.h"
#include "support/fresh_game.h"
#include "ui/ui_scene_camera.h"
#include "ui/ui_widgets.h"

namespace game {
namespace {

class SmallWidgetsTest : public wf::testing::FreshGame {
 protected:
  template <class T>
  static T* On(const std::string& name, wf::UILabel** label = nullptr) {
    auto* o = wf::SceneObject::Create(name);
    // The label goes on before T, so it is already there for a T that looks for it as soon as it
    // is added.
    auto* l = o->AddComponent<wf::UILabel>();
    if (label) *label = l;
    return o->AddComponent<T>();
  }
};

TEST_F(SmallWidgetsTest, TypewriterCarriesMarkupWithTheNextLetter) {
  wf::UILabel* label = nullptr;
  auto* writer = On<LabelWriteEffect>("typed", &label);
  int ended = 0;
  struct Count {
    int* n;
    void Hit() { ++*n; }
  } counter{&ended};
  writer->AddFunctionList(wf::Action::Bind<&Count::Hit>(&counter));
  writer->Play("[ff0000]ab", 0.1f);
  // One letter is due every 0.1 s, about three frames. After 1 frame (0.03 s) none is due, after 4
  // (0.13 s) the first, after 7 (0.23 s) the second.
  Frames(1);
  EXPECT_EQ(label->text(), "");
  Frames(3);
  EXPECT_EQ(label->text(), "[ff0000]a") << "the tag comes with the first letter";
  Frames(3);
  EXPECT_EQ(label->text(), "[ff0000]ab");
  EXPECT_FALSE(writer->isPlaying());
  EXPECT_EQ(ended, 1);
  // TimeLen counts the markup too: 8 characters of tag and 2 letters make 10, although the text
  // was finished after two letter steps.
  EXPECT_FLOAT_EQ(writer->TimeLen(), 10 * 0.1f);

  writer->Play("x[-]", 0);
  Frames(1);
  EXPECT_EQ(label->text(), "x[-]") << "a trailing symbol ends the text";
  writer->Play("long text", 5);
  Frames(1);
  // Stop fills in the whole text and counts as an end. The action added once serves all three
  // runs, so ended goes from 1 to 2 with the zero-time text and to 3 here.
  writer->Stop();
  EXPECT_EQ(label->text(), "long text");
  EXPECT_EQ(ended, 3);
}

TEST_F(SmallWidgetsTest, HoldingRepeatsSoonerAndLeavingEndsThePress) {
  auto* o = wf::SceneObject::Create("plus");
  auto* sprite = o->AddComponent<wf::UISprite>();
  auto* button = o->AddComponent<ButtonClickState>();
  button->strNormal = "up";
  button->strPress = "down";
  std::vector<bool> calls;
  struct Sink {
    std::vector<bool>* out;
    void On(wf::SceneObject*, bool press) { out->push_back(press); }
  } sink{&calls};
  button->onClick = ButtonClickState::VoidDelegate::Bind<&Sink::On>(&sink);
  Frames(1);
  button->OnPress(true);
  EXPECT_EQ(sprite->spriteName(), "down");
  // 14 frames are 0.47 s, just short of the half-second interval; two more make 0.53 s and bring
  // the first repeat.
  Frames(14);
  EXPECT_TRUE(calls.empty()) << "no repeat within half a second";
  Frames(2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_LT(button->currentInterval(), 0.5f);
  Frames(60);
  EXPECT_GE(calls.size(), 5u);
  // The interval shrinks with the repeats; the margin of 0.05 lets the last step land slightly
  // under the minimum.
  EXPECT_GE(button->currentInterval(), button->interval_min_time - 0.05f);
  // The pointer leaving counts as a release: the delegate gets one more call, with false, and the
  // normal sprite comes back.
  button->OnHover(false);
  EXPECT_FALSE(button->value());
  EXPECT_FALSE(calls.back());
  EXPECT_EQ(sprite->spriteName(), "up");
  button->OnPress(true);
  EXPECT_FLOAT_EQ(button->currentInterval(), 0.5f) << "each press starts at the configured interval";
  button->SetFunctionState(false);
  // Taken after the switch-off, so the comparison covers OnClick alone. The button is still
  // pressed from the call above.
  const std::size_t before = calls.size();
  button->OnClick();
  EXPECT_EQ(calls.size(), before);
}

TEST_F(SmallWidgetsTest, APressSetByScriptWaitsTheConfiguredIntervalFirst) {
  auto* button = wf::SceneObject::Create("plus")->AddComponent<ButtonClickState>();
  int calls = 0;
  struct Sink {
    int* n;
    void On(wf::SceneObject*, bool) { ++*n; }
  } sink{&calls};
  button->onClick = ButtonClickState::VoidDelegate::Bind<&Sink::On>(&sink);
  button->interval_max_time = 1;
  // Set before the first frame has run. 20 frames (0.67 s) pass the default half second without a
  // call, and 32 frames (1.07 s) pass the configured one second once.
  button->set_value(true);
  Frames(20);
  EXPECT_EQ(calls, 0) << "not at the default half second";
  Frames(12);
  EXPECT_EQ(calls, 1);
}

TEST_F(SmallWidgetsTest, CountingLabelsRunToTheirTargetAfterTheDelay) {
  wf::UILabel* label = nullptr;
  auto* roll = On<RollNumber>("n", &label);
  label->set_text("untouched");
  int done = 0;
  struct Count {
    int* n;
    void Hit() { ++*n; }
  } counter{&done};
  // One second of counting after a delay of two, from 100 down to 0. 59 frames (1.97 s) are still
  // in the delay, 75 (2.5 s) are halfway, and 105 (3.5 s) are past the end.
  roll->MoveTo(1.0f, 2.0f, 100, 0, wf::Action::Bind<&Count::Hit>(&counter));
  Frames(59);
  EXPECT_EQ(label->text(), "untouched");
  Frames(16);
  const int mid = std::stoi(label->text());
  EXPECT_LT(mid, 100);
  EXPECT_GT(mid, 0);
  Frames(30);
  EXPECT_EQ(label->text(), "0");
  EXPECT_EQ(done, 1);
  Frames(5);
  EXPECT_EQ(done, 1) << "called once";
  // Start and target are equal, so there is nothing to count: the number and the action both come
  // within one frame instead of after the full second.
  roll->MoveTo(1.0f, 0.0f, 7, 7, wf::Action::Bind<&Count::Hit>(&counter));
  Frames(1);
  EXPECT_EQ(label->text(), "7");
  EXPECT_EQ(done, 2);
  // An empty action has to be accepted as well.
  roll->MoveTo(0.0f, 0.0f, 3, 50, {});
  Frames(1);
  EXPECT_EQ(label->text(), "50") << "no time: the target at once";
}

TEST_F(SmallWidgetsTest, TheUiRootFitsWideAndNarrowScreens) {
  // A narrower screen gets a taller root so that the full design width fits: 1920 * 768 / 1024 =
  // 1440. On the wider 2340 x 1080 the same sum gives about 886, and the design height of 1080 is
  // kept instead. A screen of zero size also falls back to 1080, as the division has no answer
  // there.
  EXPECT_EQ(UIRootScale::ManualHeight(1920, 1080, 1024, 768), 1440);
  EXPECT_EQ(UIRootScale::ManualHeight(1920, 1080, 1920, 1080), 1080);
  EXPECT_EQ(UIRootScale::ManualHeight(1920, 1080, 2340, 1080), 1080);
  EXPECT_EQ(UIRootScale::ManualHeight(1920, 1080, 0, 0), 1080);
  wf::Screen::SetSize(1024, 768);
  auto* root = wf::SceneObject::Create("UI Root");
  auto* uiRoot = root->AddComponent<wf::UIRoot>();
  auto* scale = root->AddComponent<UIRootScale>();
  // The component switches itself off after its first fit, yet a later resize must still reach it,
  // as the second half of the test checks.
  scale->runOnlyOnce = true;
  int heard = 0;
  struct Count {
    int* n;
    void On(ZEvent&) { ++*n; }
  } counter{&heard};
  ZEventCenter::AddEventListener("Screen_Size_Changed", EventFunc<ZEvent>::Bind<&Count::On>(&counter));
  Frames(2);
  EXPECT_EQ(uiRoot->manualHeight, 1440);
  EXPECT_FALSE(scale->enabled());
  EXPECT_EQ(heard, 1);
  wf::Screen::SetSize(1920, 1080);
  Frames(2);
  EXPECT_EQ(uiRoot->manualHeight, 1080) << "a resize adapts again";
  EXPECT_EQ(heard, 2);
}

TEST_F(SmallWidgetsTest, SceneCameraComesCloserOnScreensWiderThanSixteenByNine) {
  EXPECT_NEAR(UISceneCamera::DistanceFor(2.0f, 100), 89.41f, 0.01f);
  EXPECT_FLOAT_EQ(UISceneCamera::DistanceFor(16.0f / 9, 100), 100);
  EXPECT_FLOAT_EQ(UISceneCamera::DistanceFor(4.0f / 3, 100), 100);
  wf::Screen::SetSize(2000, 1000);
  auto* cam = wf::SceneObject::Create("SceneCamera");
  // The start value of 120 is remembered in defaultZ but does not enter the result: the camera
  // lands on the same 89.41 as DistanceFor(2, 100), where scaling 120 alike would give about
  // 107.3. No frame runs in between, so adding the component is enough.
  cam->transform().set_localPosition({0, 0, 120});
  auto* adapt = cam->AddComponent<UISceneCamera>();
  EXPECT_NEAR(cam->transform().localPosition().z, 89.41f, 0.01f);
  EXPECT_FLOAT_EQ(adapt->defaultZ, 120);
}

TEST_F(SmallWidgetsTest, SpriteSheetsStepThroughTheirTiles) {
  auto r = UvTexAnimator::FrameRect(0.0f, 4, 6, 10).value();
  EXPECT_FLOAT_EQ(r[0], 0);
  r = UvTexAnimator::FrameRect(0.55f, 4, 6, 10).value();  // frame 5: column 1, row 1
  EXPECT_FLOAT_EQ(r[0], 0.25f);
  EXPECT_FLOAT_EQ(r[1], 1.0f / 6);
  EXPECT_FLOAT_EQ(r[2], 0.25f);
  // 2.45 s at 10 frames a second is frame 24, and a 4 x 6 sheet holds frames 0 to 23. The times
  // lie between two frames, so rounding cannot tip them into a neighbour.
  r = UvTexAnimator::FrameRect(2.45f, 4, 6, 10).value();  // frame 24 wraps to 0
  EXPECT_FLOAT_EQ(r[0], 0);
  EXPECT_FLOAT_EQ(r[1], 0);
  for (auto [x, y] : {std::pair{0.0f, 6.0f}, {4.0f, 0.0f}, {0.5f, 1.0f}})
    EXPECT_FALSE(UvTexAnimator::FrameRect(1, x, y, 10)) << x << " x " << y << ": no whole tile";
  auto* o = wf::SceneObject::Create("sheet");
  auto* tex = o->AddComponent<wf::UITexture>();
  tex->set_uvRect({0.5f, 0.5f, 0.5f, 0.5f});
  // Zero columns give no rectangle, so the update has nothing to write and the rectangle set above
  // must survive.
  o->AddComponent<UvTexAnimator>()->tileX = 0;
  Frames(2);
  EXPECT_FLOAT_EQ(tex->uvRect().width, 0.5f) << "a sheet without tiles leaves the picture alone";
}

TEST_F(SmallWidgetsTest, UvScrollSweepsThenPauses) {
  auto* o = wf::SceneObject::Create("shine");
  auto* tex = o->AddComponent<wf::UITexture>();
  auto* ani = o->AddComponent<UIUVAni>();
  Frames(1);
  Frames(7);  // about half of the 0.5 s sweep
  EXPECT_GT(tex->uvRect().y, -1);
  EXPECT_LT(tex->uvRect().y, 1);
  EXPECT_FLOAT_EQ(tex->uvRect().x, 0);
  // 17 frames after the start are 0.57 s, past the 0.5 s sweep, so the pause has begun and the
  // picture stands still.
  Frames(10);
  EXPECT_TRUE(ani->isGap);
  const float held = tex->uvRect().y;
  Frames(10);
  EXPECT_FLOAT_EQ(tex->uvRect().y, held) << "still in the gap";
  // With both times at zero the offset must still come out as the end of the sweep, which is 1.
  ani->time = 0;
  ani->gapTime = 0;
  ani->isGap = false;
  Frames(3);  // a sweep of no time is no division by zero
  EXPECT_FLOAT_EQ(tex->uvRect().y, 1);
}

TEST_F(SmallWidgetsTest, PanelDepthIsTheFirstValuePlusOne) {
  auto* o = wf::SceneObject::Create("p");
  auto* panel = o->AddComponent<wf::UIPanel>();
  auto* setter = o->AddComponent<UIPnl>();
  setter->SetData({wf::Value(41)});
  EXPECT_EQ(panel->depth(), 42);
  // Without a value there is nothing to add one to, so the depth stays as it was.
  setter->SetData({});
  EXPECT_EQ(panel->depth(), 42);
}

TEST_F(SmallWidgetsTest, LoadingPicturesLeaveOutListedNames) {
  EXPECT_TRUE(TexturesStaticLoad::LeftOut("a||b", "a"));
  EXPECT_TRUE(TexturesStaticLoad::LeftOut("a||b", "b"));
  // Names are compared whole between the separators; "ab" would match if the pieces were run
  // together.
  EXPECT_FALSE(TexturesStaticLoad::LeftOut("a||b", "ab"));
  EXPECT_TRUE(TexturesStaticLoad::LeftOut("a", "a"));
  EXPECT_FALSE(TexturesStaticLoad::LeftOut("a", "b"));
  EXPECT_FALSE(TexturesStaticLoad::LeftOut("", "a"));
  std::vector<std::unique_ptr<wf::Texture2D>> owned;
  auto* o = wf::SceneObject::Create("pictures");
  auto* list = o->AddComponent<TexturesStaticLoad>();
  // A new list starts with one empty slot, which would push the three pictures to indexes 1 to 3
  // and break the lookups by number.
  list->textureArr.clear();
  for (const char* name : {"a", "b", "c"}) {
    // The test owns the textures; the list is handed plain pointers, so owned has to live as long
    // as the list is used.
    owned.push_back(std::make_unique<wf::Texture2D>(2, 2));
    owned.back()->name = name;
    list->textureArr.emplace_back(owned.back().get());
  }
  EXPECT_EQ(list->GetTexture("b"), owned[1].get());
  EXPECT_EQ(list->GetTexture(2), owned[2].get());
  EXPECT_EQ(list->GetTexture(3), nullptr);
  EXPECT_EQ(list->GetTexture("zz"), nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(list->GetRandomTexture());
  auto* other = wf::SceneObject::Create("more")->AddComponent<TexturesStaticLoad>();
  list->AddTextures(other);
  EXPECT_EQ(list->Length(), 4) << "a new list holds one empty slot";
  // Appending a list to itself reads the array while it grows. The four entries must be doubled
  // exactly once, so index 5 is 4 + 1, the second picture again.
  list->AddTextures(list);
  ASSERT_EQ(list->Length(), 8);
  EXPECT_EQ(list->GetTexture(5), owned[1].get());
}

}  // namespace
}  // namespace game
