// The logic of the client-built order frames and of the channels that add their own: delayed openings after a
// logout, logins taken only at the login scene, the logout roads, version and marker switches, and what a short
// message, a short event or an amount that is not a whole number does.
#include <gtest/gtest.h>

#include "client_order_fixture.h"
#include "fight/time_mgr.h"
#include "platform/base/error.h"
#include "platform/scene/preferences.h"
#include "sdk/channels/client_order/collect_data_wrappers.h"

namespace game::testing {
namespace {

using Strings = std::vector<std::string>;

// The logout leaves a flag that delays the next opening and is used up as soon as that opening is
// requested. The openings asked for at frames 0 and 6 therefore reach the host in reverse order:
// the second at once, the first after frame 6 and by frame 12.
TEST_F(ClientOrderTest, OMiOpensItsLoginLaterOnlyAfterALogout) {
  ChannelWrapper* omi = Start("omi");
  EXPECT_FALSE(omi->IsLoginSuccess(true));
  EXPECT_EQ(Calls(), Strings{"LoginOmi()"});  // at once
  Callback("OnLogout");
  EXPECT_EQ(logins.size(), 1u);  // at the login scene the HTTP login goes again, with the emptied fields
  EXPECT_EQ(logins[0], Form({{"checkID", "dev-42"}, {"userType", "3"}, {"token", ""}, {"userid", ""}}));
  omi->OpenUserLogin();
  Seconds(0.2f);
  EXPECT_TRUE(Calls().empty());
  omi->OpenUserLogin();  // the flag went with the first opening: this one is at once
  EXPECT_EQ(Calls(), Strings{"LoginOmi()"});
  Seconds(0.2f);
  EXPECT_EQ(Calls(), Strings{"LoginOmi()"});  // and the delayed one still follows
}

TEST_F(ClientOrderTest, OMiLoginMessagesShortOrWithoutAConfiguration) {
  ChannelWrapper* omi = Start("omi");
  Callback("OnLoginSuccess", "U*T");
  EXPECT_TRUE(logins.empty());
  EXPECT_FALSE(omi->IsLoginSuccess(false));
  // The trailing star makes a third, empty part, so this message is long enough where "U*T" is
  // not. The empty part adds no "configId", and the "C" of the edition's "C|X|Y" does not take its
  // place: the purchase text below ends in "3:".
  Callback("OnLoginSuccess", "U*T*");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0], Form({{"checkID", "dev-42"}, {"userType", "3"}, {"token", "T"}, {"userid", "U"}}));
  Pay();
  EXPECT_EQ(Calls(), Strings{"PayOmi(ord-1,6,gem_pack,Gems,s1,Ann,s1:r1:3:,r1,10,2,S1)"});
  // Every login message sends a login, no repeat guard.
  Callback("OnLoginSuccess", "U*T*");
  EXPECT_EQ(logins.size(), 2u);
}

TEST_F(ClientOrderTest, OMiLogoutInsideALevelSendsNothingAndCancelsADelayedOpening) {
  ChannelWrapper* omi = Start("omi");
  Callback("OnLoginSuccess", "U*T*C");
  Callback("OnLogout");
  omi->OpenUserLogin();          // delayed by the logout
  ASSERT_EQ(logins.size(), 2u);  // the login, and the logout's at the login scene
  InGame();
  // LogoutOmi() is still expected here, so that call must not hang on the callback which a logout
  // drops inside a level.
  Callback("OnLogoutSuccess");
  EXPECT_EQ(logins.size(), 2u);
  EXPECT_EQ(Calls(), Strings{"LogoutOmi()"});  // after the game's logout step, which sent nothing
  // Half a second is 15 frames. The first OMi test has its delayed opening out by frame 12, so
  // silence here means cancelled, not merely late.
  Seconds(0.5f);
  EXPECT_TRUE(Calls().empty());  // the pending opening went with the return to the login scene
}

TEST_F(ClientOrderTest, WithoutAChannelLoginTheFormIsEmptyAndTheTestPasses) {
  for (const char* key : {"omi", "jingqi", "songshu", "qianyou", "duokemeng"}) {
    SCOPED_TRACE(key);
    Fresh();
    ChannelWrapper* channel = Start(key, "C|X|Y", false);
    EXPECT_TRUE(channel->ReqSDKHttpLogin().empty());
    // Asked with true, a wrapper with a channel login would open it, as OMi does in the first
    // test. The second of waiting afterwards would also reveal an opening that was only delayed.
    EXPECT_TRUE(channel->IsLoginSuccess(true));
    Seconds(1);
    EXPECT_TRUE(Calls().empty());
  }
}

