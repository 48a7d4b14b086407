// The sample's own screens, for a player at the window: a login screen that logs in through the account login and
// then enters the game server the login names, the list of the sample's checkpoints (one of which, the arena at
// dusk, needs the content's sub-package: the list downloads it when it is picked and enters it once it is there),
// the fight's buttons (each hero's skill, the team skill and the auto switch), the result with its stars, and a
// replay of the fight just fought when it left one (the duel, the one fight against another player's team, is
// recorded; the record is kept in memory). A run with a scenario on the command line plays that instead;
// --play-screens hands these screens to a player who taps through them.
using System;
using System.Collections.Generic;
using Wavefall;

namespace JS.Src {

public class SampleScreens {
  const int Home = 99;
  const string LoginPath = "UI/Screens/Panel_login.prefab";
  const string ListPath = "UI/Screens/Panel_checkpoints.prefab";
  const string FightPath = "UI/Screens/Panel_fight.prefab";
  const string ResultPath = "UI/Screens/Panel_result.prefab";
  // The name the sample's player logs in with; the development login server takes any.
  const string Account = "sample_player";
  // Screens that have not loaded in this many frames are missing.
  const int ScreenLimitFrames = 300;

  public static readonly int[] Checkpoints = {
    1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013,
    1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1040, PanelGallery.Checkpoint, 1042
  };

  public static SampleScreens Current { get; private set; }

  public static void StartIfWanted() {
    bool byPlayer = Scenario.playScreens() > 0;
    // A scenario of the command line plays itself; a headless run without one ends at the login scene.
    bool scenario = Scenario.checkpoint() > 0 || Scenario.replay().Length > 0 || Scenario.channel().Length > 0;
    if (!byPlayer && (scenario || Scenario.headless())) return;
    Current = new SampleScreens();
    Current.ListenToSubPackage();
    ScriptHost.AddUpdate(Current);
    if (byPlayer) {
      EDebug.CurrentLogLevels = 4 | 8 | 16 | 32 | 64;
      ScriptHost.AddUpdate(new ScreenPlayer(Current, Scenario.playScreens()));
    }
  }

  public enum Step { WaitHome, LoadingScreens, Login, LoggingIn, Picking, Downloading, Entering, Fighting, Packing,
                     Result, AskPlayback, Leaving, Gallery, Failed }
  public Step step = Step.WaitHome;

  // The screens, once made, and their buttons by name.
  object login, list, fight, result;
  readonly Dictionary<string, object> buttons = new Dictionary<string, object>();
  int screensLeft = 4;
  int waited;

  // The fight in hand.
  public int checkpoint;
  int passType;
  int openingPlot;
  bool openingPlotDue;
  int loadedScene = -1;
  public string outcome;
  public int stars;
  public bool playback;
  // The record of the last recorded fight, as the recorder packed it, and the checkpoint it names.
  public string record = "";
  int recordCheckpoint;
  bool recordPacked;
  FightWaves waves;
  string[] heroNames = new string[0];
  bool castByHand;
  public int castsByHand;
  public GameServerLink gameServer;
  // The sub-package dialog the client asked for during the last attempt to enter, or -1.
  int downloadDialog = -1;
  bool downloaded;

  static ReplayMgr Recorder { get { return ReplayMgr.Instance() as ReplayMgr; } }
  static GameMgr Driver { get { return GameMgr.instance() as GameMgr; } }
  static TeamSkillMgr TeamSkill { get { return TeamSkillMgr.Instance() as TeamSkillMgr; } }
  static SubAssetMgr SubAssets { get { return KRN.SubAssetMgr; } }

  public object Button(string name) {
    object button;
    return buttons.TryGetValue(name, out button) ? button : null;
  }

  public void ZUpdate() {
    switch (step) {
      case Step.WaitHome:
        if (!SceneMgr.isloading() && SceneMgr.checkPointId() == Home) step = LoadScreens();
        break;
      case Step.LoadingScreens:
        if (screensLeft == 0) step = ShowLogin("");
        else if (++waited > ScreenLimitFrames) step = Fail("the sample's screens did not load");
        break;
      case Step.Downloading:
        if (downloaded) step = Enter();
        else Text(list, "Label_player", "正在下载分包资源 " + SubAssets.ProgressString);
        break;
      case Step.Entering:
        if (loadedScene == checkpoint) step = Started();
        break;
      case Step.Fighting:
        step = Fighting();
        break;
      case Step.Packing:
        if (recordPacked) step = Packed();
        break;
      case Step.Leaving:
        if (loadedScene == Home) step = ShowList();
        break;
      case Step.AskPlayback:
        if (loadedScene == Home) step = Ask();
        break;
    }
  }

