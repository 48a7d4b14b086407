// A client-order channel through a real Java VM: the wrapper's login, level hook and client-built pay reach a
// small Java activity by name with their argument texts, the activity's answers come back as host messages to
// "sdks", and after a logout in the channel's user centre the login opens again only after its delay.
#include <gtest/gtest.h>

#include "client_order_fixture.h"
#include "jni_activity.h"
#include "sdk/google_pay_mgr.h"

namespace game::testing {
namespace {

#ifdef WF_JAVA_TEST_CLASSES

constexpr const char* kActivity = "wavefall.test.R2Activity";

class R2Jni : public ClientOrderTest {
 protected:
  void SetUp() override {
    ClientOrderTest::SetUp();
    PathUtil::slots().LOGIN_URL = Url("/login?");
    activity = std::make_unique<JniActivity>(kActivity);
  }
  std::string TakeCalls() { return activity->TakeCalls(); }
  std::unique_ptr<JniActivity> activity;
};

TEST_F(R2Jni, LogsInPaysLogsOutAndOpensTheLoginAgainLater) {
  ChannelWrapper* r2 = Start("r2");
  ASSERT_NE(r2, nullptr);
  KRN::ProductsCfgMgr()->Init(R"([{"name": "Gems", "productid": "com.gems"}])");
  TakeCalls();

  std::size_t sent = Requests("/login").size();
  EXPECT_FALSE(r2->IsLoginSuccess(true));
  EXPECT_EQ(TakeCalls(), "LoginR2()\n");
  ASSERT_TRUE(RunUntil([&] { return Requests("/login").size() > sent; }));
  EXPECT_EQ(Requests("/login").back()["query"],
            "cmdID=6007&token=sig1&time=1700000000&checkID=dev-42&userType=3&userid=u1");
  EXPECT_TRUE(r2->IsLoginSuccess(false));

  // Only the level-up is heard, and only levels 5 and 10 call anything.
  auto role = RoleSlots();
  Role(PluginsSdkMgr::CREATEROLE, role);
  Role(PluginsSdkMgr::ROLEENTERGAME, role);
  Role(PluginsSdkMgr::ROLEUPGRADE, role);
  role[2] = "5";
  Role(PluginsSdkMgr::ROLEUPGRADE, role);
  role[2] = "6";
  Role(PluginsSdkMgr::ROLEUPGRADE, role);
  EXPECT_EQ(TakeCalls(), "UpdateRole()\nGuide()\n");

  auto pay = PaySlots();
  pay[5] = "安娜🙂";  // crosses as UTF-16
  Pay(pay);
  EXPECT_EQ(TakeCalls(), "PayR2(com.gems|u1|r1|安娜🙂|10|s1:r1:3|s1|ord-1)\n");
  Frames(1);
  EXPECT_EQ(paySuccesses, 1);

  activity->Do("logout");
  Frames(1);
  EXPECT_EQ(TakeCalls(), "ShowUserCenterR2()\n");
  EXPECT_FALSE(r2->IsLoginSuccess(false));

  // The first opening after a logout waits 0.3 s.
  sent = Requests("/login").size();
  EXPECT_FALSE(r2->IsLoginSuccess(true));
  EXPECT_EQ(TakeCalls(), "");
  Seconds(0.2f);
  EXPECT_EQ(TakeCalls(), "");
  Seconds(0.2f);
  EXPECT_EQ(TakeCalls(), "LoginR2()\n");
  ASSERT_TRUE(RunUntil([&] { return Requests("/login").size() > sent; }));
  EXPECT_TRUE(r2->IsLoginSuccess(false));
}

#endif

}  // namespace
}  // namespace game::testing