TEST_F(ClientOrderTest, JingqiOpensAfterADelayAndTwoAfterALogout) {
  ChannelWrapper* jingqi = Start("jingqi");
  jingqi->OpenUserLogin();
  Seconds(0.2f);
  EXPECT_TRUE(Calls().empty());
  Seconds(0.2f);
  EXPECT_EQ(Calls(), Strings{"LoginJingqi()"});
  Callback("OnLogoutSuccess");
  EXPECT_FALSE(jingqi->IsLoginSuccess(false));  // from the moment of the callback
  Seconds(0.5f);
  ASSERT_EQ(logins.size(), 1u);  // 0.3 s later, at the login scene
  // The logout empties the token and the user id but still sends both fields. "configId" keeps its
  // value, because it comes from the edition's text and not from the login message.
  EXPECT_EQ(logins[0],
            Form({{"token", ""}, {"checkID", "dev-42"}, {"userType", "3"}, {"userid", ""}, {"configId", "C"}}));
  // After a logout two delays add up: nothing by 0.5 s and the call by 0.7 s, against 0.2 s and
  // 0.4 s for the first opening above.
  jingqi->OpenUserLogin();
  Seconds(0.5f);
  EXPECT_TRUE(Calls().empty());
  Seconds(0.2f);
  EXPECT_EQ(Calls(), Strings{"LoginJingqi()"});
}

TEST_F(ClientOrderTest, JingqiTakesALoginOnlyAtTheLoginScene) {
  ChannelWrapper* jingqi = Start("jingqi");
  InGame();
  // Inside a level this login is dropped altogether, neither sent nor stored, so the player has to
  // log in again. Miquwan differs: it stores such a login for later.
  Callback("OnLoginSuccess", "U*T");
  EXPECT_TRUE(logins.empty());
  EXPECT_FALSE(jingqi->IsLoginSuccess(false));
  AtLogin();
  // A surplus part does no harm: the first two are taken and "extra" appears nowhere in the form.
  Callback("OnLoginSuccess", "U*T*extra");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0],
            Form({{"token", "T"}, {"checkID", "dev-42"}, {"userType", "3"}, {"userid", "U"}, {"configId", "C"}}));
  Callback("OnLoginFail");
  EXPECT_FALSE(jingqi->IsLoginSuccess(false));
}

TEST_F(ClientOrderTest, JingqiExtraTextsFollowTheEditionAsItIsAtPayTime) {
  Start("jingqi", "");
  Callback("OnLoginSuccess", "U*T");
  EXPECT_EQ(logins.at(0).size(), 5u);  // no "configId"
  VersionMgr::Instance().currentVS->paycburl = "notify.example/cb";
  Pay();
  EXPECT_EQ(Calls().at(0), "PayJingqi(6,Gems,Ann,ord-1,U,s1,s1:r1:3::notify.example/cb,Gems,10,r1,Guild,S1)");
}

TEST_F(ClientOrderTest, EveryPayResultOfAFullCallbackChannelReachesTheGame) {
  Start("jingqi");
  Callback("OnPayFail", "");
  Callback("OnPayFail", "cancelled");
  Callback("OnPaySuccess", "x");
  EXPECT_EQ(payFails, 2);
  EXPECT_EQ(paySuccesses, 1);
}

