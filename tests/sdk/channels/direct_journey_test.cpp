// Each direct-bridge channel through one player's session against the recording host: its login callback, the
// game's HTTP login, the three role events, a purchase with its two pay results, and its logout. The expected Java
// calls and login queries are written out by hand from each channel's wire contract; an argument spelled "#N" is
// the Java int N, every other one a text.
#include <gtest/gtest.h>

#include <functional>

#include "channel_fixture.h"
#include "sdk/channels/direct/login_manager.h"
#include "sdk/channels/direct/minimal_wrappers.h"
#include "sdk/channels/direct/plugin_quick.h"
#include "sdk/channels/direct/plugin_vizi.h"

namespace game::testing {
namespace {

struct JavaCall {
  std::string method;
  std::vector<std::string> args;
  bool operator==(const JavaCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const JavaCall& call) {
  out << call.method << "(";
  for (const auto& arg : call.args) out << arg << "|";
  return out << ")";
}

struct Journey {
  const char* key;
  std::function<void()> open;
  const char* loginCallback;
  std::string loginMessage;
  std::string query;
  std::vector<JavaCall> createRole, enterGame, upgrade, pay;
  const char *paySuccess, *payFail;
  std::vector<const char*> logout;
  std::vector<JavaCall> afterLogout;
};

class DirectJourney : public ChannelTest {
 protected:
  void SetUp() override {
    ChannelTest::SetUp();
    PathUtil::slots().LOGIN_URL = Url("/login?");
  }
  // The host activity's calls since the last look, ints marked "#".
  std::vector<JavaCall> TakeCalls() {
    std::vector<JavaCall> out;
    for (const auto& call : host->calls()) {
      if (call.kind != app::DesktopHost::CallKind::Instance) continue;
      JavaCall seen{call.name, {}};
      for (const auto& arg : call.args)
        seen.args.push_back(arg.kind() == wf::ValueKind::Int ? "#" + arg.ToText() : arg.ToText());
      out.push_back(std::move(seen));
    }
    host->ClearCalls();
    return out;
  }
  // The query of the next login request the server sees, or "" when none comes.
  std::string NextLoginQuery(std::size_t before) {
    if (!RunUntil([&] { return Requests("/login").size() > before; }, 300)) return "";
    return Requests("/login").back()["query"];
  }

