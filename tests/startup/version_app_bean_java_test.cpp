// The channel SDK's app ids read through a real Java VM, and what a failing read leaves behind.
#ifdef WF_JAVA_TEST_CLASSES
#include <gtest/gtest.h>

#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "platform/java/jni_bridge.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/version_mgr.h"
#include "support/fresh_game.h"
#include "support/log_file.h"

namespace game {
namespace {

constexpr const char* kHost = "wavefall.test.TestHost";

class AppBeanJava : public wf::testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    log = std::make_unique<testing::GameLog>();
    bridge = wf::StartJniBridge({.classPath = {WF_JAVA_TEST_CLASSES}, .hostClass = kHost});
    wf::InstallJavaBridge(bridge);
    wf::Settings::Instance().LoadText(
        R"({"vs_tag": {"type": 3}, "editions": [{"code": 3}], "sdk": {"vizi": {"mainClass": "wavefall.test.TestHost"}}})",
        "test");
    // The channel's switch alone: its plug-in and the others would reach for a real activity.
    PluginsSdkMgr::Instance().SetOpenRow(*RowOfKey("vizi"), true);
    ASSERT_TRUE(PluginsSdkMgr::Instance().IsOpenVizi());
  }
  void TearDown() override {
    bridge->SetStaticField(kHost, "failingId", wf::Value(""));
    bridge.reset();
    EDebug::Release();
    FreshGame::TearDown();
    log.reset();
  }
  bool HandedOutCollected() { return bridge->CallStatic(kHost, "handedOutCollected", {}, wf::JavaType::Bool).AsBool(); }
  std::unique_ptr<testing::GameLog> log;
  std::shared_ptr<wf::JavaBridge> bridge;
};

TEST_F(AppBeanJava, ReadsTheChannelIdsFromTheSdksConfigAndLetsGoOfIt) {
  auto& vm = VersionMgr::Instance();
  EXPECT_EQ(vm.app_id, "app:config of activity");
  EXPECT_EQ(vm.cch_id, "cch:config of activity");
  EXPECT_EQ(vm.md_id, "md:config of activity");
  EXPECT_TRUE(HandedOutCollected());
}

TEST_F(AppBeanJava, AFailingIdReadPropagatesAndLeavesNoJavaReferenceBehind) {
  bridge->SetStaticField(kHost, "failingId", wf::Value("cch"));
  try {
    VersionMgr::Instance();
    ADD_FAILURE() << "the Java error should reach the caller";
  } catch (const wf::JavaError& e) {
    EXPECT_EQ(e.javaClass(), "java.lang.IllegalStateException");
  }
  EXPECT_TRUE(HandedOutCollected());

  // The check itself sees a reference that native code still holds.
  auto held = wf::JavaBridge::AsJava(bridge->CallStatic(kHost, "getInstance", {}, wf::JavaType::Object));
  ASSERT_TRUE(held);
  EXPECT_FALSE(HandedOutCollected());
  held.reset();
  EXPECT_TRUE(HandedOutCollected());
}

}  // namespace
}  // namespace game
#endif
