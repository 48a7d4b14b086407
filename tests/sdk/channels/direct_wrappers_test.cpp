// The direct-bridge wrappers' own logic: login tests, repeat guards, account switches, logouts in and out of a
// fight, amounts, short messages and events, and the Quick sub-channel logins.
#include <gtest/gtest.h>

#include "channel_fixture.h"
#include "core/behaviour_util.h"
#include "core/krn.h"
#include "fight/scene_mgr.h"
#include "platform/base/system.h"
#include "sdk/channels/direct/login_manager.h"
#include "sdk/channels/direct/minimal_wrappers.h"
#include "sdk/channels/direct/plugin_quick.h"
#include "sdk/channels/direct/plugin_vizi.h"

namespace game::testing {
namespace {

// Fixture that points LOGIN_URL at the test server and counts the LOGIN_SERVER_CONNECTION events
// in httpLogins. The count tells a login callback the wrapper accepted from one it dropped, and
// the tests read it right after the callback, without waiting for the server to answer.
class DirectWrappers : public ChannelTest {
 protected:
  void SetUp() override {
    ChannelTest::SetUp();
    PathUtil::slots().LOGIN_URL = Url("/login?");
    ZEventCenter::AddEventListener(PluginsSdkMgr::LOGIN_SERVER_CONNECTION,
                                   EventFunc<ZEvent>::FromCallable({0x20, 1}, [this](ZEvent&) { ++httpLogins; }));
  }
  // A fight is on: a logout leaves for the login scene later and drops its callback.
  static void InFight() { KRN::SceneMgr()->isloading = true; }
  int httpLogins = 0;
};

// The argument of IsLoginSuccess decides whether a missing token may open the channel's login
// screen: false only asks, true asks and opens. Once a token is held the answer is true and no
// second screen opens, so the call count stays at 1.
TEST_F(DirectWrappers, ViziLoginTestOpensTheLoginOnlyWhenAskedAndPassesWithoutChannelLogin) {
  auto* vizi = Channel<PluginVizi>("vizi");
  EXPECT_FALSE(vizi->IsLoginSuccess(false));
  EXPECT_TRUE(host->CallsOf("openUserLogin").empty());
  EXPECT_FALSE(vizi->IsLoginSuccess(true));
  EXPECT_EQ(host->CallsOf("openUserLogin").size(), 1u);
  vizi->tokenId = "t";
  EXPECT_TRUE(vizi->IsLoginSuccess(true));
  EXPECT_EQ(host->CallsOf("openUserLogin").size(), 1u);

  // With the channel login switched off, an empty token no longer fails the test, and the login
  // form comes back empty instead of carrying blank values.
  VersionMgr::Instance().isSdkLogin = false;
  vizi->tokenId.clear();
  EXPECT_TRUE(vizi->IsLoginSuccess(true));
  EXPECT_TRUE(vizi->ReqSDKHttpLogin().empty());
  VersionMgr::Instance().isSdkLogin = true;
  // The form reads userType from VersionMgr when it is built, so a value set after the wrapper was
  // created still shows up in it. The token was cleared above and is sent as an empty text, not
  // left out.
  VersionMgr::Instance().userType = 7;
  EXPECT_EQ(vizi->ReqSDKHttpLogin(),
            (SdkForm{{"cmdID", "6007"}, {"token", ""}, {"checkID", "dev-42"}, {"userType", "7"}}));
}

TEST_F(DirectWrappers, ViziIgnoresTheSameTokenWithinASecondOnly) {
  auto* vizi = Channel<PluginVizi>("vizi");
  vizi->OnLoginSuccess("abc");
  EXPECT_EQ(httpLogins, 1);
  Frames(20);  // 0.67 s
  vizi->OnLoginSuccess("abc");
  EXPECT_EQ(httpLogins, 1);
  // Only the repeat at 0.67 s was dropped, so the guard's own log line appears once.
  EXPECT_EQ(log->Count("登录回调return"), 1);
  vizi->OnLoginSuccess("xyz");  // another token at once
  EXPECT_EQ(httpLogins, 2);
  // Frames are a thirtieth of a second, so 31 of them make about 1.03 s, just past the guard. The
  // time runs from the accepted "xyz" login, and the same token then counts as a new login.
  Frames(31);  // over 1.0 s after the last accepted one
  vizi->OnLoginSuccess("xyz");
  EXPECT_EQ(httpLogins, 3);
  EXPECT_EQ(log->Count("xyz"), 0);  // no token in the log
}

// The flag isOpenUserSwitch separates the two cases. When it is false, a switch came from the
// channel's own screen and the running fight has to be left; when it is true, the game opened the
// switcher itself and only the new token is stored. Neither path starts an HTTP login in the
// callback, as the first half checks.
TEST_F(DirectWrappers, ViziSwitchFromTheChannelScreenLeavesTheFightButAnOpenedOneOnlyKeepsTheToken) {
  auto* vizi = Channel<PluginVizi>("vizi");
  InFight();
  vizi->OnUserSwitchSuccess("new1");  // not opened by the game
  EXPECT_EQ(vizi->tokenId, "new1");
  EXPECT_GE(BehaviourUtil::PendingCount(), 1u);  // the return to the login scene
  EXPECT_EQ(httpLogins, 0);

  KRN::SceneMgr()->isloading = false;
  // Drops the return to the login scene queued by the first switch. Otherwise the PendingCount of
  // 0 expected after the second switch would still include it.
  BehaviourUtil::StopAllRoutines();
  vizi->OnLogoutSuccess("");  // at the login scene: the switcher opens at once
  EXPECT_TRUE(vizi->tokenId.empty());
  EXPECT_TRUE(vizi->isOpenUserSwitch);
  EXPECT_EQ(host->CallsOf("openUserSwitch").size(), 1u);
  vizi->OnUserSwitchSuccess("new2");
  EXPECT_EQ(vizi->tokenId, "new2");
  EXPECT_FALSE(vizi->isOpenUserSwitch);
  EXPECT_EQ(BehaviourUtil::PendingCount(), 0u);

  InFight();
  vizi->OnLogoutSuccess("");  // in a fight: back to the login scene, no switcher
  EXPECT_EQ(host->CallsOf("openUserSwitch").size(), 1u);
  // Opening the switcher sets the flag by hand here, so the failure callback has something to
  // clear. A flag left set would make the next switch from the channel screen look like one the
  // game had opened.
  vizi->OpenUserSwitch();
  vizi->OnUserSwitchFail("");
  EXPECT_FALSE(vizi->isOpenUserSwitch);
  EXPECT_TRUE(vizi->tokenId.empty());
}

// The total grows by one for each purchase: the first wrapper pays once although Init ran twice,
// and after the restart only its successor pays. A total of 3 at the end would mean the destroyed
// wrapper is still listening.
TEST_F(DirectWrappers, ADestroyedWrapperHearsNoMorePurchases) {
  auto* vizi = Channel<PluginVizi>("vizi");
  vizi->Init();  // a second Init adds nothing
  Pay();
  EXPECT_EQ(host->CallsOf("UserPay").size(), 1u);
  PluginsSdkMgr::Instance().OnDestory();
  Frames(1);
  PluginsSdkMgr::Instance().Init();
  Pay();
  EXPECT_EQ(host->CallsOf("UserPay").size(), 2u);
}

// The pay event has three slots and the role event two, too few for the wrapper to read. The log
// names the event that was refused but must not contain its order number.
TEST_F(DirectWrappers, ShortEventsAndAThrowingJavaMethodEndOnlyThatCall) {
  auto* vizi = Channel<PluginVizi>("vizi");
  Pay({"6", "ord-1", "Gems"});
  Role(PluginsSdkMgr::CREATEROLE, {"r1", "Ann"});
  EXPECT_TRUE(host->CallsOf("UserPay").empty());
  EXPECT_TRUE(host->CallsOf("CreatRole").empty());
  EXPECT_GE(log->Count("USERPAY"), 1);
  EXPECT_EQ(log->Count("ord-1"), 0);
  // The Java exception passes through IsLoginSuccess to the caller. The purchase after it shows
  // that the wrapper still listens and can still call Java.
  host->Throw("openUserLogin", "java.lang.RuntimeException", "no login screen");
  EXPECT_THROW(vizi->IsLoginSuccess(true), wf::JavaError);
  Pay();
  EXPECT_EQ(host->CallsOf("UserPay").size(), 1u);
}

TEST_F(DirectWrappers, MinimalChannelsNeverOpenALoginAndTakeEveryCallback) {
  auto* anqu = Channel<PluginAnqu>("anqu");
  EXPECT_FALSE(anqu->IsLoginSuccess(true));
  EXPECT_TRUE(host->calls().empty());
  // The message is split at "*" into user and session. The same text twice gives two logins,
  // because this wrapper has no repeat guard like the one in PluginVizi.
  anqu->OnLoginSuccess("u1*s1");
  anqu->OnLoginSuccess("u1*s1");
  EXPECT_EQ(httpLogins, 2);
  anqu->OnLoginSuccess("u2");  // too short: nothing changes, nothing is sent
  EXPECT_EQ(anqu->userId, "u1");
  EXPECT_EQ(httpLogins, 2);
  anqu->OnExitGameSuccess("");
  EXPECT_TRUE(anqu->sessiond.empty());

  auto* wanmi = Channel<PluginWanmi>("wanmi");
  // This wrapper passes the login test with no token at all, so its form can be built with empty
  // token and userid texts.
  EXPECT_TRUE(wanmi->IsLoginSuccess(true));
  EXPECT_EQ(wanmi->ReqSDKHttpLogin(),
            (SdkForm{{"cmdID", "6007"}, {"token", ""}, {"checkID", "dev-42"}, {"userType", "3"}, {"userid", ""}}));
  // The parts are user, nickname and token. With one part missing the whole message is dropped, so
  // the count stays at 2 until the complete one arrives.
  wanmi->OnLoginSuccess("u*n");  // two parts of three
  EXPECT_EQ(httpLogins, 2);
  wanmi->OnLoginSuccess("u*n*t");
  EXPECT_EQ(wanmi->nickname, "n");
  EXPECT_EQ(httpLogins, 3);
  Pay();
  EXPECT_TRUE(host->calls().empty());
}

// The message "p1;tok;u1" holds player, token and user, and the guard compares the middle part
// alone. That is why "p2;tok;u1" is dropped and playerId stays "p1", although the whole text
// differs.
TEST_F(DirectWrappers, LoginManagersGuardTheirTokenFieldAndAcceptItAgainAfterALogout) {
  auto* jinli = Channel<PluginJinLi>("jinli");
  jinli->OnLoginSuccess("ignored");  // not one of its callback names
  jinli->onJinLiLoginSuccess("p1;tok;u1");
  jinli->onJinLiLoginSuccess("p2;tok;u1");  // same token field within a second
  EXPECT_EQ(httpLogins, 1);
  EXPECT_EQ(jinli->playerId, "p1");
  jinli->onJinLiLoginError("boom");
  EXPECT_EQ(jinli->tokenId, "tok");
  // A logout empties the account and sets the time of the last accepted login back to 0, which
  // opens the guard. The same token is therefore taken at once, with no frames in between.
  jinli->OnLogoutSuccess("");
  EXPECT_TRUE(jinli->userId.empty());
  EXPECT_EQ(jinli->lastSdkLoginOkTime(), 0.0f);
  jinli->onJinLiLoginSuccess("p1;tok;u1");
  EXPECT_EQ(httpLogins, 2);
  jinli->onJinLiLoginSuccess("p1;tok");  // short
  EXPECT_EQ(httpLogins, 2);
  Frames(31);
  jinli->onJinLiLoginSuccess("p1;tok;u1");
  EXPECT_EQ(httpLogins, 3);

  jinli->OnExitGameSuccess("");
  EXPECT_TRUE(wf::System::Instance().quitRequested());
  EXPECT_EQ(host->CallsOf("LoginJinLiMgr").size(), 2u);  // at the login scene the re-login runs before the quit
}

// Each row gives an amount and the first argument expected in the Java call. Some channels want
// hundredths, so "6" becomes "600"; others take the amount as it is, as text or as an int. "6.5"
// is refused where a whole number is needed but goes through for jinli, and "007" loses its zeros
// because the number is parsed and written again.
TEST_F(DirectWrappers, LoginManagerPricesFromTheAmountAndNoPayForABadOne) {
  struct Case {
    const char* key;
    const char* method;
    const char* amount;
    std::optional<std::string> price;  // first argument; "#" marks an int
  } cases[] = {
      {"vivo", "PlayVivoMgr", "6", "600"},
      {"oppo", "PlayOppoMgr", "6", "600"},
      {"meizu", "PlayFlymeMgr", "6", "6"},
      {"hongyou", "PlayHgMgr", "6", "#6"},
      {"jinli", "PlayJinLiMgr", "6.5", "6.5"},
      {"vivo", "PlayVivoMgr", "6.5", std::nullopt},
      {"vivo", "PlayVivoMgr", "42949673", std::nullopt},  // 32-bit fen would wrap to 4
      {"meizu", "PlayFlymeMgr", "007", "7"},
      {"hongyou", "PlayHgMgr", "abc", std::nullopt},
      {"oppo", "PlayOppoMgr", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.amount);
    // Each row starts with a fresh fixture, so calls recorded for the row before cannot be
    // counted. The pairs stay balanced, as the framework's own SetUp and final TearDown enclose
    // the loop.
    TearDown();
    SetUp();
    auto row = RowOfKey(c.key);
    // The wrapper type is a template argument, so every key in the table needs its own line here.
    // A row expecting no payment would otherwise pass without testing its wrapper.
    if (std::string_view(c.key) == "vivo") Channel<PluginVivo>(c.key);
    if (std::string_view(c.key) == "oppo") Channel<PluginOppo>(c.key);
    if (std::string_view(c.key) == "meizu") Channel<PluginFlyme>(c.key);
    if (std::string_view(c.key) == "jinli") Channel<PluginJinLi>(c.key);
    if (std::string_view(c.key) == "hongyou") Channel<PluginHongYou>(c.key);
    ASSERT_TRUE(row);
    auto slots = PaySlots();
    slots[0] = c.amount;
    Pay(slots);  // before any role: the cached role texts are empty
    auto calls = host->CallsOf(c.method);
    if (!c.price) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    const auto& first = calls[0].args.at(0);
    // The kind is compared along with the text: an int 6 reads "#6" and a text reads "6", so a
    // channel that starts sending the other kind fails.
    EXPECT_EQ(first.kind() == wf::ValueKind::Int ? "#" + first.ToText() : first.ToText(), *c.price);
    // The positions checked below do not hold for jinli's call. For the others, argument 1 is an
    // empty role text, and argument 9 is two empty parts and the user type, "::3", or for hongyou
    // the user type alone.
    if (std::string_view(c.key) != "jinli") {
      EXPECT_EQ(calls[0].args.at(1).ToText(), "");
      EXPECT_EQ(calls[0].args.at(9).ToText(), std::string_view(c.key) == "hongyou" ? "3" : "::3");
    }
  }
}

// A null in a slot the pay call does not read is no reason to refuse the purchase; one in a read slot is.
TEST_F(DirectWrappers, APayEventWithANullSlotIsRefusedOnlyWhenTheWrapperReadsThatSlot) {
  // For quick the slot count decides which slot is read: a null in slot 14 stops a 15-slot event
  // but not a 17-slot one, where slot 16 is read instead. Slot 2 is not needed in the long form
  // either.
  struct Case {
    const char* key;
    const char* method;
    std::size_t nullSlot;
    std::size_t slotCount;
    bool pays;
  } cases[] = {
      {"vivo", "PlayVivoMgr", 1, 15, true},   {"vivo", "PlayVivoMgr", 9, 15, false},
      {"hongyou", "PlayHgMgr", 13, 15, true}, {"meizu", "PlayFlymeMgr", 2, 15, false},
      {"quick", "PayQuickMgr", 13, 15, true}, {"quick", "PayQuickMgr", 14, 15, false},
      {"quick", "PayQuickMgr", 14, 17, true}, {"quick", "PayQuickMgr", 16, 17, false},
      {"quick", "PayQuickMgr", 2, 17, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " null " + std::to_string(c.nullSlot) + " of " + std::to_string(c.slotCount));
    TearDown();
    SetUp();
    std::string_view key = c.key;
    if (key == "vivo") Channel<PluginVivo>(c.key);
    if (key == "meizu") Channel<PluginFlyme>(c.key);
    if (key == "hongyou") Channel<PluginHongYou>(c.key);
    if (key == "quick") Channel<PluginQuick>(c.key);
    // The event is built by hand because the text slots cannot hold a null. Slots added by the
    // resize are filled with "x", so the only null is the one the row asks for.
    auto args = std::make_shared<wf::ValueArray>();
    auto slots = PaySlots();
    slots.resize(c.slotCount, "x");
    for (const auto& text : slots) args->emplace_back(text);
    (*args)[c.nullSlot] = wf::Value();
    ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::USERPAY, args));
    EXPECT_EQ(host->CallsOf(c.method).size(), c.pays ? 1u : 0u);
  }
  Channel<PluginQuick>("quick");
  auto role = RoleSlots();
  auto args = std::make_shared<wf::ValueArray>();
  for (const auto& text : role) args->emplace_back(text);
  (*args)[6] = wf::Value();  // the level-up time, which the role report does not carry
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::ROLEENTERGAME, args));
  EXPECT_EQ(host->CallsOf("SetGameRoleInfoQuickMgr").size(), 1u);
}

