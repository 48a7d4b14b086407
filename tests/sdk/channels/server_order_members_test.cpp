// What the members of the order-server family do of their own: opening delays, the one-order guard, login replies,
// pre-login, account switch, amounts in fen and the callbacks that clear or keep the login.
#include <gtest/gtest.h>

#include "data/checkpoint_cfg.h"
#include "fight/scene_mgr.h"
#include "order_fixture.h"

namespace game::testing {
namespace {

using Texts = std::vector<std::string>;

// Each test builds one channel by its key, feeds it host callbacks or purchases, and compares the
// calls recorded on the host with the order forms that were posted.
class OrderMembers : public OrderTest {
 protected:
  // The call record is cleared once the channel is built, so host calls made during its start-up
  // do not count in the tests.
  OrderServerWrapper* On(const char* key, const std::string& sdkinfo = "7|app|cv|android") {
    auto* w = Channel<OrderServerWrapper>(key, sdkinfo);
    host->ClearCalls();
    return w;
  }
  // Frames of 1/30 s until the method was called; how many it took, or -1.
  int FramesUntilCalled(const std::string& method, int most = 60) {
    // Looks before it steps, so 0 means the call was made without waiting for a frame, while a 0.3
    // s delay shows up as about 9.
    for (int i = 0; i <= most; ++i) {
      if (!host->CallsOf(method).empty()) return i;
      Frames(1);
    }
    return -1;
  }
  void InGame() {
    checkpoint->id = 5;
    KRN::SceneMgr()->checkPoint = checkpoint.get();
  }
  std::unique_ptr<checkpointCfg> checkpoint = std::make_unique<checkpointCfg>();
};

// The first opening and the one right after a logout wait as each channel says: plain, reversed or fixed.
TEST_F(OrderMembers, OpeningDelaysBeforeAndAfterALogout) {
  struct Case {
    const char* key;
    const char* logout;
    const char* method;
    // At 30 frames a second 9 is 0.3 s, 18 is 0.6 s, 24 is 0.8 s and 30 a full second. A row with
    // 0 then 9 waits after a logout, 9 or 18 then 0 at the first opening, and two equal numbers
    // mean one fixed wait.
    int firstFrames, afterLogoutFrames;  // 1/30 s each
  } cases[] = {
      {"wh350", "OnLogout", "Login350", 0, 9},
      {"anfeng", "OnLogout", "LoginAnFeng", 9, 0},
      {"juhe", "OnLogout", "LoginJuhe", 0, 9},
      {"rodozovud", "OnLogout", "LoginKuaiwanvelthorin", 18, 0},
      {"xinkuai", "OnLogout", "LoginXinkuai", 18, 0},
      {"sanxiang", "OnLogout", "LoginSanxiang", 0, 9},
      {"yueplay", "OnLogoutSuccess", "LoginYueplay", 0, 9},
      {"yuewan", "OnLogoutSuccess", "UserLoginYuewan", 0, 9},
      {"fastplay", "OnLogout", "LoginFastplay", 0, 9},
      {"fastplayextra", "OnLogout", "LoginFastplay", 9, 0},
      {"kuaiwan", "OnLogout", "LoginKuaiwan", 0, 9},
      {"yiyou", "OnLogout", "LoginYiyou", 0, 9},
      {"kuaishou", "OnLogout", "LoginKuaishou", 30, 30},
      {"xiaoniu", "OnLogout", "LoginXiaoniu", 0, 9},
      {"youma", "OnLogoutSuccess", "LoginYouMaMgr", 24, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto* w = On(c.key);
    w->OpenUserLogin();
    int first = FramesUntilCalled(c.method);
    EXPECT_NEAR(first, c.firstFrames, 1);
    Callback(c.logout);
    // The first opening's call must leave the record, or FramesUntilCalled would find it at once
    // and return 0 for the second opening.
    host->ClearCalls();
    w->OpenUserLogin();
    EXPECT_NEAR(FramesUntilCalled(c.method), c.afterLogoutFrames, 1);
    EXPECT_FALSE(w->isOut);
    PluginsSdkMgr::Instance().OnDestory();
    Frames(1);
  }
}

TEST_F(OrderMembers, TwoOpeningsOpenTwoLogins) {
  auto* w = On("kuaishou");
  w->OpenUserLogin();
  w->OpenUserLogin();
  // Kuaishou waits 30 frames, so 35 cover both openings; the second neither replaces nor cancels
  // the first.
  Frames(35);
  EXPECT_EQ(host->CallsOf("LoginKuaishou").size(), 2u);
}

TEST_F(OrderMembers, TheGuardRefusesASecondPurchaseUntilTheFirstEnds) {
  for (const char* key : {"funcheer", "zxhy", "yueplay", "kuaishou", "samsung", "youma"}) {
    SCOPED_TRACE(key);
    auto* w = On(key);
    ordersBefore = Requests(kOrderPath).size();
    int refusals = log->Count("正在充值，请耐心等待");
    // The 0.3 s stall keeps the first order unanswered while the second Pay arrives. That one is
    // refused with a single log line and posts nothing; the third, sent after Settle, goes
    // through, which makes two forms from three tries.
    ReplyWith(R"([{"stall": 0.3, "body": "{\"code\": 5}"}])");
    Pay();
    Pay();
    EXPECT_EQ(log->Count("正在充值，请耐心等待") - refusals, 1);
    ASSERT_TRUE(Settle(w));
    Pay();
    ASSERT_TRUE(Settle(w));
    EXPECT_EQ(OrderForms().size(), 2u);
    PluginsSdkMgr::Instance().OnDestory();
    Frames(1);
  }
}

TEST_F(OrderMembers, ARequestStoppedByALogoutOrTimedOutReleasesTheGuard) {
  auto* w = On("funcheer");
  ReplyWith(R"([{"stall": 0.5}])");
  Pay();
  ASSERT_TRUE(w->payInfo.has_value());
  ASSERT_TRUE(RunUntil([&] { return OrderForms().size() == 1; }));  // the stalled answer is taken
  BehaviourUtil::StopAllRoutines();                                 // what a logout from inside the game does first
  // No frame is run between the stop and this check, so stopping the routine must itself release
  // the guard; a later step of the stopped request would not be reached.
  EXPECT_FALSE(w->payInfo.has_value());

  // The 0.2 s limit runs out well before the 1.5 s answer, so the wrapper gives up by itself, with
  // one failure text and no pay call to the host.
  w->orderTimeout = 0.2f;
  int floats = log->Count("充值失败，请稍后再试");
  ReplyWith(R"([{"stall": 1.5}])");
  Pay();
  ASSERT_TRUE(Settle(w));
  EXPECT_EQ(log->Count("充值失败，请稍后再试") - floats, 1);
  Frames(1);
  EXPECT_TRUE(host->CallsOf("PayFengqi").empty());
}

TEST_F(OrderMembers, AmountsInFenThatDoNotConvertPostNothingAndKeepNothingHeld) {
  for (const char* key : {"youma", "kuaishou", "yueplay"}) {
    SCOPED_TRACE(key);
    auto* w = On(key);
    ordersBefore = Requests(kOrderPath).size();
    auto slots = PaySlots();
    // 6.5 is not a whole number, x is no number at all, and 21474837 times 100 is 2147483700,
    // which is 53 more than a 32-bit int holds; 21474836 would still fit.
    for (const char* amount : {"6.5", "x", "21474837"}) {
      slots[0] = amount;
      Pay(slots);
      EXPECT_FALSE(w->payInfo.has_value());
    }
    // A plain purchase must still get through after the three refusals, and a total of one form
    // shows that none of them posted anything.
    Pay();
    ASSERT_TRUE(Settle(w));
    EXPECT_EQ(OrderForms().size(), 1u);
    PluginsSdkMgr::Instance().OnDestory();
    Frames(1);
  }
}

TEST_F(OrderMembers, YueplayWaitsForTheLoginReplyAndLogsAFailedOneWithoutItsBody) {
  auto* w = On("yueplay");
  // Code 1 marks the login as failed although the body carries a token; the host still gets its
  // user info call, with three empty texts.
  Answers(R"({"/login": [{"body": "{\"code\": 1, \"data\": {\"access_token\": \"secret-at\"}}"}]})");
  ASSERT_TRUE(LogIn("abc*42"));
  Frames(1);
  EXPECT_FALSE(w->IsLoginSuccess(false));
  EXPECT_EQ(CallArgs("UserInfoYueplay"), (std::vector<Texts>{{"", "", ""}}));
  EXPECT_EQ(log->Count("登录回调失败"), 1);
  EXPECT_EQ(log->Count("secret-at"), 0);

