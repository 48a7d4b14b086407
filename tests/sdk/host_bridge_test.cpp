/*
 * Checks both directions of the bridge between the host and the sdk manager. Messages sent by name
 * to "sdks" must run the right action or event, and the manager's own methods must reach the host
 * as recorded calls with the right arguments. The tests share the manager singleton and the host's
 * call record, and dialog actions leave their trace in a list of texts. A message is followed by
 * one frame before its effect is checked.
 */
#include "core/event_bus.h"
#include "core/util.h"
#include "fight/time_mgr.h"
#include "platform/base/system.h"
#include "platform/base/text.h"
#include "sdk_fixture.h"

namespace game::testing {
namespace {

class HostBridge : public SdkTest {
 protected:
  static PluginsSdkMgr& Mgr() { return PluginsSdkMgr::Instance(); }
  std::vector<std::string> ran;
  void Dialog(const std::string& title, bool cancelable = true) {
    Mgr().ShowDialog(
        title, "content", cancelable, "OK", "Cancel", [this, title] { ran.push_back(title + " ok"); },
        [this, title] { ran.push_back(title + " cancel"); });
  }
  void Answer(const char* method) {
    host->Send("sdks", method, "");
    Frames(1);
  }
};

TEST_F(HostBridge, ADialogSendsItsArgumentsAndRunsOnlyTheAnsweredActionOnce) {
  Dialog("update", false);
  auto calls = host->CallsOf("MakeDialog");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;)V");
  // The signature has an int in third place, so cancelable = false crosses as 0.
  EXPECT_EQ(calls[0].args[2].AsInt(), 0);
  Answer("OnDialogOK");
  // The OK before it used up both actions of the dialog, so this late cancel finds nothing to run.
  Answer("OnDialogCancel");
  EXPECT_EQ(ran, std::vector<std::string>{"update ok"});
}

TEST_F(HostBridge, TheLaterDialogsActionsWinAndAnActionMayOpenTheNextDialog) {
  Dialog("first");
  Dialog("second");
  Answer("OnDialogCancel");
  EXPECT_EQ(ran, std::vector<std::string>{"second cancel"});
  // The OK action opens another dialog while it is still running. Its new actions must survive the
  // end of the old ones, otherwise the second OK would have nothing to run.
  Mgr().ShowDialog(
      "retry", "", true, "OK", "", [this] { Dialog("again"); }, nullptr);
  Answer("OnDialogOK");
  Answer("OnDialogOK");
  EXPECT_EQ(ran.back(), "again ok");
}

TEST_F(HostBridge, CallbacksByNameReachTheManager) {
  int hidden = 0;
  ZEventCenter::AddEventListener(PluginsSdkMgr::OnHideedLogoEvent,
                                 EventFunc<ZEvent>::FromCallable({0x11, 1}, [&](ZEvent&) { ++hidden; }));
  Mgr();
  Answer("OnHideedLogo");
  Answer("OnKeyCodeBack");
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(wf::System::Instance().quitRequested());
  Answer("OnSDKQuit");
  EXPECT_TRUE(wf::System::Instance().quitRequested());
}

TEST_F(HostBridge, TheLogoIsHiddenHalfASecondAfterLoadLogo) {
  Mgr().LoadLogo();
  // Half a second is 15 frames: after 10 the logo must still be there, after 20 it must have been
  // hidden once.
  Frames(10);
  EXPECT_TRUE(host->CallsOf("HideLogo").empty());
  Frames(10);
  EXPECT_EQ(host->CallsOf("HideLogo").size(), 1u);
}

TEST_F(HostBridge, TheHelpPageIsSignedOverTheRawValuesAndSendsThemEscaped) {
  Mgr().StartActivityHelp("ann&b", "s1", "u9", 6);
  EXPECT_TRUE(host->CallsOf("StartActivityHelp").empty());  // the help switch is off
  Mgr().IsOpenTool = true;
  Mgr().HELP_APPKEY = "k";
  VersionMgr::Instance().cch_id = "c#1";
  PathUtil::slots().HELP_URL = "http://help.test/page.php?";
  Mgr().StartActivityHelp("ann&b", "s1", "u9", 6);
  auto calls = host->CallsOf("StartActivityHelp");
  ASSERT_EQ(calls.size(), 1u);
  std::string url = calls[0].args.at(0).AsText();
  std::string t = std::to_string(static_cast<std::int32_t>(TimeMgr::Instance().serverTime()));
  // The signed text is name, uid, openid, sid, time, channel id and key, joined without
  // separators. It holds the raw ann&b and c#1, while the address carries ann%26b and c%231;
  // signing the escaped forms would give another sum.
  std::string sign = Util::MD5Encrypt("ann&bu9u9s1" + t + "c#1k");
  EXPECT_EQ(url, "http://help.test/page.php?uname=ann%26b&sign=" + sign + "&time=" + t +
                     "&sid=s1&uid=u9&openid=u9&cid=c%231&ac=1&pay=6");
  EXPECT_EQ(log->Count(sign), 0);
  EXPECT_EQ(log->Count("url========"), 1);
}

TEST_F(HostBridge, StoreHooksCallTheHostByName) {
  Mgr().OnGooglePayCallBack("gems60");
  Mgr().OnGoogleBuglyPush("PayUrlRequestError", "m");
  EXPECT_EQ(host->CallsOf("PayComsumeEnglish").at(0).args.at(0).AsText(), "gems60");
  EXPECT_EQ(host->CallsOf("BuglyPush").at(0).args.size(), 2u);
  // A receipt list that is too short is refused with an error.
  EXPECT_THROW(Mgr().OnGooglePaySuccess({"only one"}), wf::Error);
}

}  // namespace
}  // namespace game::testing