TEST_F(ClientOrderTest, PayFailureWithATextIsNotToldByTheCollectDataReference) {
  struct Case {
    const char* key;
    // How many failures the game hears of for the text "exception". The empty text that follows
    // adds one more in all five channels, so songshu goes from 0 to 1 and juliu from 1 to 2.
    int failsForAText;
  } cases[] = {{"songshu", 0}, {"infox", 0}, {"juliu", 1}, {"dianzhi", 1}, {"yiwansuper", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Fresh();
    // The expectations below are totals, so the count starts from zero for each channel.
    payFails = 0;
    Start(c.key);
    Callback("OnPayFail", "exception");
    EXPECT_EQ(payFails, c.failsForAText);
    Callback("OnPayFail", "");
    EXPECT_EQ(payFails, c.failsForAText + 1);
  }
}

TEST_F(ClientOrderTest, ChannelsWithoutPayResultsTellTheGameNothing) {
  for (const char* key : {"omi", "borui", "caohua", "wandeliu", "changku", "mohe", "qianyou", "youwo"}) {
    SCOPED_TRACE(key);
    Fresh();
    Start(key);
    Callback("OnPaySuccess", "ok");
    Callback("OnPayFail", "");
  }
  EXPECT_EQ(paySuccesses + payFails, 0);
}

TEST_F(ClientOrderTest, AmountsThatAreNotWholeOrOverflowMakeNoPayCall) {
  struct Case {
    const char* key;
    const char* pay;
  } cases[] = {{"youwo", "PayYouwo"},          {"qianyou", "PayQianyou"}, {"miquwan", "PayMiquwan"},
               {"songshu", "PaySongSu"},       {"juliu", "PayJuLiu"},     {"dianzhi", "PayDianZhi"},
               {"yiwansuper", "PayYiwanSuper"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Fresh();
    Start(c.key);
    // "2147483648" is one past the largest int32. For dianzhi the silence also covers the report
    // it sends ahead of a purchase: a refused amount has to stop both calls.
    for (const char* amount : {"6.5", "", "abc", "-", "2147483648", "99999999999"}) {
      auto slots = PaySlots();
      slots[0] = amount;
      Pay(slots);
      EXPECT_TRUE(Calls().empty()) << amount;
    }
    // An ordinary purchase shows that the channel does listen; without it the silence above would
    // prove nothing. Only the last call is compared, because dianzhi calls collectDataDianZhi
    // before it pays.
    Pay();
    auto calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().substr(0, calls.back().find('(')), c.pay);
  }
  EXPECT_GT(log->Count("not a whole number"), 0);
}

TEST_F(ClientOrderTest, ShortEventsAndShortMessagesChangeNothingAndCallNothing) {
  for (const char* key : {"omi", "jingqi", "diyibo", "wanqu", "duokemeng", "songshu", "yiwansuper", "qianyou"}) {
    SCOPED_TRACE(key);
    Fresh();
    ChannelWrapper* channel = Start(key);
    // All fourteen texts are filled in, so it is the number of slots alone that makes the event
    // unusable. The same goes for the three role slots.
    Pay(Strings(14, "x"));
    for (const char* event : {"CREATEROLE", "ROLEENTERGAME", "ROLEUPGRADE"}) Role(event, Strings(3, "x"));
    ZEventCenter::DispatchEvent(ZEvent("USERPAY"));  // no argument array at all
    // An empty message still splits into one empty part, while these channels' login messages
    // carry two or more in the journey table.
    Callback("OnLoginSuccess", "");
    Seconds(0.5f);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(logins.empty());
    EXPECT_FALSE(channel->IsLoginSuccess(false));
  }
}

TEST_F(ClientOrderTest, FenThatWouldWrapIn32BitsMakeNoPayCall) {
  Start("youwo");
  auto slots = PaySlots();
  slots[0] = "42949673";  // times 100 wraps to 4
  Pay(slots);
  EXPECT_TRUE(Calls().empty());
  // Times 100 this is 2147483600, 47 below the int32 maximum. One more, 21474837, would no longer
  // fit.
  slots[0] = "21474836";
  Pay(slots);
  EXPECT_EQ(Calls(), Strings{"PayYouwo(,2147483600,ord-1,s1,r1,Ann,10,s1:r1:3)"});
}

TEST_F(ClientOrderTest, CoinsAndFenThatWouldWrapMakeNoPayCallInEveryChannelThatDerivesThem) {
  struct Case {
    const char* key;
    // 429496730 times 10 and 42949673 times 100 both give 4294967300, which leaves 4 in 32 bits.
    // That is a positive and plausible amount, so looking for a negative result would not catch
    // it.
    const char* wraps;  // times 10 or 100 leaves 32 bits and wraps to a small number
    // The largest amounts that still fit: 2147483640 and 2147483600, against a maximum of
    // 2147483647.
    const char* fits;
  } cases[] = {{"songshu", "429496730", "214748364"},
               {"yiwansuper", "429496730", "214748364"},
               {"juliu", "42949673", "21474836"},
               {"dianzhi", "42949673", "21474836"},
               {"miquwan", "42949673", "21474836"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Fresh();
    Start(c.key);
    auto slots = PaySlots();
    slots[0] = c.wraps;
    Pay(slots);
    EXPECT_TRUE(Calls().empty());
    slots[0] = c.fits;
    Pay(slots);
    EXPECT_FALSE(Calls().empty());
  }
}

TEST_F(ClientOrderTest, AJavaMethodThatThrowsEndsThatCallOnly) {
  Start("borui");
  host->Throw("PayBorui", "java.lang.IllegalStateException", "no pay screen");
  // The host records the call before it throws, and the exception travels through the event
  // dispatch to whoever raised the purchase. The role event after it shows that the listeners and
  // the host go on working.
  EXPECT_THROW(Pay(), wf::JavaError);
  EXPECT_EQ(Calls(), Strings{"PayBorui(s1:r1:3:,Gems,6,s1,S1,r1,Ann)"});  // asked, and refused
  Role("ROLEENTERGAME");
  EXPECT_EQ(Calls(), Strings{"EnterGameBorui(S1,s1,Ann,10)"});
}

TEST_F(ClientOrderTest, MoHeSendsTheLoginAfterASwitchOnlyThroughTheLoginScene) {
  ChannelWrapper* mohe = Start("mohe");
  Callback("SwitchAccount", "1");
  // After a switch the login is held back on arrival and sent within the next 0.4 s. That uses the
  // switch up, which is why the second login below goes out at once.
  Callback("OnLoginSuccess", "T*U");
  EXPECT_TRUE(logins.empty());
  Seconds(0.4f);
  EXPECT_EQ(logins.size(), 1u);
  Callback("OnLoginSuccess", "T2*U2");
  EXPECT_EQ(logins.size(), 2u);  // at once again
  Callback("OnLogout");
  EXPECT_FALSE(mohe->IsLoginSuccess(false));  // the user id goes with the token
  EXPECT_EQ(logins.back(), Form({{"token", ""}, {"userid", ""}, {"checkID", "dev-42"}, {"userType", "3"}}));
}

TEST_F(ClientOrderTest, GamecatWaitsLongerAfterALogout) {
  ChannelWrapper* gamecat = Start("gamecat");
  Callback("OnLogoutSuccess");
  gamecat->OpenUserLogin();
  // Nothing by frame 21 and the opening by frame 27, where OMi's delayed opening takes 12 frames
  // at most.
  Seconds(0.7f);
  EXPECT_TRUE(Calls().empty());
  Seconds(0.2f);
  EXPECT_EQ(Calls(), Strings{"LoginGamecat()"});
}

TEST_F(ClientOrderTest, QianYouNeedsANumericStatusAndPaysWithIntegers) {
  ChannelWrapper* qianyou = Start("qianyou");
  // The message has its seven parts, so only the status "x1" can be the reason for refusing it. In
  // the journey table "007" is accepted and sent as "7": the status goes out as a parsed number,
  // not as the text received.
  Callback("OnLoginSuccess", "x1*U*PU*P*D*TS*SG");
  EXPECT_TRUE(logins.empty());
  EXPECT_FALSE(qianyou->IsLoginSuccess(false));
  Callback("OnLogoutSuccess");
  EXPECT_EQ(Calls(), Strings{"QianyouSwitchCouNumber()"});
  EXPECT_TRUE(logins.empty());  // the game stays where it is
  qianyou->OpenUserLogin();
  EXPECT_TRUE(Calls().empty());  // delayed by the logout
}

TEST_F(ClientOrderTest, R2ReportsOnlyItsTwoLevelsAndLogsOutInPlace) {
  ChannelWrapper* r2 = Start("r2");
  // Four upgrades make two calls. UpdateRole() belongs to level 10, as in the journey table;
  // Guide() comes ahead of it, so one of the levels 5 and 6 causes it and the other sends nothing.
  // "x" is not a number and sends nothing either.
  for (const char* level : {"5", "6", "10", "x"}) {
    auto slots = RoleSlots();
    slots[2] = level;
    Role("ROLEUPGRADE", slots);
  }
  EXPECT_EQ(Calls(), (Strings{"Guide()", "UpdateRole()"}));
  Callback("OnLoginSuccess", "U*TM*SG");
  InGame();
  // Even with a level loading, R2 forgets its login and shows its user center. The next account
  // then arrives through OnUserSwitchSuccess, with the same three parts as a login message.
  Callback("OnLogoutSuccess");
  EXPECT_EQ(Calls(), Strings{"ShowUserCenterR2()"});
  EXPECT_FALSE(r2->IsLoginSuccess(false));
  AtLogin();
  Callback("OnUserSwitchSuccess", "U2*TM2*SG2");
  EXPECT_EQ(logins.back(),
            Form({{"token", "SG2"}, {"time", "TM2"}, {"checkID", "dev-42"}, {"userType", "3"}, {"userid", "U2"}}));
}

TEST_F(ClientOrderTest, CaoHuaReopensItsLoginAtOnceAfterAnSdkLogout) {
  // Three callbacks end a login here, and each takes its own road: OnLogout calls nothing on the
  // host, OnSDKLogoutSuccess opens the login again and OnLogoutSuccess calls LogoutCaoHua().
  ChannelWrapper* caohua = Start("caohua");
  Callback("OnLoginSuccess", "T*U*C");
  Callback("OnLogout");  // sets the flag
  Calls();
  Callback("OnSDKLogoutSuccess");
  EXPECT_EQ(Calls(), Strings{"LoginCaoHua()"});
  // The opening made by the callback did not take the delay away, so this one still waits.
  caohua->OpenUserLogin();
  EXPECT_TRUE(Calls().empty());
  Seconds(0.4f);
  EXPECT_EQ(Calls(), Strings{"LoginCaoHua()"});
  Callback("OnLogoutSuccess");
  EXPECT_EQ(Calls(), Strings{"LogoutCaoHua()"});
}

TEST_F(ClientOrderTest, WanDeLiuKeepsItsEditionConfigurationThroughALogout) {
  Start("wandeliu");
  Callback("OnLoginSuccess", "T*U*N");
  Callback("OnSDKLogoutSuccess");
  EXPECT_EQ(Calls(), Strings{"LoginWanDeLiu()"});
  // The third part is a user name here, not a configuration. "C" comes from the edition's text, so
  // a logout that cleared it would take it out of both the form and the purchase.
  Callback("OnLoginSuccess", "T2*U2*N2");
  EXPECT_EQ(logins.back().back(), (std::pair<std::string, std::string>{"configId", "C"}));
  Pay();
  EXPECT_EQ(Calls(), Strings{"PayWanDeLiu(ord-1,6,60,Gems,s1:r1:3:C)"});
}

TEST_F(ClientOrderTest, MiquwanOpensLaterThanTheFrameAndStoresALoginAwayFromTheLoginScene) {
  ChannelWrapper* miquwan = Start("miquwan");
  miquwan->OpenUserLogin();
  Seconds(0.4f);
  EXPECT_TRUE(Calls().empty());
  Seconds(0.2f);
  EXPECT_EQ(Calls(), Strings{"LoginMiquwan()"});
  Callback("OnLogoutSuccess");
  Seconds(0.4f);  // back at the login scene, which sends the HTTP login
  // The delay after a logout lies between 0.7 s and 0.9 s, while the first opening above came
  // between 0.4 s and 0.6 s.
  miquwan->OpenUserLogin();
  Seconds(0.7f);
  EXPECT_TRUE(Calls().empty());
  Seconds(0.2f);
  EXPECT_EQ(Calls(), Strings{"LoginMiquwan()"});  // the open delay and the re-login delay
  // The logout has already sent a login, so the check below compares with this count and not with
  // zero.
  std::size_t sent = logins.size();
  InGame();
  Callback("OnLoginSuccess", "U*A*P");
  EXPECT_EQ(logins.size(), sent);
  EXPECT_TRUE(miquwan->IsLoginSuccess(false));  // stored, sent from the login scene later
}

TEST_F(ClientOrderTest, DiYiboSkipsEmptyConfigurationFieldsAndCarriesTheQqNotices) {
  // The first field is empty, so the configuration is the next one that holds a text: "C".
  Start("diyibo", "|C|X");
  std::vector<std::string> qq;
  ZEventCenter::AddEventListener(
      "LOGIN_BY_QQ", EventFunc<ZEvent>::FromCallable({0xC1, 1}, [&](ZEvent& ev) { qq.push_back(ev.arg.ToText()); }));
  Callback("OnLoginByQQ", "qq-user");
  EXPECT_EQ(qq, Strings{"qq-user"});
  ZEventCenter::DispatchEvent(ZEvent("OPEN_QQ_LUXURYCANARY"));
  EXPECT_EQ(Calls(), Strings{"LuxurycanaryDiyibo()"});
  // Of the nine parts only the seventh, the user id, and the ninth, the token, reach the form, as
  // the journey table shows in full.
  Callback("OnLoginSuccess", "1*2*3*4*5*6*U*8*A");
  EXPECT_EQ(logins.at(0).back(), (std::pair<std::string, std::string>{"configId", "C"}));
  auto slots = PaySlots();
  // Slot 10 is the guild name. Left empty it goes out as "无", Chinese for "none", and not as an
  // empty argument.
  slots[10] = "";
  Pay(slots);
  EXPECT_EQ(Calls(),
            Strings{"PayDiyibo(ord-1,,3,Gems,6,s1,S1,r1,Ann,10,2,5,无,1:10,s1:r1:3:http-//pay.example-8080/cb)"});
  Callback("OnLoginFail");
  EXPECT_FALSE(logins.empty());
}

TEST_F(ClientOrderTest, IqiyiKeepsItsLoginThroughALogoutAndSwitchesThroughTheLoginScene) {
  ChannelWrapper* iqiyi = Start("iqiyi");
  Callback("OnLoginSuccess", "U*t*s*G");
  Callback("OnLogoutSuccess");
  EXPECT_TRUE(iqiyi->IsLoginSuccess(false));
  // Drops the UserLogoutIqiyi() call of the logout, so that the next check sees the opening alone.
  Calls();
  iqiyi->OpenUserLogin();
  EXPECT_TRUE(Calls().empty());
  Seconds(0.4f);
  EXPECT_EQ(Calls(), Strings{"UserLoginIqiyi()"});
  Callback("LogoutSuccess", "notice");  // sets the flag as well
  // The calls are not read between the callback and this opening, so the empty check covers both:
  // "LogoutSuccess" itself asks nothing of the host.
  iqiyi->OpenUserLogin();
  EXPECT_TRUE(Calls().empty());
  Seconds(0.4f);
  EXPECT_EQ(Calls(), Strings{"UserLoginIqiyi()"});
  Callback("OnUserSwitchSuccess", "U2*t*s*G2");
  ASSERT_EQ(logins.size(), 2u);
  Pay();
  // "G2" is the fourth part of the switch message: the purchase text has to follow the account
  // taken last.
  EXPECT_EQ(Calls(), Strings{"PayIqiyi(6,r1,s1,s1:r1:3::G2)"});
  Callback("OnLoginFail");
  EXPECT_FALSE(iqiyi->IsLoginSuccess(false));
}

TEST_F(ClientOrderTest, JingangCountsTheSessionAsTheLogin) {
  ChannelWrapper* jingang = Start("jingang");
  // The third part goes out as the token. Empty as it is here, it leaves the wrapper not logged in
  // although the user id "U" did arrive.
  Callback("OnLoginSuccess", "U*A*");
  EXPECT_EQ(logins.size(), 1u);  // sent all the same
  EXPECT_FALSE(jingang->IsLoginSuccess(false));
}

TEST_F(ClientOrderTest, ZhiquyouKeepsItsLoginThroughAFailureAndShowsPayResults) {
  ChannelWrapper* zhiquyou = Start("zhiquyou");
  Callback("OnLoginSuccess", "U*A");
  Callback("OnLoginFail");
  Callback("OnExitGameSuccess");
  EXPECT_TRUE(zhiquyou->IsLoginSuccess(false));
  Callback("OnPayFail", "cancelled");
  EXPECT_EQ(payFails, 1);
  auto slots = PaySlots();
  // The standard purchase has "2" in this slot. An empty text becomes "0" in the call, so it
  // neither stops the purchase nor goes out empty.
  slots[11] = "";
  Pay(slots);
  EXPECT_EQ(Calls(), Strings{"PayZhiquyou(5,0,gem_pack,Gems,6,s1:r1:3)"});
}

TEST_F(ClientOrderTest, RoleReportsReadFromSlotsNeedOnlyTheSlotsTheySend) {
  // A null where the report takes nothing is no reason to drop it; a null it would send is.
  struct Case {
    const char* key;
    const char* event;
    // Slot indexes from 0: with the first one null the report must still go out, with the second
    // it must not. Checking that all leading slots are filled would drop jingqi's report, whose
    // unread slot 0 lies ahead of slot 3.
    std::size_t unread, read;
  } cases[] = {{"jingqi", "ROLEUPGRADE", 0, 3},    {"iqiyi", "CREATEROLE", 0, 3},
               {"diyibo", "ROLEENTERGAME", 6, 14}, {"wanqu", "CREATEROLE", 5, 12},
               {"zhiquyou", "ROLEUPGRADE", 0, 10}, {"xiongmaowan", "ROLEENTERGAME", 5, 9},
               {"youxiang", "CREATEROLE", 6, 7},   {"shoumeng", "ROLEUPGRADE", 6, 5},
               {"juliang", "ROLEENTERGAME", 6, 4}, {"duokemeng", "CREATEROLE", 6, 5}};
  // Raises the event with the standard role and one slot set to null. The values are put together
  // by hand because the fixture's slots are strings, which can be empty but not null.
  auto raiseWithNull = [](const char* event, std::size_t slot) {
    auto args = std::make_shared<wf::ValueArray>();
    for (const auto& text : RoleSlots()) args->emplace_back(text);
    (*args)[slot] = wf::Value();
    ZEventCenter::DispatchEvent(ZEvent(event, args));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Fresh();
    Start(c.key);
    raiseWithNull(c.event, c.unread);
    EXPECT_FALSE(Calls().empty());
    raiseWithNull(c.event, c.read);
    EXPECT_TRUE(Calls().empty());
  }
}

TEST_F(ClientOrderTest, ZhiquyouShowsEachPayResultBeforeItsEvent) {
  Start("zhiquyou");
  std::vector<int> shownAtEvent;
  // Makes a listener that notes how often the text is in the log at the moment the event arrives;
  // 1 means the message was shown first. The text is captured by value, as the parameter is gone
  // once this function returns.
  auto seen = [&](const char* text) {
    return [this, &shownAtEvent, text](ZEvent&) { shownAtEvent.push_back(log->Count(text)); };
  };
  ZEventCenter::AddEventListener(PluginsSdkMgr::PAY_SUCCESS,
                                 EventFunc<ZEvent>::FromCallable({0xC2, 1}, seen("Float_normal: 支付成功")));
  ZEventCenter::AddEventListener(PluginsSdkMgr::PAY_FAIL,
                                 EventFunc<ZEvent>::FromCallable({0xC2, 2}, seen("Float_normal: 支付失败cancelled")));
  Callback("OnPaySuccess", "ignored");
  Callback("OnPayFail", "cancelled");
  EXPECT_EQ(shownAtEvent, (std::vector<int>{1, 1}));
  EXPECT_EQ(paySuccesses, 1);
  EXPECT_EQ(payFails, 1);
}

TEST_F(ClientOrderTest, DianZhiAndYiwanSuperWriteNoDebugLines) {
  struct Case {
    const char* key;
    // The logout handler differs by channel, so each row casts the wrapper to a type that has it.
    // A reference cast throws std::bad_cast on another type, so a wrong row cannot pass unnoticed.
    void (*logout)(ChannelWrapper*);
    bool writes;
  } cases[] = {
      {"songshu", [](ChannelWrapper* w) { dynamic_cast<CollectDataWrapper&>(*w).OnSDKLogout(""); }, true},
      {"dianzhi", [](ChannelWrapper* w) { dynamic_cast<PluginDianZhi&>(*w).ResLogoutSuccess(""); }, false},
      {"yiwansuper", [](ChannelWrapper* w) { dynamic_cast<CollectDataWrapper&>(*w).OnGameSwitchSuccess(""); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Fresh();
    // Reset for each channel, because one success and one failure are expected from each.
    paySuccesses = payFails = 0;
    ChannelWrapper* channel = Start(c.key);
    // The handlers are called directly, so that only the wrapper's own lines land in between.
    int before = log->Count(" [INFO]: ");
    // One message serves all three channels: yiwansuper takes three parts, the other two have only
    // "O*T" in the journey table.
    channel->OnLoginSuccess("O*T*SG");
    for (const char* event : {"CREATEROLE", "ROLEENTERGAME", "ROLEUPGRADE"}) Role(event);
    Pay();
    channel->OnPaySuccess("");
    channel->OnPayFail("");
    c.logout(channel);
    int lines = log->Count(" [INFO]: ") - before;
    EXPECT_EQ(lines > 0, c.writes) << lines;
    EXPECT_EQ(paySuccesses, 1);
    EXPECT_EQ(payFails, 1);
    EXPECT_FALSE(Calls().empty());  // the journey reached the host all the same
  }
}

TEST_F(ClientOrderTest, ServerTimeIsRoundedHalvesToEven) {
  Start("duokemeng");
  // 10.5 goes down to 10 and 11.5 up to 12, both even, and 11.4 goes to the nearest, 11. Rounding
  // halves up would send 11 for the first.
  for (double t : {10.5, 11.5, 11.4}) {
    TimeMgr::Instance().SetServerTime(t);
    Role("CREATEROLE");
  }
  auto calls = Calls();
  ASSERT_EQ(calls.size(), 3u);
  // The server time is the call's last argument, so the text after the last comma is the number
  // and the closing bracket.
  EXPECT_EQ(calls[0].substr(calls[0].rfind(',') + 1), "10)");
  EXPECT_EQ(calls[1].substr(calls[1].rfind(',') + 1), "12)");
  EXPECT_EQ(calls[2].substr(calls[2].rfind(',') + 1), "11)");
}

TEST_F(ClientOrderTest, DuokemengLogsOutThenReopensItsLoginInTwoSteps) {
  Start("duokemeng");
  Callback("OnLogoutSuccess");
  // The waits come to 2, 5, 8 and 11 frames in all, since 0.05 s is 1.5 frames and rounds up to 2.
  // The logout call must fall after frame 2 and by frame 5, the login after frame 8 and by frame
  // 11.
  Seconds(0.05f);
  EXPECT_TRUE(Calls().empty());
  Seconds(0.1f);
  EXPECT_EQ(Calls(), Strings{"LogoutDuokemeng()"});
  Seconds(0.1f);
  EXPECT_TRUE(Calls().empty());
  Seconds(0.1f);
  EXPECT_EQ(Calls(), Strings{"LoginDuokemeng()"});
}

TEST_F(ClientOrderTest, ARemadeWrapperPaysOnceAndTheDestroyedOneOpensNothing) {
  ChannelWrapper* jingqi = Start("jingqi");
  jingqi->OpenUserLogin();  // pending when the wrapper goes
  PluginsSdkMgr::Instance().OnDestory();
  Frames(1);
  PluginsSdkMgr::Instance().Init();
  // Longer than the 0.4 s within which jingqi's first opening arrives, so an opening left over
  // from the destroyed wrapper would show up here.
  Seconds(0.5f);
  EXPECT_TRUE(Calls().empty());
  Pay();
  auto calls = Calls();
  // Two calls would mean that the destroyed wrapper still listens for purchases beside the new
  // one.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].substr(0, 10), "PayJingqi(");
}

TEST_F(ClientOrderTest, YiwanSuperSwitchesOnlyWhereTheChannelCanAndLogsInTheSwitchedAccount) {
  ChannelWrapper* yiwan = Start("yiwansuper");
  Callback("OnLoginSuccess", "O*T*SG");
  // The text says that the channel has no account switching. With it the callback leaves the host
  // alone; with another text it asks for the switch.
  Callback("OnLogoutSuccess", "没有切换账号功能");
  EXPECT_TRUE(Calls().empty());
  Callback("OnLogoutSuccess", "switch");
  EXPECT_EQ(Calls(), Strings{"SwitchAccYiwanSuper()"});
  EXPECT_TRUE(yiwan->IsLoginSuccess(false));  // until the channel reports the next account
  Callback("OnUserSwitchSuccess", "O2*T2*SG2");
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins[1],
            Form({{"token", "T2"}, {"checkID", "dev-42"}, {"userType", "3"}, {"userid", "O2"}, {"sign", "SG2"}}));
}

class Shoumeng : public ClientOrderTest {
 protected:
  // The channel with its SDK version as "sdk_switch" gives it.
  ChannelWrapper* StartWith(const std::string& version) {
    // The wrapper exists before the version is set, so its choice of calls must come from reading
    // the version when it is needed, not from a value kept at creation.
    ChannelWrapper* w = Start("shoumeng");
    PluginsSdkMgr::Instance().sdkObj = {{{"shoumeng", version}}};
    return w;
  }
};

TEST_F(Shoumeng, TheFirstOpeningWaitsAndLeavesAMarkerThatOpensTheNextAtOnce) {
  ChannelWrapper* shoumeng = StartWith("1");
  shoumeng->OpenUserLogin();
  // The first opening falls between 0.6 s and 0.8 s. With the marker it leaves, the opening after
  // the logout below comes within 8 frames, as 0.15 s rounds to 5 frames and 0.1 s adds 3.
  Seconds(0.6f);
  EXPECT_TRUE(Calls().empty());
  Seconds(0.2f);
  EXPECT_EQ(Calls(), Strings{"LoginShoumeng()"});
  EXPECT_TRUE(wf::Preferences::Instance().HasKey("isFirstIn"));
  // After a logout a player known on this device who holds no account gets the login without the long wait.
  Callback("LogoutSuccess");
  Seconds(0.15f);
  EXPECT_TRUE(Calls().empty());
  Seconds(0.1f);
  EXPECT_EQ(Calls(), Strings{"LoginShoumeng()"});
  // An exit forgets the marker: the next opening after a logout opens nothing.
  Callback("OnExitGameSuccess");
  EXPECT_FALSE(wf::Preferences::Instance().HasKey("isFirstIn"));
  Callback("OnLogoutSuccess");  // an old SDK: back to the login scene, which reopens the login
  // A second exceeds even the long wait of the first opening, so nothing is still pending when the
  // calls are read.
  Seconds(1);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(Shoumeng, TheSdkVersionChoosesThePayAndLogoutCalls) {
  struct Case {
    const char* version;
    // The border lies between "1.0.1" and "1.0.2". "1.0.10" counts as new, so the parts have to be
    // compared as numbers: as plain text it would sort before "1.0.2".
    bool isNew;
  } cases[] = {{"1", false}, {"1.0.1", false}, {"1.0.2", true}, {"1.0.10", true}, {"2.0", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    ChannelWrapper* shoumeng = StartWith(c.version);
    Callback("OnLoginSuccess", "LA*SD");
    Pay();
    // The newer pay call has the product id as an extra last argument; the rest is the same.
    EXPECT_EQ(Calls(), Strings{c.isNew ? "PayShoumengNew(s1,s1:r1:3:ord-1:http-//pay.example-8080/cb:C,6,gem_pack)"
                                       : "PayShoumeng(s1,s1:r1:3:ord-1:http-//pay.example-8080/cb:C,6)"});
    InGame();
    Callback("OnLogoutSuccess");
    EXPECT_FALSE(shoumeng->IsLoginSuccess(false));
    // The older SDK gets no logout call at all, yet the login has ended in both cases.
    EXPECT_EQ(Calls(), c.isNew ? Strings{"LogoutShoumeng()"} : Strings{});
    // The loop goes on without Fresh(), so the loading state would otherwise carry over into the
    // next version's login.
    AtLogin();
  }
}

}  // namespace
}  // namespace game::testing
