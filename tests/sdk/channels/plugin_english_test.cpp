/*
 * Drives PluginEnglish through host callbacks, game events and simulated frames, then checks what
 * comes out: calls to the Java side, raised pay events, the purchase queue and the ids the manager
 * reports. Every test starts from a started channel with its start-up calls already taken, so an
 * expected call list holds just what the test caused. The poll tests depend on simulated time,
 * where 30 frames make one second. Messages from the host are texts parted by '*', and the tests
 * also pin down that an incomplete one has no effect.
 */
#include "sdk/channels/direct/plugin_english.h"
#include "core/krn.h"
#include "direct_pay_fixture.h"
#include "platform/scene/preferences.h"
#include "sdk/google_pay_mgr.h"

namespace game::testing {
namespace {

class English : public DirectPayTest {
 protected:
  PluginEnglish* english = nullptr;
  void SetUp() override {
    DirectPayTest::SetUp();
    english = Channel<PluginEnglish>("faldorunembix");
    // Drops the calls made while the channel started; without this they would turn up in the first
    // list a test compares.
    TakeCalls();
  }
  int Count(const std::string& method) { return static_cast<int>(host->CallsOf(method).size()); }
  static float Now() { return wf::Clock::Instance().realtimeSinceStartup(); }
};

TEST_F(English, TheStorePollWaitsFifteenSecondsTimesTheCountBetweenChecks) {
  // The wait is 15 s times requestCount, which starts at 1 and grows with each check. The three
  // checks therefore come 15, 30 and 45 s apart, 90 s in all, and the 200 s limit keeps a poll
  // that never fires from looping forever.
  Callback("OnPayQuery", "false");
  float start = english->requestTime;
  EXPECT_TRUE(english->IsCheckPay);
  EXPECT_EQ(english->requestCount, 1u);
  std::vector<float> checks;
  while (checks.size() < 3 && Now() < start + 200) {
    int before = Count("PayCheckEnglish");
    // Stepping a single frame between two counts dates each check to within one frame.
    Frames(1);
    if (Count("PayCheckEnglish") > before) checks.push_back(Now());
  }
  ASSERT_EQ(checks.size(), 3u);
  // One frame is 1/30 s: each check comes in the first frame after its wait.
  EXPECT_GT(checks[0] - start, 15.0f);
  // The bound is one and a half frames, 0.05 s: one for the frame that passes the wait, half a
  // frame as room for float rounding.
  EXPECT_LT(checks[0] - start, 15.0f + 1.5f / 30);
  EXPECT_GT(checks[1] - checks[0], 30.0f);
  EXPECT_LT(checks[1] - checks[0], 30.0f + 1.5f / 30);
  EXPECT_GT(checks[2] - checks[1], 45.0f);
  EXPECT_LT(checks[2] - checks[1], 45.0f + 1.5f / 30);
  EXPECT_EQ(english->requestCount, 4u);
}

TEST_F(English, AnAnswerOfFalseDoesNotRestartARunningPollAndSuccessStopsIt) {
  Callback("OnPayQuery", "false");
  float started = english->requestTime;
  // One second passes, so a restart of the poll would show as a changed requestTime.
  Frames(30);
  Callback("OnPayQuery", "false");
  EXPECT_EQ(english->requestTime, started);
  EXPECT_EQ(english->requestCount, 1u);
  // An answer that is neither false nor success leaves the poll running.
  Callback("OnPayQuery", "maybe");
  EXPECT_TRUE(english->IsCheckPay);
  Callback("OnPayQuery", "success");
  EXPECT_FALSE(english->IsCheckPay);
  // 20 s is longer than the first wait of 15 s, so a poll that was still running would have
  // checked by now.
  Frames(30 * 20);
  EXPECT_EQ(Count("PayCheckEnglish"), 0);
  Callback("OnPayQuery", "false");  // the count carries on: this run waits 30 s
  EXPECT_EQ(english->requestCount, 2u);
  Frames(30 * 20);
  EXPECT_EQ(Count("PayCheckEnglish"), 0);
  // 20 s and 11 s make 31 s, just past the 30 s wait of a run with count 2.
  Frames(30 * 11);
  EXPECT_EQ(Count("PayCheckEnglish"), 1);
  // The host's own start of the poll sets the count back to one.
  Callback("OnRequestInit");
  EXPECT_EQ(english->requestCount, 1u);
  // With the count back at 1 the wait is 15 s: nothing new after 14 s, and the second check in
  // total by 16 s.
  Frames(30 * 14);
  EXPECT_EQ(Count("PayCheckEnglish"), 1);
  Frames(30 * 2);
  EXPECT_EQ(Count("PayCheckEnglish"), 2);
}

TEST_F(English, ALostConnectionIsReportedByTheStageReached) {
  auto lost = [&] {
    ZEventCenter::DispatchEvent(ZEvent("NetWork_DISCONNECTED"));
    return TakeCalls();
  };
  // Before the login stage a lost connection is reported to nobody.
  EXPECT_EQ(lost(), std::vector<JavaCall>{});
  ZEventCenter::DispatchEvent(ZEvent("FLOW_LOGIN"));
  EXPECT_EQ(lost(), (std::vector<JavaCall>{{"LoginEventConncect", {}}}));
  Role(PluginsSdkMgr::ROLEENTERGAME);
  TakeCalls();
  EXPECT_EQ(lost(), (std::vector<JavaCall>{{"EventConnect", {}}}));
  Callback("OnLogoutSuccess");
  // Half a second of frames lets the logout's own calls come out, and TakeCalls drops them, so the
  // next lost() sees its own report alone.
  Frames(15);
  TakeCalls();
  EXPECT_EQ(lost(), (std::vector<JavaCall>{{"LoginEventConncect", {}}}));
}

TEST_F(English, TheLoginScreenMarkIsPushedOnceTheKeyIsThere) {
  ZEventCenter::DispatchEvent(ZEvent("FLOW_LOGIN"));
  // Without the stored key the event pushes nothing and the mark stays at 0, so a later event can
  // still push it.
  EXPECT_EQ(english->isLoginShow, 0);
  EXPECT_EQ(TakeCalls(), std::vector<JavaCall>{});
  wf::Preferences::Instance().SetFloat("FLOW_LOGIN", 2.5f);
  ZEventCenter::DispatchEvent(ZEvent("FLOW_LOGIN"));
  EXPECT_EQ(TakeCalls(), (std::vector<JavaCall>{{"GoogleAnalyticsPush", {"LoginShow", "2.5"}}}));
  Role(PluginsSdkMgr::ROLEENTERGAME);
  TakeCalls();
  ZEventCenter::DispatchEvent(ZEvent("FLOW_LOGIN"));
  EXPECT_EQ(TakeCalls(), std::vector<JavaCall>{});
  EXPECT_EQ(english->isLoginShow, 1);  // no longer heard, so the stage stays
}

TEST_F(English, InitPushesTheStoredDownloadMarksInTheirOrder) {
  auto& prefs = wf::Preferences::Instance();
  prefs.SetString("FLOW_FIRSTDOWNLOAD_END", "12.5");
  prefs.SetString("FLOW_HOTUPDATE_START", "3:1024");
  english->Init();
  // The hot update mark was stored second but is pushed first: the order is the channel's and not
  // that of writing.
  EXPECT_EQ(TakeCalls(), (std::vector<JavaCall>{{"GoogleAnalyticsPush", {"FLOW_HOTUPDATE_START", "3:1024"}},
                                                {"GoogleAnalyticsPush", {"FLOW_FIRSTDOWNLOAD_END", "12.5"}}}));
  // Pushing a mark does not remove it from the preferences.
  EXPECT_TRUE(prefs.HasKey("FLOW_HOTUPDATE_START"));
  // A second Init adds no listener: one pay event makes one pay call.
  Pay();
  EXPECT_EQ(Count("PayEnglish"), 1);
}

// Looks at the purchase queue from inside the PAY_SUCCESS event. The flag starts as true, so a
// listener that is never called fails the test too.
struct OrderWatch {
  bool queuedBeforeSuccess = true;
  bool throwOnSuccess = false;
  void OnPaid(ZEvent&) {
    queuedBeforeSuccess = !KRN::GooglePayMgr()->payInfoList.empty();
    if (throwOnSuccess) throw wf::Error("a listener failed");
  }
};

TEST_F(English, APurchaseIsAnnouncedFirstAndQueuedEvenWhenAListenerThrows) {
  // Eight parts joined by '*'; the first is the order id under which the purchase is queued.
  const std::string purchase = "GPA.1*com.wf*gems_6*1700000000*0*ptok*sig*s1:r1:3:6";
  OrderWatch watch;
  // The listener points at watch, a local, so it has to be removed before watch goes out of scope.
  auto listener = EventFunc<ZEvent>::Bind<&OrderWatch::OnPaid>(&watch);
  ZEventCenter::AddEventListener(PluginsSdkMgr::PAY_SUCCESS, listener);
  Callback("OnPaySuccess", purchase);
  EXPECT_EQ(paySuccesses, 1);
  EXPECT_FALSE(watch.queuedBeforeSuccess);
  ASSERT_EQ(KRN::GooglePayMgr()->payInfoList.size(), 1u);
  EXPECT_EQ(KRN::GooglePayMgr()->payInfoList[0].orderid, "GPA.1");

  watch.throwOnSuccess = true;
  Callback("OnPaySuccess", "GPA.2*com.wf*gems_6*1700000000*0*ptok*sig*s1:r1:3:6");
  // The throwing listener must not cost the player the purchase: the second one joins the first in
  // the queue.
  EXPECT_EQ(KRN::GooglePayMgr()->payInfoList.size(), 2u);
  ZEventCenter::RemoveEventListener(PluginsSdkMgr::PAY_SUCCESS, listener);
}

TEST_F(English, ACutOffPurchaseIsNeitherAnnouncedNorQueued) {
  // The second message has seven of the eight parts, lacking just the last one.
  for (const char* message : {"", "GPA.1*com.wf*gems_6*1700000000*0*ptok*sig"}) {
    Callback("OnPaySuccess", message);
    EXPECT_EQ(paySuccesses, 0) << message;
    EXPECT_TRUE(KRN::GooglePayMgr()->payInfoList.empty()) << message;
  }
  // The purchase token of a rejected message must not reach the log.
  EXPECT_EQ(log->Count("ptok"), 0);
}

TEST_F(English, PayFailuresAndCancelsRaiseTheFailEventAndConsumptionReachesTheQueue) {
  Callback("OnPayFail", "x");
  Callback("OnPayCancel");
  // A failure and a cancel raise the same event, hence two.
  EXPECT_EQ(payFails, 2);
  Callback("OnPaySuccess", "GPA.1*com.wf*gems_6*1700000000*0*ptok*sig*s1:r1:3:6");
  // The order id alone finds the queued purchase to remove.
  Callback("OnPayConsumeSuccess", "GPA.1");
  EXPECT_TRUE(KRN::GooglePayMgr()->payInfoList.empty());
}

TEST_F(English, TheManagerReadsTheReportedIdsAndALogoutKeepsTheCurrency) {
  auto& mgr = PluginsSdkMgr::Instance();
  EXPECT_EQ(mgr.AppsFlyer_getUID(), "unknown");
  Callback("OnGetSystemLanguage", "USD");
  // Seven parts: user id, token, device id, Android id, then the AppsFlyer, Adjust and gps ids.
  Callback("OnLoginSuccess", "u1*t1*d1*a1*af1*ad1*g1");
  EXPECT_EQ(mgr.changeCurrency(), "USD");
  EXPECT_EQ(mgr.Kochava_getDeviceId(), "d1");
  EXPECT_EQ(mgr.Kochava_getAndroidId(), "a1");
  EXPECT_EQ(mgr.AppsFlyer_getUID(), "af1");
  EXPECT_EQ(mgr.Adjust_getAdid(), "ad1");
  EXPECT_EQ(mgr.Getgps_adid(), "g1");
  Callback("LogOut");  // only the account and the device ids go
  EXPECT_EQ(english->Token, "");
  EXPECT_EQ(mgr.Kochava_getDeviceId(), "");
  EXPECT_EQ(mgr.AppsFlyer_getUID(), "af1");
  Callback("OnLogoutSuccess");
  // OnLogoutSuccess goes further than LogOut and puts the AppsFlyer id back to its starting value,
  // yet the currency outlives both.
  EXPECT_EQ(mgr.AppsFlyer_getUID(), "unknown");
  EXPECT_EQ(mgr.changeCurrency(), "USD");
}

TEST_F(English, AShortLoginMessageChangesNothing) {
  Callback("OnLoginSuccess", "u1*t1*d1*a1*af1*ad1*g1");
  // Two parts instead of seven: the message is dropped whole, so no mix of old and new account can
  // arise.
  Callback("OnLoginSuccess", "u2*t2");
  EXPECT_EQ(english->Token, "t1");
  EXPECT_EQ(english->uid, "u1");
  EXPECT_EQ(log->Count("t2"), 0);
}

TEST_F(English, TheFramesInitExitAndLogoutFailuresAreNotThisChannelsNames) {
  for (const char* callback : {"OnInitSuccess", "OnInitFail", "OnExitGameFail", "OnLogoutFail"})
    Callback(callback, "m");
  EXPECT_EQ(log->Count("SDK "), 0);
  EXPECT_EQ(TakeCalls(), std::vector<JavaCall>{});
}

}  // namespace
}  // namespace game::testing
