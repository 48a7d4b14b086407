// A channel's journey the command line asks for (--channel KEY), played as a new player would: open the channel's
// login at the login scene, wait for the game's login server to answer, create the role and enter the game, buy the
// month card once, then log out in the channel's own screens (where the channel has a logout) and see the login
// gone. The host that stands in for the phone plays the channel's side. A fight asked for beside it follows the
// journey.
using System;
using Wavefall;

namespace JS.Src {

public class ChannelScenario {
  const int Home = 99;
  // Each wait is bounded in frames (30 a second); the headless loop holds its frames while a server is asked.
  const int LoginLimitFrames = 30 * 20;
  const int PayLimitFrames = 30 * 5;
  const int LogoutLimitFrames = 30 * 5;

  readonly string channel;
  readonly bool fightAfter;
  PluginsSdkMgr mgr;
  bool loggedIn, loggedOut;
  string loginAnswer;  // "ok" or "error" once the login server has answered
  string paid = "";    // "yes", "no", or empty while the channel has said nothing
  int waited;

  enum Step { WaitHome, LoggingIn, Paying, LoggingOut, Done }
  Step step = Step.WaitHome;

  ChannelScenario(string channel, bool fightAfter) {
    this.channel = channel;
    this.fightAfter = fightAfter;
  }

  // Started before any fight: the fight scenario waits for the journey's end.
  public static bool StartIfAsked(bool fightAfter) {
    string key = Scenario.channel();
    if (key.Length == 0) return false;
    EDebug.CurrentLogLevels = 4 | 8 | 16 | 32 | 64;
    ScriptHost.AddUpdate(new ChannelScenario(key, fightAfter));
    return true;
  }

  void OnLoginOk(ZEvent e) { loginAnswer = "ok"; }
  void OnLoginError(ZEvent e) { loginAnswer = "error"; }
  void OnPaid(ZEvent e) { paid = "yes"; }
  void OnPayFailed(ZEvent e) { paid = "no"; }

  void Listen(bool on) {
    if (on) {
      ZEventCenter.AddEventListener("SDKLOGINSUCCESS", OnLoginOk);
      ZEventCenter.AddEventListener("SDKLOGINERROR", OnLoginError);
      ZEventCenter.AddEventListener("EV_OnPaySuccess", OnPaid);
      ZEventCenter.AddEventListener("EV_OnPayFail", OnPayFailed);
    } else {
      ZEventCenter.RemoveEventListener("SDKLOGINSUCCESS", OnLoginOk);
      ZEventCenter.RemoveEventListener("SDKLOGINERROR", OnLoginError);
      ZEventCenter.RemoveEventListener("EV_OnPaySuccess", OnPaid);
      ZEventCenter.RemoveEventListener("EV_OnPayFail", OnPayFailed);
    }
  }

  public void ZUpdate() {
    switch (step) {
      case Step.WaitHome:
        if (!SceneMgr.isloading() && SceneMgr.checkPointId() == Home) step = OpenLogin();
        break;
      case Step.LoggingIn:
        step = LoggingIn();
        break;
      case Step.Paying:
        step = Paying();
        break;
      case Step.LoggingOut:
        step = LoggingOut();
        break;
    }
  }

  Step OpenLogin() {
    mgr = SdkApi.PluginsSdkMgr() as PluginsSdkMgr;
    Listen(true);
    EDebug.Log("scenario: opening the login of the channel " + channel);
    if (mgr.IsLoginSuccess(true)) return Stop("the channel " + channel + " counts as logged in before any login");
    Scenario.ChannelAtLogin();
    waited = 0;
    return Step.LoggingIn;
  }

  Step LoggingIn() {
    if (loginAnswer == "error") return Stop("the login server refused the login of the channel " + channel);
    if (loginAnswer == null) {
      if (++waited > LoginLimitFrames) return Stop("the channel " + channel + " did not log in");
      return Step.LoggingIn;
    }
    if (!mgr.IsLoginSuccess(false)) return Stop("the channel " + channel + " lost its login after the server's answer");
    loggedIn = true;
    EDebug.Log("scenario: logged in through the channel " + channel);
    ZEventCenter.DispatchEvent(new ZEvent("CREATEROLE", Role()));
    ZEventCenter.DispatchEvent(new ZEvent("ROLEENTERGAME", Role()));
    EDebug.Log("scenario: entered the game; buying the month card");
    ZEventCenter.DispatchEvent(new ZEvent("USERPAY", Purchase()));
    waited = 0;
    return Step.Paying;
  }

  // A channel that reports no pay result is given the whole wait.
  Step Paying() {
    if (paid == "no") return Stop("the channel " + channel + " reported the purchase as failed");
    if (paid != "yes" && ++waited <= PayLimitFrames) return Step.Paying;
    EDebug.Log("scenario: the purchase ended (" + (paid.Length == 0 ? "no pay result" : "paid") + "); logging out");
    try {
      if (!Scenario.ChannelLogout()) {
        EDebug.Log("scenario: the channel " + channel + " has no logout; the journey ends logged in");
        return End();
      }
    } catch (Exception e) {
      return Stop("the channel " + channel + " cannot log out: " + e.Message);
    }
    waited = 0;
    return Step.LoggingOut;
  }

  Step LoggingOut() {
    // Asked every few frames: the manager writes lines each time it is asked.
    if (++waited % 10 != 0) return Step.LoggingOut;
    if (!mgr.IsLoginSuccess(false)) {
      loggedOut = true;
      EDebug.Log("scenario: logged out of the channel " + channel);
      return End();
    }
    if (waited > LogoutLimitFrames) return Stop("the channel " + channel + " kept its login after the logout");
    return Step.LoggingOut;
  }

  // The sample's player: ids, names, level, server, times, money and the rest of the 17 role texts.
  static object[] Role() {
    return new object[] {"10001", "Ann", "12", "1", "Sample server", "1700000000", "1700000500", "300", "2",
                         "Sample guild", "welcome", "1", "500", "4200", "u10001", "[]", "sdk-token"};
  }

  // The month card for 30 yuan: the 15 pay texts, then its product name and coins again for the channels that read
  // the longer event.
  static object[] Purchase() {
    return new object[] {"30", "order-" + Scenario.seed(), "月卡", "1", "10001", "Ann", "12", "1", "Sample server",
                         "card_month", "Sample guild", "2", "500", "u10001", "300", "月卡", "300"};
  }

  Step End() {
    Listen(false);
    ScriptHost.RemoveUpdate(this);
    Scenario.ChannelEnded(loggedIn, paid, loggedOut);
    if (fightAfter)
      FightScenario.StartIfAsked();
    else
      Scenario.Finish();
    return Step.Done;
  }

  Step Stop(string why) {
    Listen(false);
    ScriptHost.RemoveUpdate(this);
    Scenario.ChannelEnded(loggedIn, paid, loggedOut);
    Scenario.Fail(why);
    return Step.Done;
  }
}

}
