// The reference channel through a real Java VM: the wrapper's calls reach a small Java activity by name with their
// argument texts, and the activity's answers come back as host messages to "sdks".
#include <gtest/gtest.h>

#include "channel_fixture.h"
#include "jni_activity.h"
#include "sdk/channels/direct/plugin_vizi.h"

namespace game::testing {
namespace {

#ifdef WF_JAVA_TEST_CLASSES

constexpr const char* kActivity = "wavefall.test.ViziActivity";

class ViziJni : public ChannelTest {
 protected:
  void SetUp() override {
    ChannelTest::SetUp();
    PathUtil::slots().LOGIN_URL = Url("/login?");
    activity = std::make_unique<JniActivity>(kActivity);
  }
  std::string TakeCalls() { return activity->TakeCalls(); }
  std::unique_ptr<JniActivity> activity;
};

TEST_F(ViziJni, LogsInReportsTheRolePaysAndLogsOut) {
  auto* vizi = Channel<PluginVizi>("vizi");
  std::size_t logins = Requests("/login").size();
  EXPECT_FALSE(vizi->IsLoginSuccess(true));
  EXPECT_EQ(TakeCalls(), "openUserLogin()\n");
  ASSERT_TRUE(RunUntil([&] { return Requests("/login").size() > logins; }));
  EXPECT_EQ(Requests("/login").back()["query"], "cmdID=6007&token=jniTok&checkID=dev-42&userType=3");
  EXPECT_TRUE(vizi->IsLoginSuccess(true));

  auto role = RoleSlots();
  role[1] = "安娜🙂";  // crosses as UTF-16
  Role(PluginsSdkMgr::ROLEENTERGAME, role);
  EXPECT_EQ(TakeCalls(), "RoleEnterGame(r1|安娜🙂|10|s1|S1|1700000000|1700000100|99|2|Guild|hi)\n");
  Pay();
  EXPECT_EQ(TakeCalls(), "UserPay(6|ord-1|Gems|3|r1|Ann|10|s1|S1)\n");
  Frames(1);
  EXPECT_EQ(paySuccesses, 1);

  activity->Do("logout");
  Frames(1);
  EXPECT_TRUE(vizi->tokenId.empty());
  EXPECT_EQ(TakeCalls(), "openUserSwitch()\n");
}

#endif

}  // namespace
}  // namespace game::testing