// The channel id is an optional third part. A later login without it keeps "ch7", while a
// confirmed logout clears it, and the next two-part login then writes the empty id to VersionMgr
// as well.
TEST_F(DirectWrappers, HongYouKeepsItsChannelIdAndLogsOutOnlyOnTheConfirmation) {
  auto* hg = Channel<PluginHongYou>("hongyou");
  hg->OnLoginHgSuccess("u1;t1;ch7");
  EXPECT_EQ(VersionMgr::Instance().cch_id, "ch7");
  Frames(31);
  hg->OnLoginHgSuccess("u2;t2");
  EXPECT_EQ(hg->channelId, "ch7");
  EXPECT_EQ(hg->userId, "u2");
  // This callback only asks Java to log out and leaves the account in place. The fields are
  // cleared when OnLogoutHgSuccess arrives.
  hg->OnLogoutSuccess("");
  EXPECT_EQ(hg->tokenId, "t2");
  EXPECT_EQ(host->CallsOf("LogoutHgMgr").size(), 1u);
  hg->OnLogoutHgSuccess("");
  EXPECT_TRUE(hg->channelId.empty());
  hg->OnLoginHgSuccess("u3;t3");
  EXPECT_EQ(VersionMgr::Instance().cch_id, "");
  EXPECT_EQ(httpLogins, 3);
  hg->Hg_GetChannelId();
  hg->Hg_Exit();
  EXPECT_EQ(host->CallsOf("GetChannelIdHgMgr").size(), 1u);
  EXPECT_EQ(host->CallsOf("ExitHgMgr").size(), 1u);
}

