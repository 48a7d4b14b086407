#include "direct_pay_fixture.h"
#include "platform/base/system.h"
#include "sdk/channels/direct/plugin_360.h"
#include "sdk/channels/direct/plugin_huawei.h"
#include "sdk/channels/direct/plugin_uc.h"
#include "sdk/channels/direct/plugin_xiaomi.h"
#include "sdk/channels/direct/plugin_yiwan.h"
#include "sdk/channels/direct/plugin_yyb.h"
#include "sdk/channels/direct/plugins_taiqi.h"
#include "startup/file_info.h"

namespace game::testing {
namespace {

using Calls = std::vector<JavaCall>;

struct PayChannel {
  const char* key;
  const char* method;
  std::function<void(DirectPayTest&)> make;
};

class DirectPay : public DirectPayTest {
 protected:
  static std::vector<std::string> WithAmount(const char* amount) {
    auto slots = PaySlots();
    slots[0] = amount;
    return slots;
  }
  template <class T>
  static std::function<void(DirectPayTest&)> Make(const char* key) {
    return [key](DirectPayTest& t) { static_cast<DirectPay&>(t).Channel<T>(key); };
  }
  std::vector<PayChannel> Derivers() {
    return {{"yiwan", "PayYiwanMgr", Make<PluginYiwan>("yiwan")},
            {"yyb", "PayYyb", Make<PluginYyb>("yyb")},
            {"zq360", "Pay360Mgr", Make<Plugin360>("zq360")},
            {"huawei", "PayHuaweiMgr", Make<PluginHuawei>("huawei")},
            {"taiqi", "PayTqMgr", Make<PluginsTaiqi>("taiqi")}};
  }
};

TEST_F(DirectPay, AnAmountThatIsNotWholeOrOverflowsMakesNoPayCallAndTheNextPurchaseWorks) {
  for (const auto& c : Derivers()) {
    SCOPED_TRACE(c.key);
    TearDown();
    SetUp();
    c.make(*this);
    for (const char* amount : {"6.5", "abc", "", "214748365", "99999999999"}) {
      Pay(WithAmount(amount));
      EXPECT_TRUE(host->CallsOf(c.method).empty()) << amount;
    }
    Pay();
    EXPECT_EQ(host->CallsOf(c.method).size(), 1u);
  }
}

TEST_F(DirectPay, XiaomiAndUcPassTheAmountTextAsItCame) {
  Channel<PluginXiaomi>("xiaomi");
  Pay(WithAmount("6.5"));
  ASSERT_EQ(CallArgs("PayXiaomiMgr").size(), 1u);
  EXPECT_EQ(CallArgs("PayXiaomiMgr")[0][2], "6.5");
}

TEST_F(DirectPay, ShortOrNullHoldingEventsCallNothingAndAThrowingPayEndsOnlyThatPurchase) {
  Channel<Plugin360>("zq360");
  auto slots = PaySlots();
  slots.resize(13);
  Pay(slots);
  Role(PluginsSdkMgr::CREATEROLE, {"r1", "Ann"});
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::USERPAY));
  EXPECT_TRUE(host->CallsOf("Pay360Mgr").empty());
  EXPECT_TRUE(host->CallsOf("UpGameInfo360").empty());

  // A failing Java call ends that purchase only: nothing is held, so the next one calls again.
  host->Throw("Pay360Mgr", "java.lang.IllegalStateException", "pay screen busy");
  EXPECT_THROW(Pay(), wf::JavaError);
  EXPECT_THROW(Pay(), wf::JavaError);
  EXPECT_EQ(host->CallsOf("Pay360Mgr").size(), 2u);
}

