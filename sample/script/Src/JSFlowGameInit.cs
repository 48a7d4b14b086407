// The script layer's entry: start-up makes one and calls Init once the module has loaded.
using System;
using System.Collections;
using Wavefall;

namespace JS.Src {

public class JSFlowGameInit {
  public static JSFlowGameInit Current { get; private set; }
  public bool Inited { get; private set; }
  public int Frames { get; private set; }
  public readonly FlowClock Clock = new FlowClock();

  public void Init() {
    Current = this;
    Inited = true;
    EDebug.Log("script module of content " + ContentVersion.Name + " ready");
    ScriptHost.SetILUpdate(new Action(OnFrame));
    ScriptHost.AddUpdate(Clock);
    ScriptHost.StartRoutine(ShowLogin());
    PKJsApi.Screens.Clear();  // a game started again in the same process begins at the login screen alone
    PKJsApi.Screens.Open("login");
    bool fightAsked = Scenario.checkpoint() > 0 || Scenario.replay().Length > 0;
    if (!ChannelScenario.StartIfAsked(fightAsked)) FightScenario.StartIfAsked();
    SampleScreens.StartIfWanted();
  }

  void OnFrame() { ++Frames; }

  // The login screen appears on the frame after start-up, as the loading board fades.
  IEnumerator ShowLogin() {
    yield return null;
    PKJsApi.Screens.Open("loginReady");
  }
}

// Counts the frames the script layer has been running for, as an update item of the client.
public class FlowClock {
  public int Ticks { get; private set; }
  public void ZUpdate() { ++Ticks; }
}

}