// Adds two recorders to DirectWrappers: scriptCalls keeps each call into the script as
// "function(text)", and oppoLogins keeps the argument of each OPPOLOGIN event. Together they show
// which login paths tell the script and which also announce themselves.
class QuickLogins : public DirectWrappers {
 protected:
  void SetUp() override {
    DirectWrappers::SetUp();
    PluginQuick::CallScript() = [this](const std::string& function, const std::string& text) {
      scriptCalls.push_back(function + "(" + text + ")");
    };
    ZEventCenter::AddEventListener(
        PluginQuick::OPPOLOGIN,
        EventFunc<ZEvent>::FromCallable({0x21, 1}, [this](ZEvent& ev) { oppoLogins.push_back(ev.arg.ToText()); }));
  }
  std::vector<std::string> scriptCalls, oppoLogins;
};

TEST_F(QuickLogins, SubChannelLoginsReachTheScriptAndOnlyAPlainOppoLoginIsAnnounced) {
  auto* quick = Channel<PluginQuick>("quick");
  // Four parts are user, session, channel and adid. The script gets the last two behind a fixed
  // prefix, so "u1*s1*c1*a1" turns into "oppo_quick:c1:a1".
  quick->OnLoginSuccess("u1*s1*c1*a1");
  EXPECT_EQ(scriptCalls, std::vector<std::string>{"OppoData(oppo_quick:c1:a1)"});
  EXPECT_EQ(oppoLogins, std::vector<std::string>{"1"});
  EXPECT_EQ(httpLogins, 1);
  quick->OnLoginSuccess("u2*s2*x");  // neither two nor four parts: the old account is not sent again
  EXPECT_EQ(quick->uid, "u1");
  EXPECT_EQ(httpLogins, 1);
  // A switch takes the same four parts and starts an HTTP login too, but raises no OPPOLOGIN, so
  // that list stays at one entry.
  quick->OnUserSwitchSuccess("u3*s3*c3*a3");
  EXPECT_EQ(scriptCalls.back(), "OppoData(oppo_quick:c3:a3)");
  EXPECT_EQ(oppoLogins.size(), 1u);
  EXPECT_EQ(httpLogins, 2);
  // The vivo callback needs a fifth part, the name. The empty third part still counts, which gives
  // "vivo_quick::a4" with nothing between the colons.
  quick->VivoLoginSuccess("u4*s4**a4*name");
  EXPECT_EQ(scriptCalls.back(), "OppoData(vivo_quick::a4)");
  EXPECT_EQ(quick->session, "s4");
  quick->VivoLoginSuccess("u5*s5*c5*a5");  // no user name
  EXPECT_EQ(quick->uid, "u4");
  EXPECT_EQ(httpLogins, 3);
  // A two-part login sets only user and session: adid stays "a4" from the vivo login, and the
  // script is not called again.
  quick->OnLoginSuccess("u6*s6");
  EXPECT_EQ(quick->channel, "");
  EXPECT_EQ(quick->adid, "a4");
  EXPECT_EQ(scriptCalls.size(), 3u);
}