  Answers(R"({"/login": [{"body": "not json secret-at"}]})");
  ASSERT_TRUE(LogIn("abc*42"));
  Frames(1);
  EXPECT_EQ(log->Count("secret-at"), 0);
  EXPECT_EQ(CallArgs("UserInfoYueplay").size(), 2u);

  ASSERT_TRUE(LogIn("abc*42"));  // the dev server's answer fills the user
  Frames(1);
  EXPECT_TRUE(w->IsLoginSuccess(false));
  Callback("OnUserSwitchSuccess");  // keeps the user, only leads back to the login scene
  EXPECT_TRUE(w->IsLoginSuccess(false));
  Callback("OnLoginFail");
  EXPECT_FALSE(w->IsLoginSuccess(false));
  EXPECT_EQ(log->Count("at-u-42"), 0);
}

TEST_F(OrderMembers, SanXiangSendsAnEmptyOpenuidBeforeAnyLoginReply) {
  On("sanxiang");
  Role(PluginsSdkMgr::ROLEENTERGAME);
  EXPECT_EQ(CallArgs("EnterGameSanxiang")[0][0], "");
  Pay();
  ASSERT_TRUE(RunUntil([&] { return !OrderForms().empty(); }));
  // The field stays in the form with an empty value instead of being left out, so the fields after
  // it keep their positions.
  EXPECT_EQ(OrderForms()[0][3], (std::pair<std::string, std::string>{"openuid", ""}));
}