  // ---- screens

  Step LoadScreens() {
    Listen();
    waited = 0;
    AssetMgr.LoadAssetAsync(LoginPath, new Action<object>(o => login = Made(LoginPath, new[] { "Button_login" })));
    var items = new List<string>();
    foreach (int id in Checkpoints) items.Add("Button_" + id);
    AssetMgr.LoadAssetAsync(ListPath, new Action<object>(o => list = Made(ListPath, items.ToArray())));
    AssetMgr.LoadAssetAsync(FightPath, new Action<object>(o => fight = Made(FightPath, new[] {
      "Button_team", "Button_skill1", "Button_skill2", "Button_skill3", "Button_auto" })));
    AssetMgr.LoadAssetAsync(ResultPath, new Action<object>(o => result = Made(ResultPath, new[] {
      "Button_replay", "Button_back" })));
    return Step.LoadingScreens;
  }

  // Makes a screen under the UI root, hidden, with its buttons wired to OnButton.
  object Made(string path, string[] names) {
    var template = AssetMgr.GetLoadedAsset(path);
    if (template == null) return null;  // the wait in LoadingScreens reports it
    var made = SceneNodeInstantiate.Instantiate(template);
    SceneNodeHierarchy.ChangeParent(made, ScriptHost.FindGameObject("UI Root"));
    foreach (string name in names) {
      var go = SceneNodeVisitor.FindChild(made, name);
      var button = ScriptComponentExtension.AddComponent(go, "ButtonClickState") as ButtonClickState;
      button.interval_max_time = 3600;  // a held press is one press, not a run of them
      string pressed = name;
      button.set_onClick(new Action<object, bool>((b, down) => { if (down) OnButton(pressed); }));
      buttons[name] = go;
    }
    WidgetTools.SetActive(made, false);
    --screensLeft;
    return made;
  }

  void Show(object screen) {
    foreach (object s in new[] { login, list, fight, result }) WidgetTools.SetActive(s, s == screen);
  }
  static void Text(object screen, string child, string text) {
    WidgetTools.SetText(SceneNodeVisitor.FindChild(screen, child), text);
  }
  void ButtonText(string button, string text) {
    WidgetTools.SetText(SceneNodeVisitor.FindChild(Button(button), "Label"), text);
  }

  Step ShowLogin(string status) {
    Show(login);
    Text(login, "Label_status", status);
    EDebug.Log("screens: the login screen");
    return Step.Login;
  }

  Step ShowList() {
    Show(list);
    Text(list, "Label_player", Account + " 已登录");
    foreach (int id in Checkpoints) {
      string name = id == PanelGallery.Checkpoint ? "界面一览" : Rows.Text(Rows.Get("checkpoint", id), "name");
      ButtonText("Button_" + id, id + "\n" + name);
    }
    EDebug.Log("screens: the checkpoint list");
    return Step.Picking;
  }

  void OnButton(string name) {
    if (step == Step.Login && name == "Button_login") step = LogIn();
    else if (step == Step.Picking && name.StartsWith("Button_")) step = Pick(int.Parse(name.Substring(7)));
    else if (step == Step.Fighting && !playback) FightButton(name);
    else if (step == Step.Result && name == "Button_back") step = GoHome();
    else if (step == Step.Result && name == "Button_replay" && record.Length > 0) step = AskPlayback();
  }

  // ---- login: the account login posts to the login server; its answer comes back as an event.

  Step LogIn() {
    Text(login, "Label_status", "正在登录……");
    EDebug.Log("screens: logging in as " + Account);
    var sdk = SdkApi.PluginsSdkMgr() as PluginsSdkMgr;
    sdk.ReqHttpLogin(Account, "");
    return Step.LoggingIn;
  }

  void OnLoggedIn(ZEvent e) {
    if (step != Step.LoggingIn) return;
    string answer = e.arg == null ? "" : e.arg.ToString();
    if (!answer.Contains("\"code\": 0") && !answer.Contains("\"code\":0")) {
      EDebug.Log("screens: the login server refused the login");
      step = ShowLogin("登录失败，请重试");
      return;
    }
    EDebug.Log("screens: logged in");
    gameServer = GameServerLink.Connect(answer, Account);
    step = ShowList();
  }

  void OnLoginFailed(ZEvent e) {
    if (step != Step.LoggingIn) return;
    EDebug.Log("screens: the login server did not answer");
    step = ShowLogin("登录失败，请重试");
  }

  // ---- a fight

