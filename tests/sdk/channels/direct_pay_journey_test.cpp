// Each direct-pay and overseas channel through opening the login, a login, the three role events, a purchase and a
// logout, against the calls and forms its channel's contract gives, written out by hand.
#include <functional>

#include "direct_pay_fixture.h"
#include "sdk/channels/direct/plugin_360.h"
#include "sdk/channels/direct/plugin_english.h"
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

struct Journey {
  const char* key;
  std::function<ChannelWrapper*(DirectPayTest&)> make;
  Calls open;
  const char* loginCallback;
  const char* loginMessage;
  SdkForm form;
  Calls created, entered, levelled;
  Calls paid;
  const char* logoutCallback;
  Calls afterLogout;
};

class DirectPayJourney : public DirectPayTest {
 protected:
  template <class T>
  static std::function<ChannelWrapper*(DirectPayTest&)> Make(const char* key) {
    return
        [key](DirectPayTest& test) -> ChannelWrapper* { return static_cast<DirectPayJourney&>(test).Channel<T>(key); };
  }
  std::vector<Journey> Journeys() {
    const std::string n = Notify();
    const SdkForm common = {{"cmdID", "6007"}, {"checkID", "dev-42"}, {"userType", "3"}};
    auto form = [&](std::string token, SdkForm more) {
      SdkForm out = {{"cmdID", "6007"}, {"token", std::move(token)}, {"checkID", "dev-42"}, {"userType", "3"}};
      out.insert(out.end(), more.begin(), more.end());
      return out;
    };
    std::string ucSign = VSTools::GetMD5("accountId=oidamount=6callbackInfo=s1:r1:3cpOrderId=ord-1notifyUrl=" + n +
                                         "0123456789abcdef0123456789abcdef");
    auto role360 = [](const char* type) {
      return Calls{{"UpGameInfo360",
                    {type, "[]", "g7", "500", "s1", "S1", "r1", "Ann", "无", "10", "1234", "2", "u9", "Guild", "无"}}};
    };
    auto taiqiRole = [](const char* type) {
      return Calls{{"SumitChannelData", {type, "r1", "Ann", "10", "s1", "S1", "99", "Guild", "2", "1700000000"}}};
    };
    auto yiwanRole = [](const char* type) {
      return Calls{{"PostData", {type, "r1", "S1", "Ann", "10", "1700000000"}}};
    };
    Calls huaweiRole = {{"UpGameInfoHuawei", {"10", "Ann", "S1", "Guild"}}};
    return {
        {"xiaomi",
         Make<PluginXiaomi>("xiaomi"),
         {{"LoginXiaomiMgr", {}}},
         "OnLoginSuccess",
         "u1*s1",
         form("s1", {{"userid", "u1"}}),
         {},
         {},
         {},
         {{"PayXiaomiMgr", {"ord-1", "s1:r1:3", "6", "5", "2", "10", "Guild", "Ann", "r1", "S1"}}},
         "OnLogoutSuccess",
         {{"LoginXiaomiMgr", {}}}},
        {"yiwan",
         Make<PluginYiwan>("yiwan"),
         {{"LoginYiwanMgr", {}}},
         "OnLoginSuccess",
         "u1*t1",
         form("t1", {{"userId", "u1"}}),
         yiwanRole("3"),
         yiwanRole("1"),
         yiwanRole("2"),
         {{"PayYiwanMgr", {"600", "s1:r1:3", "60元宝", "Gems", "S1", "Ann", "ord-1"}}},
         "OnLogoutSuccess",
         {{"LoginYiwanMgr", {}}}},
        {"yyb",
         Make<PluginYyb>("yyb"),
         {{"LoginYyb", {}}},
         "OnLoginSuccess",
         "qq*k1*o1",
         form("k1", {{"userid", "o1"}, {"extInfo", "qq"}}),
         {},
         {},
         {},
         {{"PayYyb", {"1", "r1", "s1", "3", "6", "60", "ord-1", n, "yyb", ""}}},
         "OnLogoutSuccess",
         {{"LoginYyb", {}}}},
        {"zq360",
         Make<Plugin360>("zq360"),
         {{"Login360Mgr", {}}},
         "OnLoginSuccess",
         "t*1",
         form("t*1", {}),
         role360("createRole"),
         role360("enterServer"),
         role360("levelUp"),
         {{"Pay360Mgr",
           {"600", "Gems", "gem_pack", n, "Wavefall", "Ann", "r1", "s1:r1:3", "ord-1", "s1", "S1", "10", "元宝", "10",
            "5", "2", "Guild", "oid"}}},
         "OnUserSwitchSuccess",
         {{"Login360Mgr", {}}}},
        {"huawei",
         Make<PluginHuawei>("huawei"),
         {{"CheckUpdateHuawei", {}}, {"LoginHuaweiMgr", {}}},
         "OnLoginSuccess",
         "g*p*a*t",
         {common[0], common[1], common[2], {"gameAuthSign", "g"}, {"playerId", "p"}, {"appId", "a"}, {"ts", "t"}},
         huaweiRole,
         huaweiRole,
         huaweiRole,
         {{"PayHuaweiMgr", {"6.00", "Gems", "60元宝", "ord-1", "s1:r1:3", n}}},
         "OnLogoutSuccess",
         {{"LoginHuaweiMgr", {}}}},
        {"taiqi",
         Make<PluginsTaiqi>("taiqi"),
         {{"LoginTqMgr", {}}},
         "OnLoginSuccess",
         "t*c*u*a*e",
         form("t", {{"channelId", "c"}, {"userId", "u"}, {"channelAction", "a"}, {"extInfo", "e"}}),
         taiqiRole("0"),
         taiqiRole("1"),
         taiqiRole("3"),
         {{"PayTqMgr", {"gem_pack", "60元宝", "oid", "Wave", "Falls Ltd", "", "", "Gems", "s1:r1:3", "6", n}}},
         "OnLogoutSuccess",
         {{"LoginTqMgr", {}}}},
        {"uc",
         Make<PluginUC>("uc"),
         {{"LoginUCMgr", {}}},
         "onLoginSucc",
         "sid-1",
         {common[0], common[1], common[2], {"sid", "sid-1"}},
         {},
         {},
         {{"UpGameInfoUC", {"r1", "Ann", "10", "1700000000", "s1", "S1"}}},
         {{"PayUCMgr", {"s1:r1:3", "6", n, "ord-1", "oid", "MD5", ucSign}}},
         "OnLogoutSuccess",
         {{"LoginUCMgr", {}}}},
        {"faldorunembix",
         Make<PluginEnglish>("faldorunembix"),
         {{"LoginEnglish", {"kk", "kg"}}},
         "OnLoginSuccess",
         "u1*t1*d1*a1*af1*ad1*g1",
         form("t1", {{"userid", "u1"}}),
         {{"collectDataGA", {"2", "10", "Ann", "r1", "s1", "S1", "1700000000", "99", "2", "Guild"}}},
         {{"EnterEnglish", {"r1_Ann"}}},
         {{"collectDataGA", {"3", "10", "Ann", "r1", "s1", "S1", "1700000000", "99", "2", "Guild"}}},
         {{"PayEnglish", {"", "6", "60", "s1:r1:3:6"}}},
         "OnLogoutSuccess",
         {{"LogoutEnglish", {}}, {"LoginEnglish", {"kk", "kg"}}}},
    };
  }
};