TEST_F(QuickLogins, LogoutTellsQuickOnlyForItsTwoPackageGroups) {
  for (const char* package : {"com.tencent.tmgp.wf", "org.com.vmk.ribet.baidu.x", "com.wavefall.game"}) {
    SCOPED_TRACE(package);
    TearDown();
    SetUp();
    // The package name is loaded after SetUp and before the wrapper is created, so login and
    // logout both run under the package of this round.
    wf::Settings::Instance().LoadText(
        std::string(R"({"device": {"id": "dev-42"}, "app": {"package": ")") + package + R"("}})", "test");
    auto* quick = Channel<PluginQuick>("quick");
    quick->OnLoginSuccess("u1*s1");
    quick->OnLogoutSuccess("");
    EXPECT_TRUE(quick->uid.empty());
    std::vector<std::string> names;
    for (const auto& call : host->calls()) names.push_back(call.name);
    bool tells = std::string_view(package) != "com.wavefall.game";
    // The whole list of Java calls is compared, so order matters: where quick is told of the
    // logout, that call comes before the new login. The login is reopened for all three packages.
    std::vector<std::string> expected{"LoginQuickMgr"};
    if (tells) expected.insert(expected.begin(), "LogoutQuickMgr");
    EXPECT_EQ(names, expected);
  }
}

// The default pay event takes the short form, where name and gold come from the event's own record
// and reach Java as arguments 9 and 10. A cancel has no event of its own here and is counted as a
// failed payment.
TEST_F(QuickLogins, AShortPayEventSendsTheRecordsOwnNameAndGoldAndACancelIsAFailure) {
  auto* quick = Channel<PluginQuick>("quick");
  Pay();
  auto pays = CallArgs("PayQuickMgr");
  ASSERT_EQ(pays.size(), 1u);
  EXPECT_EQ(pays[0].at(9), "Gems");
  EXPECT_EQ(pays[0].at(10), "60");
  quick->OnPayCancel("");
  EXPECT_EQ(payFails, 1);
  ZEventCenter::DispatchEvent(ZEvent("OPEN_OPPO_COMMUNITY"));
  EXPECT_EQ(host->CallsOf("OPPOCommUnity").size(), 1u);
  quick->Quick_Exit();
  EXPECT_EQ(host->CallsOf("Override_onBackPressed").size(), 1u);
  quick->OnExitGameSuccess("");
  EXPECT_TRUE(wf::System::Instance().quitRequested());
}

}  // namespace
}  // namespace game::testing