TEST_F(OrderMembers, SamsungOpensItsLoginOnlyWithThePreLoginParameters) {
  auto* w = On("samsung");
  // OpenUserLogin is repeated because a call made before the pre-login reply does not reach the
  // host; the first one that finds the parameters ends the loop.
  ASSERT_TRUE(RunUntil([&] {
    w->OpenUserLogin();
    return !host->CallsOf("LoginSamsung").empty();
  }));
  EXPECT_EQ(CallArgs("LoginSamsung")[0], Texts({"lp-dev-42"}));
  auto pre = Requests("/login").back();
  EXPECT_NE(pre["query"].get<std::string>().find("cmdID=6013&packageName=com.pelko.fsan.samsung&checkID=dev-42"),
            std::string::npos);

  // A code-0 order reply without its own transaction id pays nothing.
  ReplyWith(R"([{"body": "{\"code\": 0}"}, {"body": "{\"code\": 0, \"data\": {\"transid\": 77}}"}])");
  Pay();
  ASSERT_TRUE(Settle(w));
  // This purchase can only go out if the unpaid first one released the guard. Its transid is the
  // number 77 in the JSON and reaches the host as text.
  Pay();
  ASSERT_TRUE(Settle(w));
  Frames(1);
  EXPECT_EQ(CallArgs("PaySamsung"), (std::vector<Texts>{{"77"}}));
}

TEST_F(OrderMembers, SamsungWithoutSdkLoginSendsNoPreLogin) {
  // Counted before the channel is built, so a pre-login sent during its start-up would show in the
  // difference.
  std::size_t before = Requests("/login").size();
  auto* w = Channel<OrderServerWrapper>("samsung", "", false);
  Frames(5);
  EXPECT_EQ(Requests("/login").size(), before);
  EXPECT_TRUE(w->IsLoginSuccess(true));
  w->OpenUserLogin();
  EXPECT_TRUE(host->CallsOf("LoginSamsung").empty());
}

TEST_F(OrderMembers, XiaoNiuSwitchesAtTheLoginSceneAtOnceAndFromTheGameOnTheNextOpening) {
  auto* w = On("xiaoniu");
  Callback("SwitchAccount", "S");
  EXPECT_EQ(CallArgs("LoginXiaoniu"), (std::vector<Texts>{{"S"}}));
  host->ClearCalls();
  w->OpenUserLogin();  // the switch text was used up
  Frames(12);
  EXPECT_EQ(CallArgs("LoginXiaoniu"), (std::vector<Texts>{{""}}));

  host->ClearCalls();
  InGame();
  Callback("SwitchAccount", "T");
  // Inside the game the switch just keeps its text; T goes out with the next opening, where an
  // ordinary one sends an empty text.
  EXPECT_TRUE(host->CallsOf("LoginXiaoniu").empty());
  w->OpenUserLogin();
  Frames(12);
  EXPECT_EQ(CallArgs("LoginXiaoniu"), (std::vector<Texts>{{"T"}}));
}

