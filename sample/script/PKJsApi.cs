// What the client calls in the script layer by name. Each method moves the script layer's own screen state;
// the screens themselves are drawn by the UI layer once it exists.
using System.Collections.Generic;
using Wavefall;

public class PKJsApi {
  // The stack of open screens, newest last, and what the client asked for most recently.
  public static class Screens {
    static readonly List<string> open = new List<string>();
    public static IList<string> List() { return open; }
    public static void Open(string name) {
      open.Remove(name);
      open.Add(name);
    }
    public static void Close(string name) { open.Remove(name); }
    public static string Top { get { return open.Count == 0 ? null : open[open.Count - 1]; } }
    public static void Clear() { open.Clear(); }
  }

  public int LoadedDataCount { get; private set; }
  public int LastCollectedCheckpoint { get; private set; }
  public int StartAniKind { get; private set; }
  public readonly List<int> PlayedPlots = new List<int>();
  public readonly List<int> TriggeredGuides = new List<int>();
  public string OppoInfo { get; private set; }
  public string PayEvent { get; private set; }
  public string PayProduct { get; private set; }

  // Pushes the script's data into the client's models before a fight.
  public void LoadJsObjToCs() {
    foreach (JsObjToCSID kind in new[] { JsObjToCSID.levelData, JsObjToCSID.playerData, JsObjToCSID.heroData })
      LoadedDataCount += (int)kind > 0 ? 1 : 0;
  }

  public void Logout() {
    Screens.Clear();
    Screens.Open("login");
  }

  public void OpenLoadingFace() { Screens.Open("loading"); }

  // The client collects a checkpoint's assets: the template of every unit the team and the level place, each
  // once, and every effect. The sample's checkpoints share their level's id.
  public void AssetCollect(int checkpointId) {
    LastCollectedCheckpoint = checkpointId;
    var paths = new List<string>();
    var checkpoint = JS.Src.Rows.Get("checkpoint", checkpointId);
    // The login checkpoint (a negative type) fights nobody.
    if (JS.Src.Rows.Number(checkpoint, "type") < 0) {
      Wavefall.AssetCollect.AddAssetsByJArray(Json.ToJson(paths));
      return;
    }
    foreach (int hero in JS.Src.SampleProfile.TeamFor(checkpointId)) AddUnit(paths, "heros", hero);
    int level = (int)JS.Src.Rows.Number(checkpoint, "mapID");
    var units = Json.FromJson<MapUnits>(Wavefall.AssetCollect.NpcAseetsCs(level));
    foreach (var ids in new[] { units.monsters, units.others, units.guide, units.plot })
      foreach (int id in ids) AddUnit(paths, "monsters", id);
    foreach (int id in units.guideHero) AddUnit(paths, "heros", id);
    // Unit templates show the sample's models, which are collected whole; so is the running dust.
    foreach (string model in SampleModels) paths.Add("models/" + model + ".glb");
    paths.Add("Effect/benpao.prefab");
    paths.Add("Effect/dianji.prefab");
    paths.Add("Effect/shouji.prefab");
    paths.Add("Font/DamageText.prefab");
    paths.Add("Font/NumFonts.prefab");
    // The bars over the units' heads.
    foreach (string bar in new[] { "HeroHPBar", "MonsterHPBar", "FriendHPBar", "JingyingMonsterHPBar", "Focus" })
      paths.Add("Misc/abmisc_3dui/hpbar/" + bar + ".prefab");
    paths.Add("Misc/abmisc_3dui/Progressbar/Progressbar.prefab");
    paths.Add("Misc/abmisc_3dui/Progressbar/breakskill.prefab");
    // The boss entrance show's trigger is made from its loaded template when the fight is set up.
    if (JS.Src.Rows.Number(checkpoint, "bossAnimationId") > 0) paths.Add("Misc/BossAnimationTriger.prefab");
    // So is the level-end patrol camera, with the empty holder it hangs under.
    string patrol = JS.Src.SampleProfile.PatrolFor(checkpointId);
    if (patrol.Length > 0) {
      paths.Add(JS.Src.PatrolCamera.HolderPath);
      paths.Add(JS.Src.PatrolCamera.PathOf(patrol));
    }
    foreach (int id in JsDBMgr.GetKeys("effect")) {
      string name = JS.Src.Rows.Text(JS.Src.Rows.Get("effect", id), "srcname");
      if (name.Length > 0 && !paths.Contains("Effect/" + name + ".prefab")) paths.Add("Effect/" + name + ".prefab");
    }
    Wavefall.AssetCollect.AddAssetsByJArray(Json.ToJson(paths));
  }

