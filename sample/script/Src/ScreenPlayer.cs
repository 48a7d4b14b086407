// A player at the sample's screens, for --play-screens: taps the login button, picks the checkpoint from the list,
// switches auto on, casts each skill by hand as it becomes ready, reads the result, watches the replay when the
// fight left one, and goes back to the list. Every tap goes through the touch queue to the button under it, as a
// finger's would; the player waits a moment between taps.
using System;
using Wavefall;

namespace JS.Src {

public class ScreenPlayer {
  const int ThinkFrames = 15;
  // A player gives up after this many logins the server turned down.
  const int LoginTries = 3;
  readonly SampleScreens screens;
  readonly int pick;
  int waited;
  bool fought;
  bool watched;
  bool autoTapped;
  int logins;

  public ScreenPlayer(SampleScreens screens, int pick) {
    this.screens = screens;
    this.pick = pick;
  }

  public void ZUpdate() {
    if (++waited < ThinkFrames) return;
    switch (screens.step) {
      case SampleScreens.Step.Login:
        if (logins == LoginTries) {
          Stop("the login failed " + LoginTries + " times");
          break;
        }
        ++logins;
        Tap("Button_login");
        break;
      case SampleScreens.Step.Picking:
        if (!fought) {
          fought = true;
          Tap("Button_" + pick);
        } else {
          End();
        }
        break;
      case SampleScreens.Step.Fighting:
        if (!screens.playback) Fight();
        break;
      case SampleScreens.Step.Result:
        if (!screens.playback && !watched && screens.record.Length > 0) {
          watched = true;
          Tap("Button_replay");
        } else {
          Tap("Button_back");
        }
        break;
      case SampleScreens.Step.Failed:
        Stop("the screens failed");
        break;
    }
  }

  void Fight() {
    var driver = GameMgr.instance() as GameMgr;
    if (driver == null || !driver.isStart || driver.isBattleEnd) return;
    if (!driver.isAuto && !autoTapped) {
      autoTapped = true;
      Tap("Button_auto");
      return;
    }
    var team = TeamSkillMgr.Instance() as TeamSkillMgr;
    if (team != null && team.isCanUse) {
      Tap("Button_team");
      return;
    }
    for (int slot = 0; slot < SampleProfile.Team.Length; ++slot)
      if (SampleScreens.SkillReady(slot)) {
        Tap("Button_skill" + (slot + 1));
        return;
      }
  }

  void Tap(string button) {
    waited = 0;
    var point = WidgetTools.TouchPoint(screens.Button(button));
    EDebug.Log("player: tapping " + button);
    Scenario.TapAt(point.x, point.y);
  }

  void Stop(string why) {
    ScriptHost.RemoveUpdate(this);
    Scenario.Fail(why);
  }

  void End() {
    ScriptHost.RemoveUpdate(this);
    EDebug.Log("player: done, " + screens.castsByHand + " skills cast by hand");
    Scenario.Finish();
  }
}

}
