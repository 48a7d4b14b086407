/*
 * Drives OrderServerWrapper through the "qiangwan" channel, from the login message to the Java pay
 * call. A pay event is checked and posted as an order form to the dev server, and the orderId in
 * the answer goes into PayQiangWan, so tests have to run frames between the purchase and its
 * result. The wrapper's payInfo is set while an order request is held, which is what Settle waits
 * on. Role events fill a cache that later reports reuse, and the recording host shows every Java
 * call in order.
 */
#include <gtest/gtest.h>

#include <set>

#include "order_fixture.h"

namespace game::testing {
namespace {

using Texts = std::vector<std::string>;

class OrderFrame : public OrderTest {
 protected:
  // The sdkinfo parts are configId, appid, codeversion and os, in that order. Calls made while the
  // wrapper is created are cleared, so a test sees only what it caused itself.
  OrderServerWrapper* QiangWan(const std::string& sdkinfo = "7|app|cv|android") {
    auto* w = Channel<OrderServerWrapper>("qiangwan", sdkinfo);
    host->ClearCalls();
    return w;
  }
  // The product name in slot 2 decides how the goods are sent: "月卡" goes out as one piece of that
  // name, while a name such as "60元宝" is split into a count and a unit.
  static Texts MonthCard(const std::string& amount = "6", const std::string& order = "ord-1") {
    auto slots = PaySlots();
    slots[0] = amount;
    slots[1] = order;
    slots[2] = "月卡";
    return slots;
  }
};

TEST_F(OrderFrame, ChannelParametersComeFromSdkinfo) {
  auto* w = QiangWan("7|app|cv|android|ignored");
  EXPECT_EQ(Texts({w->configId, w->appid, w->codeversion, w->os}), Texts({"7", "app", "cv", "android"}));
  w = QiangWan("7|app");  // too short: the rest is empty and Init goes on
  EXPECT_EQ(Texts({w->configId, w->appid, w->codeversion, w->os}), Texts({"7", "app", "", ""}));
}

TEST_F(OrderFrame, LoginFormHoldsTheChannelUserAndAnEmptySign) {
  auto* w = QiangWan();
  // Only the first two parts, user and token, are used; the third is ignored.
  Callback("OnLoginSuccess", "u1*t1*extra");
  EXPECT_EQ(w->ReqSDKHttpLogin(), (SdkForm{{"cmdID", "6007"},
                                           {"token", "t1"},
                                           {"checkID", "dev-42"},
                                           {"userType", "3"},
                                           {"userid", "u1"},
                                           {"sign", ""},
                                           {"configId", "7"}}));
  EXPECT_TRUE(w->IsLoginSuccess(false));
  ASSERT_TRUE(RunUntil([&] { return !Requests("/login").empty(); }));
  // Without a first part there is no "configId" key.
  w = QiangWan("|app|cv|android");
  Callback("OnLoginSuccess", "u1*t1");
  // configId is the last key when present, so finding "sign" at the end proves the key is left out
  // and not sent empty.
  EXPECT_EQ(w->ReqSDKHttpLogin().back(), (std::pair<std::string, std::string>{"sign", ""}));
}

// Neither text has the two parts a login needs, so no token is stored and the login test still
// fails. The refused text must not reach the log.
TEST_F(OrderFrame, ShortLoginMessagesChangeNothing) {
  auto* w = QiangWan();
  for (const char* message : {"", "only-one"}) Callback("OnLoginSuccess", message);
  EXPECT_FALSE(w->IsLoginSuccess(false));
  EXPECT_EQ(log->Count("only-one"), 0);
}

// There is no guard on opening the login: the test with true opens it once and the direct call
// opens it again in the same frame, which makes two.
TEST_F(OrderFrame, LoginTestOpensTheChannelLoginEveryTimeAtOnce) {
  auto* w = QiangWan();
  EXPECT_FALSE(w->IsLoginSuccess(true));
  w->OpenUserLogin();
  EXPECT_EQ(host->CallsOf("UserLoginQiangWan").size(), 2u);
  VersionMgr::Instance().isSdkLogin = false;
  EXPECT_TRUE(w->IsLoginSuccess(true));
  EXPECT_TRUE(w->ReqSDKHttpLogin().empty());
}

TEST_F(OrderFrame, ACodeZeroReplyReportsThePurchaseThenPays) {
  auto* w = QiangWan();
  Callback("OnLoginSuccess", "u1*t1");
  Role(PluginsSdkMgr::CREATEROLE);
  // Removes the report made for the new role, so the list below starts with the purchase.
  host->ClearCalls();
  Pay(MonthCard());
  ASSERT_TRUE(w->payInfo.has_value());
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
  // The report of type 4 goes out before the pay call. The amount 6 is paid as 600, and the
  // server's "S-ord-1" replaces "ord-1" both as the order argument and at the end of the extra
  // text.
  EXPECT_EQ(Calls(), (std::vector<Texts>{
                         {"collectDataQiangWan", "4", "s1", "S1", "r1", "Ann", "10", "5", "2", "1700000000"},
                         {"PayQiangWan", "600", "s1", "1", "月卡", "s1:r1:3:7:S-ord-1", "r1", "Ann", "10", "S1",
                          "S-ord-1", "gem_pack", "60", "2"},
                     }));
  EXPECT_FALSE(w->payInfo.has_value());
  // An answered order is not a paid one. The game's pay events come from the channel's callbacks,
  // and none has arrived here.
  EXPECT_EQ(paySuccesses + payFails, 0);
}

TEST_F(OrderFrame, APlainProductPaysInCoins) {
  auto* w = QiangWan("|app|cv|android");
  auto slots = MonthCard();
  slots[2] = "60元宝";
  // No role was reported before, so "s1" and "r1" come from the pay event itself. The empty
  // configId keeps its place in the extra text, hence the two colons after 3.
  Pay(slots);
  ASSERT_TRUE(RunUntil([&] { return !host->CallsOf("PayQiangWan").empty(); }));
  auto pay = CallArgs("PayQiangWan")[0];
  EXPECT_EQ(Texts(pay.begin() + 2, pay.begin() + 5), Texts({"60", "元宝", "s1:r1:3::S-ord-1"}));
  EXPECT_EQ(OrderForms()[0][2].second, "s1:r1:3::ord-1");
  EXPECT_FALSE(w->payInfo.has_value());
}

// Each order request pays the purchase it was made for, even when a second purchase came before its answer.
TEST_F(OrderFrame, EachAnswerPaysItsOwnPurchase) {
  auto* w = QiangWan();
  ReplyWith(R"([{"stall": 0.2, "body": "{\"code\": 0, \"orderId\": \"A\"}"}])");
  Pay(MonthCard("6", "ord-1"));
  Pay(MonthCard("12", "ord-2"));
  // Waits for both calls and not for Settle, since payInfo can hold just one request and does not
  // show whether both answers have come.
  ASSERT_TRUE(RunUntil([&] { return host->CallsOf("PayQiangWan").size() == 2; }));
  std::multiset<std::pair<std::string, std::string>> paid;
  // Argument 0 is the price and argument 9 the order id. Paired up they reveal a mix-up, such as
  // 600 paid under "S-ord-2".
  for (const auto& args : CallArgs("PayQiangWan")) paid.emplace(args[0], args[9]);
  // The two requests may reach the server in either order: the first to arrive gets the held answer "A", the
  // other the server's own answer naming that purchase's order.
  using Paid = std::multiset<std::pair<std::string, std::string>>;
  EXPECT_TRUE(paid == (Paid{{"600", "A"}, {"1200", "S-ord-2"}}) || paid == (Paid{{"1200", "A"}, {"600", "S-ord-1"}}))
      << ::testing::PrintToString(paid);
  EXPECT_TRUE(Settle(w));
}

// A code other than 0 writes a failure line, a missing code or empty body writes nothing, and code
// 0 without an orderId writes an error. Status 500 is refused although its body is a good order,
// and it is the one case that shows the player a message.
TEST_F(OrderFrame, FailedOrNonsenseAnswersPayNothingAndTheNextPurchaseWorks) {
  struct Case {
    const char* answer;
    int failureLines, errorLines, floats;
  } cases[] = {
      {R"({"body": "{\"code\": 3}"})", 1, 0, 0},
      {R"({"body": "{\"code\": \"x\"}"})", 1, 0, 0},
      {R"({"body": "{\"code\": -1}"})", 1, 0, 0},
      {R"({"body": "{\"msg\": \"no code\"}"})", 0, 0, 0},
      {R"({"body": ""})", 0, 0, 0},
      {R"({"body": "not json"})", 1, 1, 0},
      {R"({"body": "{\"code\": 0}"})", 0, 1, 0},  // no "orderId": no pay call
      {R"({"status": 500, "body": "{\"code\": 0, \"orderId\": \"A\"}"})", 1, 0, 1},
  };
  auto* w = QiangWan();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    host->ClearCalls();
    // The log keeps growing over the cases, so each case compares against the counts taken before
    // it.
    int lines = log->Count("支付回调失败"), errors = log->Count("not JSON") + log->Count("lacks"),
        floats = log->Count("充值失败，请稍后再试");
    ReplyWith(std::string("[") + c.answer + "]");
    Pay(MonthCard());
    ASSERT_TRUE(Settle(w));
    Frames(1);
    EXPECT_TRUE(host->CallsOf("PayQiangWan").empty());
    EXPECT_EQ(log->Count("支付回调失败") - lines, c.failureLines);
    EXPECT_EQ(log->Count("not JSON") + log->Count("lacks") - errors, c.errorLines);
    EXPECT_EQ(log->Count("充值失败，请稍后再试") - floats, c.floats);
  }
  Pay(MonthCard());
  ASSERT_TRUE(RunUntil([&] { return !host->CallsOf("PayQiangWan").empty(); }));
  EXPECT_EQ(paySuccesses + payFails, 0);
}