TEST_F(OrderMembers, LogoutsThatKeepOrClearWhatTheyShould) {
  // JuHe keeps its config id across a logout, so later logins and extras still carry it.
  auto* w = On("juhe");
  Callback("OnLoginSuccess", "n1*u1*t1");
  Callback("OnLogout");
  Callback("OnLoginSuccess", "n1*u1*t1");
  EXPECT_EQ(w->ReqSDKHttpLogin().back(), (std::pair<std::string, std::string>{"configId", "7"}));

  // Yiyou's and 350's logout callbacks only ask the channel; the login stays until the channel's own logout.
  w = On("yiyou");
  Callback("OnLoginSuccess", "t1*o1");
  Callback("OnLogoutSuccess");
  EXPECT_TRUE(w->IsLoginSuccess(false));
  EXPECT_EQ(host->CallsOf("LogoutYiyou").size(), 1u);
  w = On("wh350");
  Callback("OnLoginSuccess", "t1*u1");
  Callback("OnLogoutSuccess");
  EXPECT_TRUE(w->IsLoginSuccess(false));
  // This callback clears the login and reopens it without the 9-frame wait that OnLogout brings in
  // the delay table.
  Callback("OnSDKLogoutSuccess");
  EXPECT_FALSE(w->IsLoginSuccess(false));
  EXPECT_EQ(host->CallsOf("Login350").size(), 1u);
  EXPECT_FALSE(w->isOut);

  // Funcheer keeps the config id of its login message and reopens its login 0.3 s after a logout.
  w = On("funcheer");
  Callback("OnLoginSuccess", "u1*t1*c9");
  Callback("OnLogoutSuccess");
  EXPECT_NEAR(FramesUntilCalled("LoginFengqi"), 9, 1);
  EXPECT_EQ(w->configId, "c9");

  // YouMa's failed login keeps the login time.
  w = On("youma");
  Callback("OnLoginSuccess", "u1*s1*t0");
  Callback("OnLoginFail");
  EXPECT_FALSE(w->IsLoginSuccess(false));
  // The failed login cleared the login state, yet the form still carries t0, the third part of the
  // login message.
  auto form = w->ReqSDKHttpLogin();
  EXPECT_EQ(form[4], (std::pair<std::string, std::string>{"time", "t0"}));
  Callback("LogoutSuccess");
  EXPECT_EQ(host->CallsOf("LoginYouMaMgr").size(), 1u);
}

TEST_F(OrderMembers, OnlySomeMembersReportPayResults) {
  for (const char* key : {"zxhy", "kuaishou", "youma", "yueplay", "yuewan"}) {
    On(key);
    Callback("OnPaySuccess");
    Callback("OnPayFail");
    PluginsSdkMgr::Instance().OnDestory();
    Frames(1);
  }
  // Five channels with one callback of each kind give 5 and 5; the six channels after them add
  // nothing, so the sum stays at 10.
  EXPECT_EQ(paySuccesses, 5);
  EXPECT_EQ(payFails, 5);
  for (const char* key : {"wh350", "anfeng", "sanxiang", "fastplay", "samsung", "xiaoniu"}) {
    On(key);
    Callback("OnPaySuccess");
    Callback("OnPayFail");
    PluginsSdkMgr::Instance().OnDestory();
    Frames(1);
  }
  EXPECT_EQ(paySuccesses + payFails, 10);
}

TEST_F(OrderMembers, YouMaRoleReportsNeedAPartOfSdkinfo) {
  On("youma", "|9|x");
  Role(PluginsSdkMgr::ROLEUPGRADE);
  // The middle part of sdkinfo arrives as the last argument of the report; with three empty parts
  // no report is sent at all.
  EXPECT_EQ(CallArgs("LevelRoleYouMaMgr")[0].back(), "9");
  PluginsSdkMgr::Instance().OnDestory();
  Frames(1);
  On("youma", "||");
  Role(PluginsSdkMgr::ROLEUPGRADE);
  EXPECT_TRUE(host->CallsOf("LevelRoleYouMaMgr").empty());
}

TEST_F(OrderMembers, AProductMissingFromTheTableSendsAnEmptyProductId) {
  auto* w = On("wh350");
  Pay();
  ASSERT_TRUE(Settle(w));
  EXPECT_EQ(OrderForms()[0][10], (std::pair<std::string, std::string>{"productid", ""}));
}

}  // namespace
}  // namespace game::testing