TEST_F(DirectPayJourney, EachChannelLogsInReportsRolesPaysAndLogsOut) {
  for (const Journey& j : Journeys()) {
    SCOPED_TRACE(j.key);
    TearDown();
    SetUp();
    VersionMgr::Instance().kochavaKey = "kk";
    VersionMgr::Instance().kochavaGUID = "kg";
    ChannelWrapper* wrapper = j.make(*this);
    ASSERT_NE(wrapper, nullptr);
    TakeCalls();

    EXPECT_FALSE(wrapper->IsLoginSuccess(false));
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_FALSE(wrapper->IsLoginSuccess(true));
    EXPECT_EQ(TakeCalls(), j.open);

    Callback(j.loginCallback, j.loginMessage);
    EXPECT_TRUE(wrapper->IsLoginSuccess(true));
    EXPECT_EQ(wrapper->ReqSDKHttpLogin(), j.form);
    TakeCalls();

    Role(PluginsSdkMgr::CREATEROLE);
    EXPECT_EQ(TakeCalls(), j.created) << "CREATEROLE";
    Role(PluginsSdkMgr::ROLEENTERGAME);
    EXPECT_EQ(TakeCalls(), j.entered) << "ROLEENTERGAME";
    Role(PluginsSdkMgr::ROLEUPGRADE);
    EXPECT_EQ(TakeCalls(), j.levelled) << "ROLEUPGRADE";
    Pay();
    EXPECT_EQ(TakeCalls(), j.paid);

    Callback(j.logoutCallback);
    Frames(15);  // the overseas channel returns to the login after 0.3 s
    EXPECT_EQ(TakeCalls(), j.afterLogout);
    EXPECT_FALSE(wrapper->IsLoginSuccess(false));
  }
}

TEST_F(DirectPayJourney, WithoutChannelLoginTheTestPassesAndTheFormIsEmpty) {
  for (const Journey& j : Journeys()) {
    SCOPED_TRACE(j.key);
    TearDown();
    SetUp();
    auto row = RowOfKey(j.key);
    ASSERT_TRUE(row);
    Edition(PluginRows()[*row].value);
    Switches(std::string(R"({")") + j.key + R"(": 1})");
    PluginsSdkMgr::Instance().Init();
    VersionMgr::Instance().isSdkLogin = false;
    auto* wrapper = dynamic_cast<ChannelWrapper*>(PluginsSdkMgr::Instance().PluginAt(*row));
    ASSERT_NE(wrapper, nullptr);
    TakeCalls();
    EXPECT_TRUE(wrapper->IsLoginSuccess(true));
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(wrapper->ReqSDKHttpLogin(), SdkForm{});
  }
}

}  // namespace
}  // namespace game::testing
