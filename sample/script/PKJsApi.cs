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

  // The client collects a checkpoint's assets: the model of every unit its level places, each once. The sample's
  // checkpoints share their level's id.
  public void AssetCollect(int checkpointId) {
    LastCollectedCheckpoint = checkpointId;
    var units = Json.FromJson<MapUnits>(Wavefall.AssetCollect.NpcAseetsCs(checkpointId));
    var paths = new List<string>();
    foreach (var ids in new[] { units.monsters, units.others, units.guide, units.guideHero, units.plot })
      foreach (int id in ids) {
        string path = "Assets/Units/" + id + ".prefab";
        if (!paths.Contains(path)) paths.Add(path);
      }
    Wavefall.AssetCollect.AddAssetsByJArray(Json.ToJson(paths));
  }

  public class MapUnits {
    public List<int> monsters;
    public List<int> others;
    public List<int> guide;
    public List<int> guideHero;
    public List<int> plot;
  }

  // 1: a demo story starts, 2: it (or a camera shot in checkpoint 3) ends; other values name a start step.
  public void OpenStartAni(int kind) {
    StartAniKind = kind;
    if (kind == 2) Screens.Close("startAni");
    else Screens.Open("startAni");
  }

  public void OpenPlot(int plotId, float delay) {
    PlayedPlots.Add(plotId);
    Screens.Open("plot");
  }

  public void TriggerGuide(int guideId) {
    if (!TriggeredGuides.Contains(guideId)) TriggeredGuides.Add(guideId);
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