  Step Pick(int id) {
    if (id == PanelGallery.Checkpoint) {
      EDebug.Log("screens: opening the panel gallery");
      Show(null);
      ScriptHost.AddUpdate(new PanelGallery());
      return Step.Gallery;
    }
    var row = Rows.Get("checkpoint", id);
    if (row.Count == 0) return step;
    checkpoint = id;
    passType = (int)Rows.Number(row, "passType");
    openingPlot = (int)Rows.Number(row, "enterPlotId");
    playback = false;
    downloaded = false;
    return Enter();
  }

  Step Enter() {
    outcome = null;
    stars = 0;
    SampleProfile.Load(checkpoint);
    bool recording = !playback && SampleProfile.FightsAnotherPlayer(checkpoint);
    if (recording) Recorder.StartRecording();
    downloadDialog = -1;
    if (!SceneMgr.RequestEnter((uint)checkpoint)) {
      // Assets that are still missing make the client ask for the sub-package dialog inside the call.
      if (downloadDialog >= 0) return Download();
      EDebug.LogWarning("screens: checkpoint " + checkpoint + " cannot be entered");
      return ShowList();
    }
    EDebug.Log("screens: entering checkpoint " + checkpoint + (playback ? " to watch its replay" : ""));
    Show(null);
    loadedScene = -1;
    waves = new FightWaves(passType);
    SceneMgr.LoadScene(checkpoint);
    return Step.Entering;
  }

  Step Started() {
    PKJsApi.Screens.Open("combat");
    ZEventCenter.DispatchEvent(new ZEvent("ENTER_FUBEN"));
    openingPlotDue = openingPlot > 0;
    var names = new List<string>();
    foreach (int hero in SampleProfile.Team) names.Add(Rows.Text(Rows.Get("heros", hero), "name"));
    heroNames = names.ToArray();
    Show(fight);
    foreach (string b in new[] { "Button_team", "Button_skill1", "Button_skill2", "Button_skill3", "Button_auto" })
      WidgetTools.SetActive(Button(b), !playback);
    EDebug.Log("screens: checkpoint " + checkpoint + " loaded");
    return Step.Fighting;
  }

  Step Fighting() {
    if (outcome != null) return Ended();
    if (openingPlotDue && !ShotRunning()) {
      openingPlotDue = false;
      PKJsApi.ShowPlot(openingPlot);
    }
    var driver = Driver;
    if (driver == null) return Step.Fighting;
    string info = Rows.Text(Rows.Get("checkpoint", checkpoint), "name") + "    剩余 " + driver.time + " 秒";
    Text(fight, "Label_info", playback ? "回放：" + info : info);
    if (playback) return Step.Fighting;
    if (driver.isStart) waves.Raise();
    ButtonText("Button_auto", driver.isAuto ? "自动：开" : "自动：关");
    for (int i = 0; i < 3; ++i) ButtonText("Button_skill" + (i + 1), SkillText(i));
    var team = TeamSkill;
    ButtonText("Button_team", team != null && team.isCanUse ? "合击\n就绪" : "合击");
    return Step.Fighting;
  }

  // A hero's button: its name, and its rage until its skill is ready.
  string SkillText(int slot) {
    if (slot >= heroNames.Length) return "";
    var hero = Hero(slot);
    if (hero == null) return heroNames[slot] + "\n阵亡";
    if (ActiveSkill(hero) == null) return heroNames[slot];
    if (SkillReady(slot)) return heroNames[slot] + "\n技能就绪";
    return heroNames[slot] + "\n怒气 " + (hero.maxRage > 0 ? (int)(100 * hero.rage / hero.maxRage) : 0) + "%";
  }

  // The living hero of the team's slot, or null.
  public static CombatEntity Hero(int slot) {
    if (slot >= SampleProfile.Team.Length) return null;
    foreach (object o in HeroMgr.GetAllHeros()) {
      var hero = o as CombatEntity;
      if (hero != null && hero.id == SampleProfile.Team[slot] && !hero.isDeath) return hero;
    }
    return null;
  }

  // The hero's own skill, cast by its button; null for a hero without one.
  static Skill ActiveSkill(CombatEntity hero) {
    var ctrl = hero == null ? null : hero.fightCtrl as FightCtrl;
    return ctrl == null ? null : ctrl.activeSkill as Skill;
  }

  // The hero's skill would be cast now: its rage is full and the skill's own checks pass.
  public static bool SkillReady(int slot) {
    var hero = Hero(slot);
    var skill = ActiveSkill(hero);
    return skill != null && (hero.fightCtrl as FightCtrl).CanUseSkill(skill.index) == 1;
  }