  static std::vector<std::string> QuickPaySlots() {
    auto slots = PaySlots();
    slots.push_back("Gems60");
    slots.push_back("60c");
    return slots;
  }
};

const std::vector<std::string> kRole11 = {"r1",         "Ann", "10", "s1",    "S1", "1700000000",
                                          "1700000100", "99",  "2",  "Guild", "hi"};
const std::vector<std::string> kCachedRole = {"r1", "Ann", "10", "s1", "S1"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> QuickRole(const char* isCreate) {
  return {"s1", "S1", "Ann", "r1", "99", "2", "10", "Guild", "1700000000", "u9", "", "", "", "", "", "", "", isCreate};
}

TEST_F(DirectJourney, EveryChannelLogsInReportsPaysAndLogsOut) {
  const std::string notify = Url("/notify/@pay"), order = Url("/order/@pay");
  const std::string common = "cmdID=6007&token=T0k&checkID=dev-42&userType=3";
  const std::vector<std::string> fenPay =
      Join(Join({"600"}, kCachedRole), {"gem_pack", "Gems", "#1", "s1:r1:3", "Gems", notify});
  const Journey journeys[] = {
      {"vizi",
       [this] { Channel<PluginVizi>("vizi"); },
       "OnLoginSuccess",
       "T0k",
       common,
       {{"CreatRole", kRole11}},
       {{"RoleEnterGame", kRole11}},
       {{"RoleUpgrade", kRole11}},
       {{"UserPay", {"6", "ord-1", "Gems", "3", "r1", "Ann", "10", "s1", "S1"}}},
       "OnPaySuccess",
       "OnPayFail",
       {"OnLogoutSuccess"},
       {{"openUserSwitch", {}}}},
      {"anqu",
       [this] { Channel<PluginAnqu>("anqu"); },
       "OnLoginSuccess",
       "u7*T0k",
       common + "&userid=u7",
       {},
       {},
       {},
       {},
       "OnPaySuccess",
       "OnPayFail",
       {"OnLogoutSuccess"},
       {}},
      {"xuegao",
       [this] { Channel<PluginXuegao>("xuegao"); },
       "OnLoginSuccess",
       "u7*T0k",
       common + "&userid=u7",
       {},
       {},
       {},
       {},
       "OnPaySuccess",
       "OnPayFail",
       {"OnLogoutSuccess"},
       {}},
      {"wanmi",
       [this] { Channel<PluginWanmi>("wanmi"); },
       "OnLoginSuccess",
       "u7*Nick*T0k",
       common + "&userid=u7",
       {},
       {},
       {},
       {},
       "OnPaySuccess",
       "OnPayFail",
       {"OnLogoutSuccess"},
       {}},
      {"vivo",
       [this] { Channel<PluginVivo>("vivo"); },
       "onVivoAccountLogin",
       "a;b;T0k",
       common + "&userid=",
       {},
       {{"EnterGameVivoMgr", kCachedRole}},
       {},
       {{"PlayVivoMgr", fenPay}},
       "OnPayVivoSuccess",
       "OnPayVivoFail",
       {"OnLogoutSuccess"},
       {{"LoginVivoMgr", {}}}},
      {"oppo",
       [this] { Channel<PluginOppo>("oppo"); },
       "onOppoLoginSuccess",
       "T0k;sso9",
       "cmdID=6007&token=T0k&ssoid=sso9&checkID=dev-42&userType=3&userid=",
       {},
       {{"EnterGameOppoMgr", kCachedRole}},
       {},
       {{"PlayOppoMgr", fenPay}},
       "OnPayOppoSuccess",
       "OnPayOppoError",
       {"OnExitGameSuccess"},
       {{"LoginOppoMgr", {}}}},
      {"meizu",
       [this] { Channel<PluginFlyme>("meizu"); },
       "onFlymeLoginSuccess",
       "T0k;x;Ses5",
       "cmdID=6007&token=T0k&session=Ses5&userid=T0k&checkID=dev-42&userType=3",
       {},
       {{"EnterGameFlymeMgr", kCachedRole}},
       {},
       {{"PlayFlymeMgr", Join(Join({"6"}, kCachedRole), {"gem_pack", "Gems", "#1", "s1:r1:3", "Gems", notify, order})}},
       "OnPayFlymeSuccess",
       "OnPayFlymeError",
       {"OnLogoutFlyme"},
       {{"LoginFlymeMgr", {}}}},
      {"jinli",
       [this] { Channel<PluginJinLi>("jinli"); },
       "onJinLiLoginSuccess",
       "P1;T0k;U2",
       "cmdID=6007&token=T0k&userId=U2&playerId=P1&checkID=dev-42&userType=3&userid=U2",
       {},
       {},
       {},
       {{"PlayJinLiMgr",
         {"6", "r1", "Ann", "10", "s1", "S1", "gem_pack", "Gems", "#1", "s1:r1:3", "Gems", notify, order}}},
       "OnPayJinLiSuccess",
       "OnPayJinLiError",
       {"OnLogoutSuccess"},
       {{"LoginJinLiMgr", {}}}},
      {"hongyou",
       [this] { Channel<PluginHongYou>("hongyou"); },
       "OnLoginHgSuccess",
       "U2;T0k;ch9",
       common + "&userid=U2",
       {},
       {{"EnterGameHgMgr", kCachedRole}},
       {},
       {{"PlayHgMgr", Join(Join({"#6"}, kCachedRole), {"gem_pack", "Gems", "#1", "3"})}},
       "OnPayHgSuccess",
       "OnPayHgFail",
       {"OnLogoutSuccess", "OnLogoutHgSuccess"},
       {{"LogoutHgMgr", {}}, {"LoginHgMgr", {}}}},
      {"quick",
       [this] { Channel<PluginQuick>("quick"); },
       "OnLoginSuccess",
       "u7*T0k",
       common + "&userid=u7",
       {{"SetGameRoleInfoQuickMgr", QuickRole("1")}},
       {{"SetGameRoleInfoQuickMgr", QuickRole("0")}},
       {{"SetGameRoleInfoQuickMgr", QuickRole("0")}},
       {{"PayQuickMgr",
         {"s1", "S1", "Ann", "r1", "10", "2", "5", "Guild", "ord-1", "Gems60", "60c", "6", "gem_pack", "s1:r1:3"}}},
       "OnPaySuccess",
       "OnPayFail",
       {"OnLogoutSuccess"},
       {{"LoginQuickMgr", {}}}},
  };
  for (const auto& j : journeys) {
    SCOPED_TRACE(j.key);
    TearDown();
    SetUp();
    paySuccesses = payFails = 0;
    j.open();
    TakeCalls();
    std::size_t logins = Requests("/login").size();
    Callback(j.loginCallback, j.loginMessage);
    EXPECT_EQ(NextLoginQuery(logins), j.query);
    EXPECT_EQ(TakeCalls(), std::vector<JavaCall>{});
    Role(PluginsSdkMgr::CREATEROLE);
    EXPECT_EQ(TakeCalls(), j.createRole);
    Role(PluginsSdkMgr::ROLEENTERGAME);
    EXPECT_EQ(TakeCalls(), j.enterGame);
    Role(PluginsSdkMgr::ROLEUPGRADE);
    EXPECT_EQ(TakeCalls(), j.upgrade);
    Pay(std::string(j.key) == "quick" ? QuickPaySlots() : PaySlots());
    EXPECT_EQ(TakeCalls(), j.pay);
    Callback(j.paySuccess);
    Callback(j.payFail);
    EXPECT_EQ(paySuccesses, 1);
    EXPECT_EQ(payFails, 1);
    for (const char* callback : j.logout) Callback(callback);
    EXPECT_EQ(TakeCalls(), j.afterLogout);
  }
}

}  // namespace
}  // namespace game::testing