// The price is multiplied by 100 before anything is posted. 42949673 would become 4294967300,
// which is 4 more than 32 bits can count, so it is refused like the texts that are not whole
// numbers.
TEST_F(OrderFrame, AnAmountThatIsNotWholeOrOverflowsPostsNoOrder) {
  auto* w = QiangWan();
  for (const char* amount : {"6.5", "", "abc", "42949673"}) Pay(MonthCard(amount));
  EXPECT_FALSE(w->payInfo.has_value());
  Frames(5);
  EXPECT_TRUE(OrderForms().empty());
  Pay(MonthCard());
  ASSERT_TRUE(RunUntil([&] { return !host->CallsOf("PayQiangWan").empty(); }));
  EXPECT_EQ(CallArgs("PayQiangWan")[0][0], "600");
}

// The throwing call is still recorded by the host, so its count is 1. The request must be released
// in spite of the exception, or Settle would never succeed.
TEST_F(OrderFrame, AThrowingPayCallKeepsNothingHeld) {
  auto* w = QiangWan();
  host->Throw("PayQiangWan", "java.lang.RuntimeException", "boom");
  Pay(MonthCard());
  ASSERT_TRUE(Settle(w));
  ASSERT_TRUE(RunUntil([&] { return host->CallsOf("PayQiangWan").size() == 1; }));
  EXPECT_FALSE(w->payInfo.has_value());
}

