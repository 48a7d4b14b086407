// Every server-issued order wrapper through login, the three role events, one purchase and a logout, against
// expectations written from the channels' contracts. "{cb}" stands for the edition's pay notification endpoint,
// "{cb-}" for the same with its ":" made "-", and "{now}" for a local date and time.
#include <gtest/gtest.h>

#include <regex>

#include "order_fixture.h"
#include "sdk/google_pay_mgr.h"

namespace game::testing {
namespace {

using Texts = std::vector<std::string>;
using Calls_ = std::vector<Texts>;

// One row drives one run of the journey test. Marks for the notification endpoint are filled in
// just for orderForm and payCalls; the other expectations are compared as they stand, so such a
// mark in them would never match. The mark for local time works in the call lists, because it is
// put into the recorded calls.
struct Journey {
  const char* key;
  // The parts are joined by '*' and their order differs by channel: qiangwan sends user then
  // token, wh350 token then user.
  const char* loginMessage;
  Form loginForm;
  Calls_ loginCalls;  // what the game's login reply leads to
  // One flat list for three events. An event the channel ignores leaves no gap, so two entries may
  // stand for any two of the three.
  Calls_ roleCalls;   // for "CREATEROLE", "ROLEENTERGAME" and "ROLEUPGRADE" in turn
  Form orderForm;
  Calls_ payCalls;
  // With null the test ends after the purchase, and logoutCalls is not looked at.
  const char* logout;  // a logout callback, or null for a channel that has none
  Calls_ logoutCalls;  // including what a delayed reopening calls
};

// Test names and failure lines show the channel's key.
void PrintTo(const Journey& j, std::ostream* os) { *os << j.key; }

// Arguments shared by the juhe, fastplay and kuaiwan role reports. Names come before ids here, the
// reverse of k350Role, so the two cannot be swapped.
const Texts kRole8 = {"S1", "s1", "Ann", "r1", "10", "99", "2", "u9"};
// Puts the method name in front, since a recorded call is one list with the method as its first
// text.
Texts With(const char* method, const Texts& args) {
  Texts t{method};
  t.insert(t.end(), args.begin(), args.end());
  return t;
}
// The order form common to wh350, anfeng, juhe, rodozovud and xinkuai. Field order counts in the
// comparison, so the channel's own fields go in the middle: juhe's token, userid and username land
// between roleId and serverId.
Form AppForm(std::initializer_list<std::pair<std::string, std::string>> middle) {
  Form f = {{"orderid", "ord-1"},  {"amount", "6"},   {"extra", "s1:r1:3:7"}, {"appid", "app"},
            {"codeversion", "cv"}, {"os", "android"}, {"roleId", "r1"}};
  f.insert(f.end(), middle.begin(), middle.end());
  f.insert(f.end(), {{"serverId", "s1"}, {"productid", "com.gems"}, {"openId", "oid"}});
  return f;
}
// For the channels whose message is n1*u1*t1, that is name, user, token. The 7 is the first part
// of the start parameters in the test.
const Form kUserTokenLogin = {{"cmdID", "6007"}, {"token", "t1"},    {"checkID", "dev-42"}, {"userType", "3"},
                              {"userid", "u1"},  {"username", "n1"}, {"configId", "7"}};
// From the message abc*42: the first part is sent as a code with the token left empty, and the
// second serves as both checkID and configId, in place of the device id and the 7 used elsewhere.
const Form kYueLogin = {{"cmdID", "6007"},        {"token", ""},     {"checkID", "42"}, {"userType", "3"},
                        {"authroizeCode", "abc"}, {"configId", "42"}};
// The user id u-42 is not in the login message; it comes from the game's login reply, as the
// UserInfo calls of these two channels show. The extra text has three parts, without the config
// id.
const Form kYueOrder = {{"orderid", "ord-1"}, {"userid", "u-42"}, {"amount", "6"}, {"extra", "s1:r1:3"}};
// The price is in fen here, 6 yuan as 600, while kFastPay passes the 6 unchanged.
const Texts kYuePay = {"ord-1", "s1", "r1", "Ann", "600", "s1:r1:3", "s1:r1:3", "Gems", "{cb}"};
// The third part of the message travels as sessionId, and no token is sent.
const Form kFastLogin = {{"cmdID", "6007"},  {"checkID", "dev-42"},  {"userType", "3"}, {"userid", "u1"},
                         {"username", "n1"}, {"sessionId", "sess1"}, {"configId", "7"}};
// Shared by fastplay, fastplayextra and kuaiwan, which pay under the game's own order id and not
// the server's.
const Texts kFastPay = {"ord-1", "Gems", "Gems", "6", "1", "s1", "S1", "r1", "Ann", "10"};
// Eighteen arguments, the same for all three events. The single spaces and zeros are real
// arguments that hold a position, so none may be dropped or trimmed.
const Texts k350Role = {"s1", "S1", "Ann",  "10", "r1", "500", "1700000000", "u9", "Guild",
                        "0",  " ",  "1234", "0",  " ",  " ",   "0",          " ",  "2"};
// The type tells the event: 3 for a new role, 1 for entering the game, 2 for a level-up. The
// purchase reports type 4, but with 5 where this has 500, so that call is written out in its row.
Texts QiangWanRole(const char* type) {
  return {"collectDataQiangWan", type, "s1", "S1", "r1", "Ann", "10", "500", "2", "1700000000"};
}
// Takes the list by value, so the shared constant it is given stays unchanged.
Texts Appended(Texts t, const std::string& last) {
  t.push_back(last);
  return t;
}

// The order ids show whose id a channel pays under: ord-1 is the game's, S-ord-1 the order
// server's. Juhe, for example, pays with S-ord-1, whereas yiyou uses ord-1. Some rows pay with
// another value from the reply, such as pd-ord-1 for sanxiang. The extra text varies likewise:
// s1:r1:3 alone, with the config id 7 behind it, or with an order id or the endpoint added as
// well.
std::vector<Journey> Journeys() {
  return {
      {"qiangwan",
       "u1*t1",
       {{"cmdID", "6007"},
        {"token", "t1"},
        {"checkID", "dev-42"},
        {"userType", "3"},
        {"userid", "u1"},
        {"sign", ""},
        {"configId", "7"}},
       {},
       {QiangWanRole("3"), QiangWanRole("1"), QiangWanRole("2")},
       {{"orderid", "ord-1"},
        {"amount", "6"},
        {"extra", "s1:r1:3:7:ord-1"},
        {"appid", "app"},
        {"codeversion", "cv"},
        {"os", "android"},
        {"roleId", "r1"},
        {"token", "t1"},
        {"userid", "u1"},
        {"serverId", "s1"},
        {"openId", "oid"}},
       {{"collectDataQiangWan", "4", "s1", "S1", "r1", "Ann", "10", "5", "2", "1700000000"},
        {"PayQiangWan", "600", "s1", "60", "元宝", "s1:r1:3:7:S-ord-1", "r1", "Ann", "10", "S1", "S-ord-1", "gem_pack",
         "60", "2"}},
       "ResLogoutSuccess",
       {{"UserLoginQiangWan"}}},
      {"wh350",
       "t1*u1",
       {{"cmdID", "6007"},
        {"checkID", "dev-42"},
        {"userType", "3"},
        {"userid", "u1"},
        {"token", "t1"},
        {"configId", "7"}},
       {},
       {With("SubmitExtendData_CreateRole350", k350Role), With("SubmitExtendData_EnterGame350", k350Role),
        With("SubmitExtendData_LevelUp350", k350Role)},
       AppForm({{"token", "t1"}, {"userid", "u1"}}),
       {{"Pay350", "6", "S-ord-1", "3", "Gems", "r1", "10", "Ann", "s1", "S1", "2", "s1:r1:3:7:S-ord-1"}},
       "OnLogout",
       {}},
      {"anfeng",
       "t1*u1",
       {{"cmdID", "6007"},
        {"token", "t1"},
        {"checkID", "dev-42"},
        {"userType", "3"},
        {"userid", "u1"},
        {"openid", "u1"},
        {"configId", "7"}},
       {},
       {{"EnterGameAnFeng", "r1", "Ann", "10", "s1", "S1"}, {"UpgradeAnFeng", "10"}},
       [] {
         // Anfeng has fields on both sides of the common form, which AppForm cannot place, so the
         // form is put together here: role and server name first, openid last.
         Form f = {{"rolename", "Ann"}, {"servername", "S1"}};
         Form app = AppForm({{"token", "t1"}, {"userid", "u1"}});
         f.insert(f.end(), app.begin(), app.end());
         f.emplace_back("openid", "u1");
         return f;
       }(),
       {{"PayAnFeng", "S-ord-1", "6", "Gems", "{cb}"}},
       "OnLogout",
       {}},
      {"juhe",
       "n1*u1*t1",
       kUserTokenLogin,
       {},
       {With("CreateRoleJuhe", kRole8), With("EnterGameJuhe", kRole8)},
       AppForm({{"token", "t1"}, {"userid", "u1"}, {"username", "n1"}}),
       {{"PayJuhe", "S-ord-1", "Gems", "Gems", "6", "1", "s1", "S1", "r1", "Ann", "10", "s1:r1:3:7"}},
       "OnLogoutSuccess",
       {{"LogoutJuhe"}}},
      {"rodozovud",
       "n1*u1*t1",
       kUserTokenLogin,
       {},
       {{"EnterGameKuaiwanvelthorin", "u1", "r1", "Ann", "10", "s1", "S1", "u9", "2"},
        {"UpgradeKuaiwanvelthorin", "u1", "r1", "Ann", "10", "s1", "S1", "u9", "2"}},
       AppForm({{"token", "t1"}, {"userid", "u1"}, {"username", "n1"}}),
       {{"PayKuaiwanvelthorinExtra", "6", "gem_pack", "Gems", "S-ord-1", "r1", "Ann", "s1", "S1", "sign", "s1:r1:3:7"}},
       "OnLogoutSuccess",
       {{"LogoutKuaiwanvelthorin"}}},
      {"xinkuai",
       "n1*u1*t1",
       kUserTokenLogin,
       {},
       {{"EnterGameXinkuai", "u1", "r1", "Ann", "10", "s1", "S1", "u9", "2"},
        {"UpgradeXinkuai", "u1", "r1", "Ann", "10", "s1", "S1", "u9", "2"}},
       AppForm({{"token", "t1"}, {"userid", "u1"}, {"username", "n1"}}),
       {{"PayXinkuaiExtra", "6", "gem_pack", "Gems", "3", "S-ord-1", "r1", "Ann", "10", "Gems", "s1", "S1", "1", "5",
         "{cb}", "s1:r1:3:7"}},
       "OnLogoutSuccess",
       {{"LogoutXinkuai"}}},
      {"sanxiang",
       "g1*d1",
       {{"cmdID", "6007"}, {"data", "d1"}, {"checkID", "dev-42"}, {"userType", "3"}, {"gameid", "g1"}},
       {},
       {{"CreateRoleSanxiang", "u-dev-42", "r1", "Ann", "s1", "S1", "10"},
        {"EnterGameSanxiang", "u-dev-42", "r1", "Ann", "s1", "S1", "10"},
        {"UpgradeSanxiang", "u-dev-42", "r1", "Ann", "s1", "S1", "10"}},
       {{"extra", "s1:r1:3"},
        {"gameid", "g1"},
        {"data", "d1"},
        {"openuid", "u-dev-42"},
        {"goodsname", "Gems"},
        {"amount", "6"},
        {"orderid", "ord-1"},
        {"noticeurl", "{cb}"},
        {"serverId", "s1"},
        {"serverName", "S1"},
        {"roleId", "r1"},
        {"goodsid", "com.gems"},
        {"roleName", "Ann"}},
       {{"PaySanxiang", "pd-ord-1"}},
       "OnLogoutSuccess",
       {{"LogoutSanxiang"}}},
      {"yueplay",
       "abc*42",
       kYueLogin,
       {{"UserInfoYueplay", "at-u-42", "u-42", "player u-42"}},
       {{"createRoleYueplay", "r1", "Ann", "10", "s1", "S1", "99", "2", "Guild"},
        {"enterGameYueplay", "r1", "Ann", "10", "s1", "S1", "99", "2", "Guild"},
        {"updateRoleYueplay", "r1", "Ann", "10", "s1", "S1", "99", "2", "Guild"}},
       kYueOrder,
       {With("PayYueplay", kYuePay)},
       "OnLogoutSuccess",
       {{"logoutYueplay"}}},
      {"yuewan",
       "abc*42",
       kYueLogin,
       {{"UserInfoYuewan", "at-u-42", "u-42", "player u-42"}},
       {},
       kYueOrder,
       {With("PayYuewan", kYuePay)},
       "OnLogoutSuccess",
       {{"SwitchAccYuewan"}}},
      {"fastplay",
       "n1*u1*sess1",
       kFastLogin,
       {},
       {With("CreateRoleFastplay", kRole8), With("EnterGameFastplay", kRole8), {"UpgradeFastpaly", "10"}},
       {{"orderid", "ord-1"}, {"amount", "6"}, {"extra", "s1:r1:3:7"}},
       {With("PayFastplay", kFastPay)},
       "OnLogoutSuccess",
       {{"LogoutFastplay"}}},
      {"fastplayextra",
       "n1*u1*sess1",
       kFastLogin,
       {},
       {With("CreateRoleFastplay", kRole8), With("EnterGameFastplay", kRole8), {"UpgradeFastpaly", "10"}},
       {{"orderid", "ord-1"}, {"amount", "6"}, {"extra", "s1:r1:3:7"}},
       {With("PayFastplayExtra", Appended(kFastPay, "s1:r1:3:7:{cb-}"))},
       "OnLogout",
       {}},
      {"kuaiwan",
       "n1*u1*t1",
       {{"cmdID", "6007"},
        {"token", "t1"},
        {"checkID", "dev-42"},
        {"userType", "3"},
        {"userid", "u1"},
        {"username", "n1"}},
       {},
       {With("CreateRoleKuaiwan", kRole8), With("EnterGameKuaiwan", kRole8)},
       {{"orderid", "ord-1"}, {"amount", "6"}, {"extra", "s1:r1:3"}},
       {With("PayKuaiwan", kFastPay)},
       "OnLogoutSuccess",
       {{"LogoutKuaiwan"}}},
      {"funcheer",
       "u1*t1*c9",
       {{"cmdID", "6007"},
        {"token", "t1"},
        {"userid", "u1"},
        {"checkID", "dev-42"},
        {"userType", "3"},
        {"configId", "c9"}},
       {},
       {{"CreateRoleFengqi", "s1", "10", "Ann"},
        {"EnterGameFengqi", "s1", "10", "Ann"},
        {"updateRoleFengqi", "s1", "10", "Ann"}},
       {{"orderid", "ord-1"}, {"token", "t1"}, {"amount", "6"}, {"extra", "s1:r1:3"}},
       {{"PayFengqi", "6", "Gems", "Ann", "ord-1", "s1", "s1:r1:3", "10", "r1", "Guild", "S1"}},
       "OnLogoutSuccess",
       {{"logoutFengqi"}, {"LoginFengqi"}}},
      {"yiyou",
       "t1*o1",
       {{"cmdID", "6007"},
        {"token", "t1"},
        {"checkID", "dev-42"},
        {"userType", "3"},
        {"openid", "o1"},
        {"configId", "7"}},
       {},
       {{"EnterGameYiyou", "r1", "Ann", "10", "s1", "S1"}, {"UpgradeYiyou", "10"}},
       {{"orderid", "ord-1"},
        {"openid", "o1"},
        {"amount", "6"},
        {"extra", "s1:r1:3"},
        {"rolename", "Ann"},
        {"servername", "S1"}},
       {{"PayYiyou", "ord-1", "6", "Gems", "{cb}"}},
       "OnLogout",
       {}},
      {"zxhy",
       "z*1",
       {{"cmdID", "6007"}, {"token", "z*1"}, {"checkID", "dev-42"}, {"userType", "3"}},
       {},
       {},
       {{"orderid", "ord-1"}, {"userid", "z*1"}, {"amount", "6"}, {"extra", "s1:r1:3"}},
       {{"PayZxhy", "6", "Gems", "gem_pack", "s1:r1:3", "ord-1", "{cb}"}},
       "OnUserLogoutSuccess",
       {{"LoginZxhy"}}},
      {"kuaishou",
       "u1*t1*sg1*ch1",
       {{"cmdID", "6007"},
        {"checkID", "dev-42"},
        {"userType", "3"},
        {"token", "t1"},
        {"userid", "u1"},
        {"sign", "sg1"},
        {"configId", "7"}},
       {},
       {},
       {{"extensn", "s1:r1:3:7:ord-1:{cb-}"},
        {"price", "600"},
        {"ProductId", "gem_pack"},
        {"ProductName", "Gems"},
        {"ProductDesc", "Gems"},
        {"RoleId", "r1"},
        {"RoleLevel", "10"},
        {"RoleName", "Ann"},
        {"ServerId", "s1"},
        {"ServerName", "S1"},
        {"MerchantName", "Merchant"},
        {"PayNotifyUrl", "{cb}"},
        {"AppID", "ks-app"},
        {"CoinName", "CNY"},
        {"userid", "u1"},
        {"Channel", "ch1"}},
       {{"PayKuaishou", "s1:r1:3:7:ord-1:{cb-}", "6", "gem_pack", "Gems", "Gems", "r1", "10", "Ann", "s1", "S1",
         "Merchant", "{cb}", "ks-app", "CNY", "127.0.0.1", "cs-"}},
       "OnLogoutSuccess",
       {{"LogoutKuaishou"}}},
      {"samsung",
       "a1*sv1",
       {{"cmdID", "6007"}, {"token", "sv1"}, {"checkID", "dev-42"}, {"userType", "3"}},
       {},
       {},
       {{"notifyurl", "{cb}"},
        {"productName", "Gems"},
        {"waresid", "com.gems"},
        {"appuserid", "s1#r1"},
        {"amount", "6"},
        {"extra", "s1:r1:3"},
        {"appid", "a1"}},
       {{"PaySamsung", "T-"}},
       nullptr,
       {}},
      {"xiaoniu",
       "u1*sess1*c5",
       {{"cmdID", "6007"},
        {"sessionId", "sess1"},
        {"checkID", "dev-42"},
        {"userType", "3"},
        {"userid", "u1"},
        {"configId", "c5"}},
       {},
       {{"CreateRoleXiaoniu", "r1", "Ann", "S1", "10"}, {"EnterGameXiaoniu", "r1", "Ann", "S1", "10"}},
       {{"cpOrderId", "ord-1"},
        {"cpUserInfo", "s1:r1:3"},
        {"roleName", "Ann"},
        {"roleLv", "10"},
        {"uid", "u1"},
        {"prodName", "Gems"},
        {"payFee", "6"},
        {"orderid", "ord-1"},
        {"prodCode", "gem_pack"},
        {"prodNum", "1"},
        {"noticeurl", "{cb}"},
        {"serverName", "S1"},
        {"roleId", "r1"},
        {"roleName", "Ann"}},
       {{"PayXiaoniu", "Gems", "gem_pack", "1", "6", "6", "{cb}", "ord-1", "s1:r1:3:c5"}},
       "OnLogoutSuccess",
       {{"LogoutXiaoniu"}}},
      {"youma",
       "u1*sess1*t0",
       {{"cmdID", "6007"},
        {"token", "sess1"},
        {"checkID", "dev-42"},
        {"userType", "3"},
        {"time", "t0"},
        {"userid", "u1"},
        {"configId", "77"}},
       {},
       {{"CreateRoleYouMaMgr", "r1", "Ann", "0", "0", "S1", "s1", "0", "{now}", "7"},
        {"LoginRoleYouMaMgr", "r1", "Ann", "0", "0", "S1", "s1", "0", "{now}", "7"},
        {"LevelRoleYouMaMgr", "r1", "Ann", "10", "0", "0", "S1", "s1", "0", "{now}", "7"}},
       {{"money", "600"},
        {"roleid", "r1"},
        {"serverid", "s1"},
        {"cpExpansion", "s1:r1:3::140"},
        {"orderTitle", "Gems"},
        {"orderDesc", "Gems"},
        {"productId", "gem_pack"},
        {"cpOrderId", "ord-1"},
        {"username", "u1"}},
       {{"PayYouMaMgr", "Gems", "600", "r1", "s1", "N-ord-1", "s1:r1:3::140"}},
       "OnLogoutSuccess",
       {{"LogoutYouMaMgr"}}},
  };
}

// Runs the same steps for each row: start, log in, three role events, one purchase, logout. Each
// step uses up the recorded calls through Taken, so a call that comes too early or too late shows
// up in the wrong step's comparison.
class ServerOrderJourney : public OrderTest, public ::testing::WithParamInterface<Journey> {
 protected:
  // The placeholders of the expectations made concrete.
  std::string Concrete(const std::string& text) const {
    // Every colon is replaced, so a:b:c becomes a-b-c. Channels that append the endpoint to the
    // extra text need this, because colons part the fields of that text.
    std::string cb = Url("/notify/@pay"), dashed = wf::ReplaceAll(cb, ":", "-");
    // Neither mark contains the other, so the two replacements cannot disturb each other.
    std::string out = wf::ReplaceAll(text, "{cb-}", dashed);
    return wf::ReplaceAll(out, "{cb}", cb);
  }
  Form Concrete(Form form) const {
    // The form is a copy, so filling it in leaves the row itself as it was; keys are not touched.
    for (auto& [key, value] : form) value = Concrete(value);
    return form;
  }
  Calls_ Concrete(Calls_ calls) const {
    for (auto& call : calls)
      for (auto& text : call) text = Concrete(text);
    return calls;
  }
  // The calls since the last look, with local times written as "{now}".
  Calls_ Taken() {
    // Built once and kept for later calls. The whole text has to be a date and time, so one that
    // merely contains them stays as it is and would fail the comparison.
    static const std::regex kLocalTime(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
    Calls_ out = Calls();
    for (auto& call : out)
      for (auto& text : call)
        if (std::regex_match(text, kLocalTime)) text = "{now}";
    // Cleared after the copy is made, so the next look starts from an empty list.
    host->ClearCalls();
    return out;
  }
};

TEST_P(ServerOrderJourney, LogsInReportsPaysAndLogsOut) {
  const Journey& j = GetParam();
  // The four parts come back in the forms as configId, appid, codeversion and os.
  auto* w = Channel<OrderServerWrapper>(j.key, "7|app|cv|android");
  ASSERT_NE(w, nullptr);
  // Links the product name to its store id, which the order forms send as productid, goodsid or
  // waresid. It has to be loaded before the purchase.
  KRN::ProductsCfgMgr()->Init(R"([{"name": "Gems", "productid": "com.gems"}])");
  // Drops the calls of the start, so that loginCalls need not list them.
  host->ClearCalls();

  ASSERT_TRUE(LogIn(j.loginMessage));
  // Gives the calls that follow the login reply a frame to arrive before they are compared.
  Frames(1);
  // Asks for the form again after the login, so it is built from the data the channel kept and can
  // be compared field by field.
  EXPECT_EQ(w->ReqSDKHttpLogin(), j.loginForm);
  EXPECT_EQ(Taken(), j.loginCalls);
  EXPECT_TRUE(w->IsLoginSuccess(false));

  // These three stay in the order in which roleCalls lists them, since the list does not say which
  // event a call belongs to.
  Role(PluginsSdkMgr::CREATEROLE);
  Role(PluginsSdkMgr::ROLEENTERGAME);
  Role(PluginsSdkMgr::ROLEUPGRADE);
  EXPECT_EQ(Taken(), j.roleCalls);

  Pay();
  // The pay call depends on the order server's answer, so nothing can be compared until the
  // request has settled.
  ASSERT_TRUE(Settle(w));
  Frames(1);
  // Exactly one purchase makes one order request; the stop also guards the indexing below.
  ASSERT_EQ(OrderForms().size(), 1u);
  // Order and repeats count: xiaoniu sends roleName twice, and both must be there.
  EXPECT_EQ(OrderForms()[0], Concrete(j.orderForm));
  EXPECT_EQ(Taken(), Concrete(j.payCalls));
  // No pay callback has been sent yet, so opening the pay screen must raise neither event.
  EXPECT_EQ(paySuccesses + payFails, 0);

  if (!j.logout) return;
  Callback(j.logout);
  // Long enough for a login that reopens after a delay: funcheer's row expects LoginFengqi after
  // logoutFengqi.
  Frames(40);
  EXPECT_EQ(Taken(), j.logoutCalls);
  // Asked with false, so that the check itself does not open a login.
  EXPECT_FALSE(w->IsLoginSuccess(false));
}

// The key becomes part of the test's name, so it has to be unique among the rows and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Channels, ServerOrderJourney, ::testing::ValuesIn(Journeys()),
                         [](const ::testing::TestParamInfo<Journey>& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace game::testing