  // The fight's buttons cast through the calls the fight's own skill buttons make.
  void FightButton(string name) {
    var driver = Driver;
    if (driver == null || !driver.isStart || driver.isBattleEnd) return;
    if (name == "Button_auto") {
      driver.SetAutoMode(!driver.isAuto);
      EDebug.Log("screens: auto " + (driver.isAuto ? "on" : "off"));
    } else if (name == "Button_team") {
      var team = TeamSkill;
      if (team == null || !team.isCanUse) return;
      if (team.UseSkill()) {
        ++castsByHand;
        EDebug.Log("screens: the team skill is cast by hand");
      }
    } else if (name.StartsWith("Button_skill")) {
      int slot = int.Parse(name.Substring(12)) - 1;
      var hero = Hero(slot);
      var skill = ActiveSkill(hero);
      if (skill == null) return;
      castByHand = true;
      (hero.fightCtrl as FightCtrl).UseSkillUI(skill.index, null);
      castByHand = false;
    }
  }

  // A skill cast from a hero's button reports its success here, inside the call.
  void OnSkillUsed(ZEvent e) {
    if (!castByHand) return;
    ++castsByHand;
    EDebug.Log("screens: a hero's skill is cast by hand");
  }

  static bool ShotRunning() {
    var shots = CameraShotMgr.Instance() as CameraShotMgr;
    return shots != null && shots.isCameraShotRunning;
  }

  Step Ended() {
    if (playback) {
      EDebug.Log("screens: the replay of checkpoint " + checkpoint + " ended: " + outcome);
      Recorder.ExitREC();
      return ShowResult();
    }
    EDebug.Log("screens: checkpoint " + checkpoint + " ended: " + outcome + ", " + stars + " stars");
    Scenario.FightEnded(checkpoint, passType, outcome, stars);
    if (!SampleProfile.FightsAnotherPlayer(checkpoint)) return ShowResult();
    recordPacked = false;
    Recorder.EndREC(outcome == "win");
    return Step.Packing;
  }

  Step Packed() {
    record = Recorder.curJson;
    recordCheckpoint = checkpoint;
    if (record.Length == 0)
      EDebug.LogWarning("screens: the fight of checkpoint " + checkpoint + " left no replay record");
    return ShowResult();
  }

  bool HasRecord { get { return record.Length > 0 && recordCheckpoint == checkpoint; } }

  Step ShowResult() {
    Show(result);
    bool win = outcome == "win";
    if (playback) {
      Text(result, "Label_result", "回放结束");
      Text(result, "Label_stars", win ? "胜利" : "失败");
      Text(result, "Label_note", "");
    } else {
      Text(result, "Label_result", win ? "胜利" : "失败");
      Text(result, "Label_stars", StarText(stars));
      Text(result, "Label_note", HasRecord ? "这场战斗留有回放" : "只有对决（1013）留有回放");
    }
    bool canReplay = !playback && HasRecord;
    WidgetTools.SetActive(Button("Button_replay"), canReplay);
    WidgetTools.SetLocalPosition(Button("Button_back"), new Vector3(canReplay ? 220 : 0, -200, 0));
    EDebug.Log("screens: the result panel shows " + (playback ? "the replay's end: " + outcome
                                                            : outcome + " with " + StarText(stars)));
    return Step.Result;
  }

  // Up to three stars as stars, a grade above that as a number.
  public static string StarText(int count) {
    if (count > 3) return count + " 星";
    return new string('★', count) + new string('☆', 3 - count);
  }

  Step GoHome() {
    PKJsApi.Screens.Close("combat");
    Show(null);
    loadedScene = -1;
    SceneMgr.LoadScene(Home);
    return Step.Leaving;
  }

  // ---- the replay: the record goes to the recorder, which asks for its checkpoint; that is entered from home.

  Step AskPlayback() {
    PKJsApi.Screens.Close("combat");
    Show(null);
    loadedScene = -1;
    SceneMgr.LoadScene(Home);
    playback = true;
    return Step.AskPlayback;
  }

  // The recorder answers inside the call, asking for the recorded checkpoint; a record it cannot read fails back
  // here, and the player is back at the list.
  Step Ask() {
    checkpoint = 0;
    try {
      ZEventCenter.DispatchEvent(new ZEvent("GET_REPLAYDATA", record));
    } catch (Exception e) {
      EDebug.LogWarning("screens: the replay cannot be played: " + e.Message);
    }
    if (checkpoint > 0) {
      EDebug.Log("screens: playing the replay of checkpoint " + checkpoint);
      return Enter();
    }
    playback = false;
    return ShowList();
  }