TEST_F(OrderFrame, AnAnswerForADestroyedWrapperPaysNothing) {
  QiangWan();
  ReplyWith(R"([{"stall": 0.2}])");
  Pay(MonthCard());
  // Waits until the order has reached the server, so that the wrapper is destroyed while its
  // answer is still being held back.
  ASSERT_TRUE(RunUntil([&] { return OrderForms().size() == 1; }));
  PluginsSdkMgr::Instance().OnDestory();
  auto* w = QiangWan();  // a new wrapper hears the next purchase once
  // The condition never holds, so this just lets time pass for the held answer to arrive.
  RunUntil([] { return false; }, 150);
  EXPECT_TRUE(host->CallsOf("PayQiangWan").empty());
  Pay(MonthCard());
  ASSERT_TRUE(Settle(w));
  Frames(1);
  // One order came from each wrapper. A third would mean that the destroyed one still hears
  // purchases.
  EXPECT_EQ(OrderForms().size(), 2u);
  EXPECT_EQ(host->CallsOf("PayQiangWan").size(), 1u);
}

TEST_F(OrderFrame, ShortPayEventsAreIgnored) {
  auto* w = QiangWan();
  Pay({"6", "ord-1"});
  Raise(PluginsSdkMgr::USERPAY, {});
  EXPECT_FALSE(w->payInfo.has_value());
  EXPECT_EQ(log->Count("ord-1"), 0);
}

TEST_F(OrderFrame, RoleReportsAndTheSwitchReportUseTheCachedRole) {
  QiangWan();
  // With no role cached yet, a logout sends only the account switch. After the role events, a
  // report of type 5 goes out ahead of it.
  Callback("OnLogoutSuccess");
  EXPECT_EQ(Calls(), (std::vector<Texts>{{"SwitchAccQiangWan"}}));
  host->ClearCalls();
  Role(PluginsSdkMgr::ROLEENTERGAME);
  Role(PluginsSdkMgr::ROLEUPGRADE);
  Callback("OnLogoutSuccess");
  Texts role = {"s1", "S1", "r1", "Ann", "10", "500", "2", "1700000000"};
  auto with = [&](const char* type, const char* method = "collectDataQiangWan") {
    Texts t{method, type};
    t.insert(t.end(), role.begin(), role.end());
    return t;
  };
  EXPECT_EQ(Calls(), (std::vector<Texts>{with("1"), with("2"), with("5"), {"SwitchAccQiangWan"}}));
}

// The reset logout drops the token and opens the login again at once, since no fight has to be
// left first.
TEST_F(OrderFrame, ResetLogoutAtTheLoginSceneReopensTheLogin) {
  auto* w = QiangWan();
  Callback("OnLoginSuccess", "u1*t1");
  Role(PluginsSdkMgr::ROLEENTERGAME);
  host->ClearCalls();
  Callback("ResLogoutSuccess");
  EXPECT_FALSE(w->IsLoginSuccess(false));
  EXPECT_EQ(host->CallsOf("UserLoginQiangWan").size(), 1u);
  Callback("OnLogoutSuccess");  // the role cache counts as reset
  EXPECT_EQ(host->CallsOf("collectDataQiangWan").size(), 0u);
}

// Each channel callback raises exactly one game event, with no order request needed before it.
TEST_F(OrderFrame, PayResultsRaiseTheGameEvents) {
  QiangWan();
  Callback("OnPaySuccess");
  Callback("OnPayFail");
  EXPECT_EQ(paySuccesses, 1);
  EXPECT_EQ(payFails, 1);
}

}  // namespace
}  // namespace game::testing
