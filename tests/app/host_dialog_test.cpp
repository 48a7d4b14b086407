/*
 * Asks for a message box the way Java-side code would, through DesktopHost, then works it with
 * injected clicks and scene ticks and reads the answers back from the HostMessages queue. The
 * application, scene, screen and queue are process-wide, so the fixture puts them in a known state
 * before each test. HostDialog::Install has to come before the request, since its flag decides
 * whether the box answers by itself or waits for a tap.
 */
#include "app/host_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/desktop_host.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/input/touch_input.h"
#include "platform/java/host_messages.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_sprite.h"

namespace app {
namespace {

class HostDialogTest : public testing::Test {
 protected:
  DesktopHost host;
  void SetUp() override {
    wf::Application::Reset();
    wf::Clock::Instance().SetFixedStep(1.0f / 30);
    wf::SceneWorld::Instance().ResetActiveScene("dialog test");
    wf::Screen::SetSize(1280, 720);
    wf::HostMessages::Instance().Clear();
  }
  void TearDown() override { wf::Application::Reset(); }
  void Ask(const std::string& cancelText) {
    const wf::Value args[] = {wf::Value(std::string("提示")), wf::Value(std::string("网络连接失败，请重试。")),
                              wf::Value(1), wf::Value(std::string("确定")), wf::Value(cancelText)};
    host.Call(*host.CurrentActivity(), "MakeDialog", args, wf::JavaType::Void);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) wf::SceneWorld::Instance().Tick(1.0f / 30);
  }
  // Press and release are both queued before the first tick, so the frames that follow see a
  // complete click at one point.
  static void Click(wf::Vector2 at) {
    wf::Input::Instance().InjectMouseButton(true, at);
    wf::Input::Instance().InjectMouseButton(false, at);
    Frames(2);
  }
  // Taking the messages empties the queue, so each call returns just the answers given since the
  // last one. Messages to objects other than sdks are dropped.
  static std::vector<std::string> Answers() {
    std::vector<std::string> out;
    for (auto& m : wf::HostMessages::Instance().Take())
      if (m.object == "sdks") out.push_back(m.method);
    return out;
  }
};

TEST_F(HostDialogTest, AHeadlessRunAnswersOkByItself) {
  HostDialog::Install(host, true);
  Ask("取消");
  EXPECT_EQ(HostDialog::current(), nullptr);
  EXPECT_EQ(Answers(), std::vector<std::string>{"OnDialogOK"});
}

TEST_F(HostDialogTest, TheBoxIsModalAndItsButtonsAnswer) {
  HostDialog::Install(host, false);
  // A game button under the dialog that must not hear the taps.
  auto* game = wf::SceneObject::Create("game ui");
  game->AddComponent<wf::UIRoot>();
  game->AddComponent<wf::UIPanel>();
  auto* under = wf::SceneObject::Create("under");
  under->transform().SetParent(&game->transform(), false);
  under->AddComponent<wf::BoxCollider>();
  under->AddComponent<wf::UISprite>()->SetDimensions(1280, 720);
  int gameClicks = 0;
  wf::UIEventListener::Get(under)->onClick =
      wf::UIEventListener::ObjectHandler::FromCallable({8, 8}, [&](wf::SceneObject*) { ++gameClicks; });

  wf::RenderDevice::Instance().Open({1280, 720, false, "dialog"});
  Ask("取消");
  Frames(2);
  ASSERT_NE(HostDialog::current(), nullptr);
  if (const char* dir = std::getenv("WF_UI_SHOT_DIR"))
    wf::RenderDevice::Instance().SaveScreenPng(std::string(dir) + "/ui_host_dialog.png");
  // The screen is 1280 by 720, so its centre is (640, 360) and this tap lands at (760, 265). The
  // cancel button mirrors it at x 520.
  Click({640 + 120, 360 - 95});  // OK, right of centre
  EXPECT_EQ(Answers(), std::vector<std::string>{"OnDialogOK"});
  Frames(1);
  EXPECT_EQ(HostDialog::current(), nullptr);

  Ask("取消");
  Frames(1);
  Click({640, 360 + 100});  // the box itself: nothing
  EXPECT_TRUE(Answers().empty());
  Click({640 - 120, 360 - 95});
  EXPECT_EQ(Answers(), std::vector<std::string>{"OnDialogCancel"});

  Ask("");  // one button, centred; a tap beside the box cancels
  Frames(1);
  Click({100, 100});
  EXPECT_EQ(Answers(), std::vector<std::string>{"OnDialogCancel"});
  EXPECT_EQ(gameClicks, 0) << "the game under a dialog hears nothing";
  // Once the box has gone, the same point reaches the game button. This shows that the count
  // stayed at 0 because of the dialog, not because the listener was never hit.
  Frames(1);
  Click({100, 100});
  EXPECT_EQ(gameClicks, 1);
  wf::RenderDevice::Instance().Close();
}

}  // namespace
}  // namespace app