  void OnEnterCheckPoint(ZEvent e) {
    if (step != Step.AskPlayback || !Convert.ToBoolean(e.arg) || e.arg1 == null) return;
    var row = Rows.Get("checkpoint", Convert.ToInt32(e.arg1));
    if (row.Count == 0) return;
    checkpoint = Convert.ToInt32(e.arg1);
    passType = (int)Rows.Number(row, "passType");
    openingPlot = (int)Rows.Number(row, "enterPlotId");
  }

  // ---- the sub-package: the player agrees to download it when a checkpoint needs it, and enters once it is there

  Step Download() {
    if (downloadDialog == 3) {
      EDebug.LogWarning("screens: the sub-package download failed; checkpoint " + checkpoint + " cannot be entered");
      return ShowList();
    }
    if (downloaded) {
      EDebug.LogWarning("screens: checkpoint " + checkpoint + " still misses assets after the download");
      return ShowList();
    }
    if (downloadDialog == 0) {
      EDebug.Log("screens: checkpoint " + checkpoint + " needs the sub-package; downloading it");
      SubAssets.StartDown();
    } else {
      EDebug.Log("screens: checkpoint " + checkpoint + " waits for the sub-package download");
    }
    return Step.Downloading;
  }

  // 0 not started, 1 running, 2 the offer at login (not on Wi-Fi), 3 stopped after a file failed three times.
  void OnDownloadDialog(ZEvent e) {
    downloadDialog = Convert.ToInt32(e.arg);
    EDebug.Log("screens: heard SHOW_DOWNASSET_DIALOG " + downloadDialog);
    if (step == Step.Downloading && downloadDialog == 3) step = Download();
  }
  void OnDownloadStarted(ZEvent e) { EDebug.Log("screens: heard Sub_START_LOAD"); }
  void OnDownloadComplete(ZEvent e) {
    EDebug.Log("screens: heard Sub_DOWN_COMPLETE");
    downloaded = true;
  }

  // ---- what the fight tells

  void OnSceneLoaded(ZEvent e) {
    if (e.arg == null) return;
    loadedScene = Convert.ToInt32(e.arg);
  }
  void OnWin(ZEvent e) {
    if (step != Step.Fighting) return;
    var finish = e.arg as CSCheckFinishData;
    stars = finish == null ? 0 : (int)finish.stars;
    outcome = "win";
  }
  void OnLose(ZEvent e) {
    if (step == Step.Fighting) outcome = "lose";
  }
  void OnWaveEnded(ZEvent e) {
    if (step == Step.Fighting && waves != null) waves.WaveEnded();
  }
  // The win's plot: the sample has none to show, so it ends at once.
  void OnOpenPlot(ZEvent e) {
    if (step == Step.Fighting) ZEventCenter.DispatchEvent(new ZEvent("PLOT_END"));
  }
  // A playback's end carries the recorded outcome.
  void OnPlaybackEnded(ZEvent e) {
    if (step == Step.Fighting && playback) outcome = Convert.ToBoolean(e.arg) ? "win" : "lose";
  }
  void OnRecordPacked(ZEvent e) { recordPacked = true; }

  // From the start: the downloader makes its offer when the login scene first loads, before the screens show.
  void ListenToSubPackage() {
    ZEventCenter.AddEventListener("SHOW_DOWNASSET_DIALOG", OnDownloadDialog);
    ZEventCenter.AddEventListener("Sub_START_LOAD", OnDownloadStarted);
    ZEventCenter.AddEventListener("Sub_DOWN_COMPLETE", OnDownloadComplete);
  }

  void Listen() {
    ZEventCenter.AddEventListener("SDKLOGINSUCCESS", OnLoggedIn);
    ZEventCenter.AddEventListener("SDKLOGINERROR", OnLoginFailed);
    ZEventCenter.AddEventListener("SCENE_LOAD_OK", OnSceneLoaded);
    ZEventCenter.AddEventListener("GAMEWIN", OnWin);
    ZEventCenter.AddEventListener("GAMELOST", OnLose);
    ZEventCenter.AddEventListener("OPEN_PlotMgr", OnOpenPlot);
    ZEventCenter.AddEventListener("BATTLE_ENDED", OnWaveEnded);
    ZEventCenter.AddEventListener("SKILL_USING_SUCCESS", OnSkillUsed);
    ZEventCenter.AddEventListener(ReplayMgr.EnterCheckPoint, OnEnterCheckPoint);
    ZEventCenter.AddEventListener(ReplayMgr.OpenHurtInfo, OnPlaybackEnded);
    ZEventCenter.AddEventListener(ReplayMgr.REC_COMPRESS, OnRecordPacked);
  }

  Step Fail(string why) {
    EDebug.LogError("screens: " + why);
    return Step.Failed;
  }
}

}
