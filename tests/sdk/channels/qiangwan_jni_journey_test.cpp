// A server-order channel through a real Java VM: the wrapper's role reports, its order-then-pay road and its
// account switch reach a small Java activity by name with their argument texts, and the activity's login, pay and
// logout answers come back as host messages to "sdks".
#include <gtest/gtest.h>

#include "jni_activity.h"
#include "order_fixture.h"

namespace game::testing {
namespace {

#ifdef WF_JAVA_TEST_CLASSES

constexpr const char* kActivity = "wavefall.test.QiangWanActivity";

class QiangWanJni : public OrderTest {
 protected:
  void SetUp() override {
    OrderTest::SetUp();
    activity = std::make_unique<JniActivity>(kActivity);
    activity->Do("reset");
  }
  std::string TakeCalls() { return activity->TakeCalls(); }
  std::unique_ptr<JniActivity> activity;
};

TEST_F(QiangWanJni, LogsInReportsTheRoleOrdersPaysAndSwitchesAccount) {
  auto* w = Channel<OrderServerWrapper>("qiangwan", "7|app|cv|android");
  ASSERT_NE(w, nullptr);
  TakeCalls();

  std::size_t logins = Requests("/login").size();
  EXPECT_FALSE(w->IsLoginSuccess(true));
  EXPECT_EQ(TakeCalls(), "UserLoginQiangWan()\n");
  ASSERT_TRUE(RunUntil([&] { return Requests("/login").size() > logins; }));
  EXPECT_EQ(Requests("/login").back()["query"],
            "cmdID=6007&token=t1&checkID=dev-42&userType=3&userid=u1&sign=&configId=7");
  EXPECT_TRUE(w->IsLoginSuccess(false));

  Role(PluginsSdkMgr::CREATEROLE);
  auto role = RoleSlots();
  role[1] = "安娜🙂";  // crosses as UTF-16
  Role(PluginsSdkMgr::ROLEENTERGAME, role);
  EXPECT_EQ(TakeCalls(),
            "collectDataQiangWan(3|s1|S1|r1|Ann|10|500|2|1700000000)\n"
            "collectDataQiangWan(1|s1|S1|r1|安娜🙂|10|500|2|1700000000)\n");

  // The month card: one of it, under its own name; the order server's id goes to the pay screen.
  auto pay = PaySlots();
  pay[2] = "月卡";
  Pay(pay);
  ASSERT_TRUE(Settle(w));
  ASSERT_EQ(OrderForms().size(), 1u);
  EXPECT_EQ(OrderForms()[0], (Form{{"orderid", "ord-1"},
                                   {"amount", "6"},
                                   {"extra", "s1:r1:3:7:ord-1"},
                                   {"appid", "app"},
                                   {"codeversion", "cv"},
                                   {"os", "android"},
                                   {"roleId", "r1"},
                                   {"token", "t1"},
                                   {"userid", "u1"},
                                   {"serverId", "s1"},
                                   {"openId", "oid"}}));
  EXPECT_EQ(TakeCalls(),
            "collectDataQiangWan(4|s1|S1|r1|Ann|10|5|2|1700000000)\n"
            "PayQiangWan(600|s1|1|月卡|s1:r1:3:7:S-ord-1|r1|Ann|10|S1|S-ord-1|gem_pack|60|2)\n");
  Frames(1);
  EXPECT_EQ(paySuccesses, 1);
  EXPECT_EQ(payFails, 0);

  // The switch reports the last role seen (the purchase's), the channel confirms the logout, and its login opens
  // again at the login scene, where the player comes back as another account.
  logins = Requests("/login").size();
  activity->Do("switchAccount");
  Frames(1);
  EXPECT_EQ(TakeCalls(), "collectDataQiangWan(5|s1|S1|r1|Ann|10|5|2|1700000000)\nSwitchAccQiangWan()\n");
  Frames(1);
  EXPECT_EQ(TakeCalls(), "UserLoginQiangWan()\n");
  ASSERT_TRUE(RunUntil([&] { return Requests("/login").size() > logins; }));
  EXPECT_EQ(Requests("/login").back()["query"],
            "cmdID=6007&token=t2&checkID=dev-42&userType=3&userid=u2&sign=&configId=7");
}

#endif

}  // namespace
}  // namespace game::testing