TEST_F(DirectPay, PayAnswersShowTheirTextBeforeTheirEvent) {
  struct Case {
    const char* key;
    const char* callback;
    const char* message;
    const char* text;
    int successes, fails;
  } cases[] = {
      {"xiaomi", "OnPaySuccess", "", "支付成功", 1, 0},   {"xiaomi", "OnPayFail", "4001", "支付失败", 0, 1},
      {"xiaomi", "OnPayCancel", "", "支付取消", 0, 1},    {"yiwan", "OnPayFail", "4001", "支付失败", 0, 1},
      {"yyb", "OnPayFail", "4001", "支付失败4001", 0, 1}, {"zq360", "OnPayFail", "7", "支付失败7", 0, 1},
      {"huawei", "OnPayFail", "-1", "支付失败-1", 0, 1},  {"taiqi", "OnPayCancel", "", "支付取消", 0, 1},
      {"taiqi", "OnPaySuccess", "", "支付成功", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.callback);
    TearDown();
    SetUp();
    auto row = RowOfKey(c.key);
    Edition(PluginRows()[*row].value);
    VersionMgr::Instance().isSdkLogin = true;
    Switches(std::string(R"({")") + c.key + R"(": 1})");
    PluginsSdkMgr::Instance().Init();
    Callback(c.callback, c.message);
    EXPECT_EQ(log->Count(std::string("Float_normal: ") + c.text), 1);
    EXPECT_EQ(paySuccesses, c.successes);
    EXPECT_EQ(payFails, c.fails);
  }
}

TEST_F(DirectPay, YybKeepsThePlatformAcrossALogoutAndSendsTheNewOne) {
  auto* yyb = Channel<PluginYyb>("yyb");
  Callback("OnLoginSuccess", "qq*k1*o1");
  Callback("OnLogoutSuccess");
  EXPECT_EQ(PluginYyb::pf(), "qq");
  EXPECT_TRUE(yyb->openId.empty());
  Callback("OnLoginSuccess", "wx*k2*o2");
  EXPECT_EQ(yyb->ReqSDKHttpLogin().back(), (std::pair<std::string, std::string>{"extInfo", "wx"}));
}

class YsdkRecord : public DirectPayTest {
 protected:
  void SetUp() override {
    DirectPayTest::SetUp();
    Channel<PluginYyb>("yyb");
    host->On("getLoginRecord", [this](app::DesktopHost&, const app::DesktopHost::HostCall& call) {
      held = wf::JavaBridge::AsJava(call.args.at(0));
      auto& record = app::DesktopHost::Of(*held);
      record.fields["open_id"] = wf::Value("o1");
      record.fields["pf"] = wf::Value("desktop_m_qq");
      record.fields["pf_key"] = wf::Value("pfk");
      return wf::Value(0);
    });
    host->On("getPayToken", [](app::DesktopHost&, const app::DesktopHost::HostCall&) { return wf::Value("paytok"); });
    host->On("getAccessToken",
             [](app::DesktopHost&, const app::DesktopHost::HostCall&) { return wf::Value("acctok"); });
  }
  wf::JavaRef held;  // the login record the host filled
};

TEST_F(YsdkRecord, TheRecordGivesThePayTokenForQqAndTheAccessTokenOtherwise) {
  host->AddClass("com.tencent.ysdk.api.YSDKApi");
  host->AddClass("com.tencent.ysdk.module.user.UserLoginRet");
  Callback("OnLoginSuccess", "qq*k1*o1");
  EXPECT_EQ(PluginYyb::GetPayargs(), (std::vector<std::string>{"o1", "paytok", "desktop_m_qq", "pfk"}));
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->released());
  // The receipt queue reaches the read through the channel's description.
  Callback("OnLoginSuccess", "wx*k1*o1");
  auto* yyb = PluginsSdkMgr::Instance().Plugin<PluginYyb>("yyb");
  wf::Value read = PluginYyb::Type().FindMethod("GetPayargs", 0)->invoke(yyb, {});
  ASSERT_EQ(read.AsArray().size(), 4u);
  EXPECT_EQ(read.AsArray()[1].ToText(), "acctok");
}

TEST_F(YsdkRecord, WithoutTheYsdkClassesTheRecordIsEmptyAndLogged) {
  EXPECT_EQ(PluginYyb::GetPayargs(), std::vector<std::string>{});
  EXPECT_EQ(log->Count("YSDK login record"), 1);
}