  static readonly string[] SampleModels = {
    "boss_warlord", "escort_cart", "gate", "gold_box", "hero_archer", "hero_berserker", "hero_knight", "hero_lancer",
    "hero_mage", "monster_brute", "monster_goblin", "monster_skeleton", "portal", "trap_spikes"
  };

  static void AddUnit(List<string> paths, string table, int id) {
    string icon = JS.Src.Rows.Text(JS.Src.Rows.Get(table, id), "icon");
    if (icon.Length == 0) return;
    string path = "CombatUnit/" + icon + ".prefab";
    if (!paths.Contains(path)) paths.Add(path);
  }

  public class MapUnits {
    public List<int> monsters;
    public List<int> others;
    public List<int> guide;
    public List<int> guideHero;
    public List<int> plot;
  }

  // 1: a demo story starts, 2: it (or a camera shot in checkpoint 3) ends; other values name a start step. The
  // sample's text animation shows for a moment and then says it has ended: the story's start by its own name, a
  // camera shot's step by the shot's.
  public void OpenStartAni(int kind) {
    StartAniKind = kind;
    if (kind == 2) {
      Screens.Close("startAni");
      return;
    }
    Screens.Open("startAni");
    Answer.After("startAni", new ZEvent(kind == 1 ? "Story_START_ANI_COMPLETE" : "START_ANI_COMPLETE"));
  }

  public void OpenPlot(int plotId, float delay) {
    PlayedPlots.Add(plotId);
    ShowPlot(plotId);
  }

  // The plot dialogue, also played by the script's own flow: the sample's plots have one page each, read for a
  // moment before the player taps on.
  public static void ShowPlot(int plotId) {
    Screens.Open("plot");
    Answer.After("plot", new ZEvent("PLOT_END", plotId));
  }

  // The sample's guides point at what they mean and end as the player follows them.
  public void TriggerGuide(int guideId) {
    if (!TriggeredGuides.Contains(guideId)) TriggeredGuides.Add(guideId);
    Screens.Open("guide");
    Answer.After("guide", new ZEvent("Story_GUIDE_COMPLETE", guideId));
  }

  // A screen that closes by itself after a second of frames and then raises its end.
  class Answer {
    const int Frames = 30;
    readonly string screen;
    readonly ZEvent end;
    int left = Frames;

    Answer(string screen, ZEvent end) {
      this.screen = screen;
      this.end = end;
    }
    public static void After(string screen, ZEvent end) { ScriptHost.AddUpdate(new Answer(screen, end)); }

    public void ZUpdate() {
      if (--left > 0) return;
      ScriptHost.RemoveUpdate(this);
      Screens.Close(screen);
      ZEventCenter.DispatchEvent(end);
    }
  }

  public void OpenCameraShotFace() {
    Screens.Close("combat");
    Screens.Open("cameraShot");
  }

  public void OpenCombatFace() { Screens.Open("combat"); }

  public void CloseCameraShotFace() { Screens.Close("cameraShot"); }

  // "oppo_quick:" or "vivo_quick:", the channel, ":" and the advertising id.
  public void OppoData(string info) { OppoInfo = info; }

  public void OpenPaySelect(string eventName, string productName) {
    PayEvent = eventName;
    PayProduct = productName;
    Screens.Open("paySelect");
  }

  // What the script layer keeps of its state, as JSON.
  public string StateJson() {
    var state = new ScriptState { screens = new List<string>(Screens.List()), plots = PlayedPlots, guides = TriggeredGuides,
                                  checkpoint = LastCollectedCheckpoint, oppo = OppoInfo };
    return Json.ToJson(state);
  }

  public class ScriptState {
    public List<string> screens;
    public List<int> plots;
    public List<int> guides;
    public int checkpoint;
    public string oppo;
  }
}