TEST_F(DirectPay, HuaweiChecksForAnUpdateOnlyOnTheFirstOpening) {
  Channel<PluginHuawei>("huawei");
  Callback("OnLoginSuccess", "g*p*a*t");
  TakeCalls();
  Callback("OnUserSwitchSuccess", "new*account*x*y");
  EXPECT_EQ(TakeCalls(), (Calls{{"LoginHuaweiMgr", {}}}));
  auto* huawei = PluginsSdkMgr::Instance().Plugin<PluginHuawei>("huawei");
  EXPECT_TRUE(huawei->playerId.empty());  // the switch's message is not taken as the new account
}

TEST_F(DirectPay, XiaomiForgetsTheLoginOnAFailureYiwanKeepsItsUid) {
  auto* xiaomi = Channel<PluginXiaomi>("xiaomi");
  Callback("OnLoginSuccess", "u1*s1");
  Callback("OnLoginFail", "x");
  EXPECT_FALSE(xiaomi->IsLoginSuccess(false));
  TearDown();
  SetUp();
  auto* yiwan = Channel<PluginYiwan>("yiwan");
  Callback("OnLoginSuccess", "u1*t1");
  Callback("OnLogoutSuccess");
  EXPECT_EQ(yiwan->uid, "u1");
  EXPECT_TRUE(yiwan->token.empty());
}

TEST_F(DirectPay, ShortLoginMessagesAreLoggedWithoutTheirContentAndChangeNothing) {
  auto* huawei = Channel<PluginHuawei>("huawei");
  Callback("OnLoginSuccess", "secret-sign*p1*a1");
  EXPECT_TRUE(huawei->playerId.empty());
  EXPECT_EQ(log->Count("secret-sign"), 0);
  EXPECT_EQ(log->Count("too few parts"), 1);
}

class Taiqi : public DirectPayTest {
 protected:
  PluginsTaiqi* taiqi = nullptr;
  void SetUp() override {
    DirectPayTest::SetUp();
    taiqi = Channel<PluginsTaiqi>("taiqi");
    TakeCalls();
  }
};

TEST_F(Taiqi, AFailedLoginEmptiesTheRecordSoTheTestOpensTheLogin) {
  Callback("OnLoginSuccess", "t*c*u*a*e");
  Callback("OnLoginFail", "");
  ASSERT_TRUE(taiqi->loginResult.has_value());
  EXPECT_EQ(taiqi->loginResult->getChannelId(), "");
  EXPECT_FALSE(taiqi->IsLoginSuccess(true));
  EXPECT_EQ(TakeCalls(), (Calls{{"LoginTqMgr", {}}}));
}

TEST_F(Taiqi, ASwitchChangesNothingAndExitQuits) {
  Callback("OnLoginSuccess", "t*c*u*a*e");
  Callback("OnUserSwitchSuccess", "x*y*z*w*v");
  EXPECT_EQ(taiqi->loginResult->getToken(), "t");
  Callback("setLogIn");
  EXPECT_EQ(TakeCalls(), (Calls{{"LoginTqMgr", {}}}));
  Callback("OnExitGameSuccess");
  EXPECT_TRUE(wf::System::Instance().quitRequested());
  EXPECT_FALSE(taiqi->IsLoginSuccess(false));
}

TEST_F(Taiqi, APurchaseWithoutAnOpenIdSendsTheWordNull) {
  auto slots = PaySlots();
  slots.resize(13);
  Pay(slots);
  auto nulled = PaySlots();
  auto args = std::make_shared<wf::ValueArray>();
  for (const auto& text : nulled) args->emplace_back(text);
  (*args)[13] = wf::Value();
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::USERPAY, args));
  auto pays = CallArgs("PayTqMgr");
  ASSERT_EQ(pays.size(), 2u);
  EXPECT_EQ(pays[0][2], "null");
  EXPECT_EQ(pays[1][2], "null");
}

TEST_F(Taiqi, TheFormBeforeAnyLoginHoldsEmptyTexts) {
  EXPECT_EQ(taiqi->ReqSDKHttpLogin(), (SdkForm{{"cmdID", "6007"},
                                               {"token", ""},
                                               {"checkID", "dev-42"},
                                               {"userType", "3"},
                                               {"channelId", ""},
                                               {"userId", ""},
                                               {"channelAction", ""},
                                               {"extInfo", ""}}));
}

TEST(UcSign, SortsTheParametersSkipsSignAndAbsentValuesAndDropsEveryAmpersand) {
  std::map<std::string, std::optional<std::string>> params = {
      {"notifyUrl", "http://n/p?a=1&b=2"}, {"amount", "6"},     {"sign", "x"}, {"signType", "MD5"}, {"accountId", "u1"},
      {"cpOrderId", std::nullopt},         {"callbackInfo", ""}};
  EXPECT_EQ(PluginUC::GetSign(params, "k&ey"),
            VSTools::GetMD5("accountId=u1amount=6callbackInfo=notifyUrl=http://n/p?a=1b=2key"));
}

TEST_F(DirectPay, UcNeverLogsItsSignAndPaysNothingWithoutAKey) {
  Channel<PluginUC>("uc");
  Pay();
  auto pays = CallArgs("PayUCMgr");
  ASSERT_EQ(pays.size(), 1u);
  EXPECT_EQ(log->Count(pays[0][6]), 0);
  EXPECT_EQ(log->Count("0123456789abcdef0123456789abcdef"), 0);

  wf::Settings::Instance().LoadText(R"({"device": {"id": "dev-42"}})", "test");
  Pay();
  EXPECT_EQ(CallArgs("PayUCMgr").size(), 1u);
  EXPECT_EQ(log->Count("pay-sign key is not set"), 1);
}

TEST_F(DirectPay, UcAnswersOnlyItsOwnCallbackNames) {
  auto* uc = Channel<PluginUC>("uc");
  Callback("OnPaySuccess");
  Callback("OnPayFail");
  EXPECT_EQ(paySuccesses + payFails, 0);
  for (const char* callback : {"OnInitSuccess", "OnInitFail", "OnExitGameFail", "OnLogoutFail"})
    Callback(callback, "m");
  EXPECT_EQ(log->Count("SDK "), 0);
  Callback("onCreateOrderSucc");
  Callback("onPayUserExit");
  EXPECT_EQ(paySuccesses, 1);
  EXPECT_EQ(payFails, 1);
  EXPECT_EQ(log->Count("Float_normal"), 0);
  Callback("onLoginSucc", "sid-1");
  Callback("onLoginFailed", "x");
  EXPECT_EQ(uc->sid, "sid-1");  // a failed login keeps the session
  Role(PluginsSdkMgr::CREATEROLE);
  Role(PluginsSdkMgr::ROLEENTERGAME);
  EXPECT_TRUE(host->CallsOf("UpGameInfoUC").empty());
  Callback("onExitSucc", "anything");
  EXPECT_TRUE(wf::System::Instance().quitRequested());
}

TEST_F(DirectPay, FailuresOfExitAndLogoutAreHeardOnlyWhereTheChannelSendsThem) {
  // Other components of "sdks" answer these names too, so the wrappers are asked directly.
  std::vector<ChannelWrapper*> silent = {Channel<PluginXiaomi>("xiaomi"), Channel<PluginYyb>("yyb"),
                                         Channel<Plugin360>("zq360"), Channel<PluginYiwan>("yiwan")};
  for (ChannelWrapper* wrapper : silent) {
    wrapper->OnExitGameFail("m");
    wrapper->OnLogoutFail("m");
  }
  silent.back()->OnInitSuccess("m");
  silent.back()->OnInitFail("m");
  EXPECT_EQ(log->Count("失败！m") + log->Count("初始化成功 m"), 0);
  ChannelWrapper* huawei = Channel<PluginHuawei>("huawei");
  huawei->OnExitGameFail("m");
  huawei->OnLogoutFail("m");
  EXPECT_EQ(log->Count("SDK 用户退出失败！m"), 1);
  EXPECT_EQ(log->Count("失败！m"), 1);
}

}  // namespace
}  // namespace game::testing
