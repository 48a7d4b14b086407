// A fight the command line asks for, played as a player who taps "auto" would: fill the models, enter the
// checkpoint, start the fight, wait for its end, read the stars, go home, and say how it went. A fight against
// another player's team can be recorded to a file, and such a file played back: the recorder names the checkpoint
// and ends the playback on the recorded outcome. A checkpoint whose assets come in the content's sub-package waits
// for its download (started when the device is not on Wi-Fi) and is entered once it is there. With --soak a restless
// player taps, casts and pauses beside the auto mode, and leaves some fights mid-way ("left").
using System;
using System.IO;
using System.Text;
using Wavefall;

namespace JS.Src {

public class FightScenario {
  const int Home = 99;
  // A fight that has not ended in this many frames (15 minutes at 30 a second) is stuck.
  const int FightLimitFrames = 30 * 900;

  int checkpoint;
  readonly int repeat;
  readonly string recordFile;
  readonly string replayFile;
  bool recordPacked;
  int loadedScene = -1;
  string outcome;
  int stars;
  int waited;
  FightWaves waves;
  // A checkpoint with an opening plot starts its level when that plot ends; the plot plays once the opening camera
  // shot has given the fight screen back.
  int openingPlot;
  bool openingPlotDue;
  // The camera shows seen on the last frame: each start of one is told once in the log.
  bool bossShowOn, closeUpOn, bloomOn, dashOn, patrolCameraOn;
  // Set by --soak: the fights are played by hand and some are left mid-way.
  readonly RestlessPlayer restless;

  public FightScenario(int checkpoint, int repeat, string recordFile, string replayFile) {
    this.checkpoint = checkpoint;
    this.repeat = Math.Max(1, repeat);
    this.recordFile = recordFile;
    this.replayFile = replayFile;
    if (Scenario.soak()) restless = new RestlessPlayer(Scenario.seed());
  }

  bool Replaying { get { return replayFile.Length > 0; } }
  bool Recording { get { return recordFile.Length > 0 && !Replaying; } }
  static ReplayMgr Recorder { get { return ReplayMgr.Instance() as ReplayMgr; } }

  // Scene loads stop every routine, so the scenario steps as an update item, one state a frame.
  public static void StartIfAsked() {
    int id = Scenario.checkpoint();
    string replay = Scenario.replay();
    if (id <= 0 && replay.Length == 0) return;
    // A scenario's log keeps its steps and the game's warnings beside the errors.
    EDebug.CurrentLogLevels = 4 | 8 | 16 | 32 | 64;
    if (id == PanelGallery.Checkpoint) {
      ScriptHost.AddUpdate(new PanelGallery());
      return;
    }
    ScriptHost.AddUpdate(new FightScenario(id, Scenario.repeat(), Scenario.record(), replay));
  }

  void OnSceneLoaded(ZEvent e) {
    if (e.arg != null) loadedScene = Convert.ToInt32(e.arg);
  }
  void OnWin(ZEvent e) {
    var finish = e.arg as CSCheckFinishData;
    stars = finish == null ? 0 : (int)finish.stars;
    outcome = "win";
  }
  void OnLose(ZEvent e) { outcome = "lose"; }
  void OnWaveEnded(ZEvent e) {
    if (waves != null) waves.WaveEnded();
  }
  // The win's plot: the sample has none to show, so it ends at once.
  void OnOpenPlot(ZEvent e) { ZEventCenter.DispatchEvent(new ZEvent("PLOT_END")); }
  // The recorder asks for the recorded checkpoint; the scenario enters it on its next step.
  void OnEnterCheckPoint(ZEvent e) {
    if (!Replaying || !Convert.ToBoolean(e.arg) || e.arg1 == null) return;
    checkpoint = Convert.ToInt32(e.arg1);
    step = Step.Enter;
  }
  // A playback's end carries the recorded outcome; it has no stars.
  void OnPlaybackEnded(ZEvent e) { outcome = Convert.ToBoolean(e.arg) ? "win" : "lose"; }
  void OnRecordPacked(ZEvent e) { recordPacked = true; }
  // Asked for inside RequestEnter when assets are missing: 0 download not started, 1 running, 3 failed.
  void OnDownloadDialog(ZEvent e) { downloadDialog = Convert.ToInt32(e.arg); }
  void OnDownloadComplete(ZEvent e) { downloaded = true; }
  int downloadDialog = -1;
  bool downloaded;

  void Listen(bool on) {
    if (on) {
      ZEventCenter.AddEventListener("SCENE_LOAD_OK", OnSceneLoaded);
      ZEventCenter.AddEventListener("GAMEWIN", OnWin);
      ZEventCenter.AddEventListener("GAMELOST", OnLose);
      ZEventCenter.AddEventListener("OPEN_PlotMgr", OnOpenPlot);
      ZEventCenter.AddEventListener("BATTLE_ENDED", OnWaveEnded);
      ZEventCenter.AddEventListener(ReplayMgr.EnterCheckPoint, OnEnterCheckPoint);
      ZEventCenter.AddEventListener(ReplayMgr.OpenHurtInfo, OnPlaybackEnded);
      ZEventCenter.AddEventListener(ReplayMgr.REC_COMPRESS, OnRecordPacked);
      ZEventCenter.AddEventListener("SHOW_DOWNASSET_DIALOG", OnDownloadDialog);
      ZEventCenter.AddEventListener("Sub_DOWN_COMPLETE", OnDownloadComplete);
    } else {
      ZEventCenter.RemoveEventListener("SCENE_LOAD_OK", OnSceneLoaded);
      ZEventCenter.RemoveEventListener("GAMEWIN", OnWin);
      ZEventCenter.RemoveEventListener("GAMELOST", OnLose);
      ZEventCenter.RemoveEventListener("OPEN_PlotMgr", OnOpenPlot);
      ZEventCenter.RemoveEventListener("BATTLE_ENDED", OnWaveEnded);
      ZEventCenter.RemoveEventListener(ReplayMgr.EnterCheckPoint, OnEnterCheckPoint);
      ZEventCenter.RemoveEventListener(ReplayMgr.OpenHurtInfo, OnPlaybackEnded);
      ZEventCenter.RemoveEventListener(ReplayMgr.REC_COMPRESS, OnRecordPacked);
      ZEventCenter.RemoveEventListener("SHOW_DOWNASSET_DIALOG", OnDownloadDialog);
      ZEventCenter.RemoveEventListener("Sub_DOWN_COMPLETE", OnDownloadComplete);
    }
  }

  enum Step { WaitHome, AskPlayback, Enter, Downloading, Loading, Fighting, Packing, Leaving, Done }
  Step step = Step.WaitHome;
  int fight;
  int passType;

  public void ZUpdate() {
    switch (step) {
      case Step.WaitHome:
        // Fights start from the login scene, once it has loaded.
        if (!SceneMgr.isloading() && SceneMgr.checkPointId() == Home) step = fight == 0 ? Begin() : Step.Enter;
        break;
      case Step.AskPlayback:
        step = AskPlayback();
        break;
      case Step.Enter:
        step = Enter();
        break;
      case Step.Downloading:
        if (downloaded) step = Enter();
        else if (downloadDialog == 3)
          step = Stop("the sub-package of checkpoint " + checkpoint + " failed to download");
        break;
      case Step.Loading:
        if (loadedScene == checkpoint) step = Started();
        break;
      case Step.Fighting:
        step = Fighting();
        break;
      case Step.Packing:
        if (recordPacked) step = Packed();
        break;
      case Step.Leaving:
        if (loadedScene == Home) step = ++fight < repeat ? (Replaying ? Step.AskPlayback : Step.Enter) : End();
        break;
    }
  }

  Step Begin() {
    if (Replaying) {
      Listen(true);
      return Step.AskPlayback;
    }
    if (!ReadCheckpoint()) return Stop("there is no checkpoint " + checkpoint);
    if (Recording && !SampleProfile.FightsAnotherPlayer(checkpoint))
      return Stop("checkpoint " + checkpoint + " is not a fight against another player's team and cannot be recorded");
    Listen(true);
    return Step.Enter;
  }

  bool ReadCheckpoint() {
    var row = Rows.Get("checkpoint", checkpoint);
    if (row.Count == 0) return false;
    passType = (int)Rows.Number(row, "passType");
    openingPlot = (int)Rows.Number(row, "enterPlotId");
    return true;
  }

  // The record goes to the recorder as it was kept; a record it cannot read fails back here, and nothing plays.
  Step AskPlayback() {
    string text;
    try {
      text = ReadText(replayFile);
    } catch (Exception e) {
      return Stop("the replay record " + replayFile + " cannot be read: " + e.Message);
    }
    if (text.Trim().Length == 0) return Stop("the replay record " + replayFile + " is empty");
    checkpoint = 0;
    try {
      ZEventCenter.DispatchEvent(new ZEvent("GET_REPLAYDATA", text.Trim()));
    } catch (Exception e) {
      return Stop("the replay record " + replayFile + " cannot be played: " + e.Message);
    }
    if (step != Step.Enter || checkpoint <= 0)
      return Stop("the replay record " + replayFile + " names no checkpoint to play");
    if (!ReadCheckpoint()) return Stop("the replay record " + replayFile + " names checkpoint " + checkpoint +
                                       ", which does not exist");
    EDebug.Log("scenario: playing the replay record " + replayFile + " of checkpoint " + checkpoint);
    return Step.Enter;
  }

  static string ReadText(string path) {
    var file = PKFileStream.FileOpenRead(path) as PKFileStream;
    try {
      var bytes = new MemoryStream();
      for (byte[] part = file.Read(0, 65536); part.Length > 0; part = file.Read(0, 65536))
        bytes.Write(part, 0, part.Length);
      return Encoding.UTF8.GetString(bytes.ToArray());
    } finally {
      file.Close();
    }
  }

  static void WriteText(string path, string text) {
    var file = new PKFileStream(path, 2, 2);  // create, or empty what stands there; write only
    try {
      file.Write(Encoding.UTF8.GetBytes(text));
    } finally {
      file.Close();
    }
  }

  Step Enter() {
    outcome = null;
    stars = 0;
    SampleProfile.Load(checkpoint);
    if (Recording) Recorder.StartRecording();
    downloadDialog = -1;
    if (!SceneMgr.RequestEnter((uint)checkpoint)) {
      if (downloaded || (downloadDialog != 0 && downloadDialog != 1))
        return Stop("checkpoint " + checkpoint + " cannot be entered");
      EDebug.Log("scenario: checkpoint " + checkpoint + " waits for the sub-package");
      if (downloadDialog == 0) KRN.SubAssetMgr.StartDown();
      return Step.Downloading;
    }
    EDebug.Log("scenario: entering checkpoint " + checkpoint);
    loadedScene = -1;
    waves = new FightWaves(passType);
    SceneMgr.LoadScene(checkpoint);
    return Step.Loading;
  }

  Step Started() {
    EDebug.Log("scenario: checkpoint " + checkpoint + " loaded");
    PKJsApi.Screens.Open("combat");
    ZEventCenter.DispatchEvent(new ZEvent("ENTER_FUBEN"));
    openingPlotDue = openingPlot > 0;
    waited = 0;
    PatrolCamera.HandTo(GameMgr.instance() as GameMgr, SampleProfile.PatrolFor(checkpoint));
    if (restless != null) restless.FightStarted();
    return Step.Fighting;
  }

  Step Fighting() {
    // A pause of the restless player's ends with the fight: the last camera shows run on scaled time.
    if (outcome != null && restless != null) restless.Leaving();
    // A won fight's last camera shows, the dash at the dying boss and the level-end patrol camera, play to their end
    // before the scenario goes home.
    if (outcome != null && !Replaying) {
      TellCameraShows(GameMgr.instance() as GameMgr);
      if (Dashing() || PatrolPlaying(GameMgr.instance() as GameMgr)) return Step.Fighting;
    }
    if (outcome != null) {
      if (Replaying) {
        EDebug.Log("scenario: the replay of checkpoint " + checkpoint + " ended: " + outcome);
        Recorder.ExitREC();
        return Leave();
      }
      EDebug.Log("scenario: checkpoint " + checkpoint + " ended: " + outcome + ", " + stars + " stars");
      if (!Recording) return Leave();
      recordPacked = false;
      Recorder.EndREC(outcome == "win");
      return Step.Packing;
    }
    if (++waited > FightLimitFrames)
      return Stop("checkpoint " + checkpoint + " did not end in " + FightLimitFrames + " frames");
    if (openingPlotDue && !ShotRunning()) {
      openingPlotDue = false;
      PKJsApi.ShowPlot(openingPlot);
    }
    // A playback drives the units itself: the scenario only waits for its end.
    if (Replaying) return Step.Fighting;
    var driver = GameMgr.instance() as GameMgr;
    TellCameraShows(driver);
    // A fight the player walks out of ends by the player's hand, not as a failure.
    if (restless != null && driver != null && driver.isStart && restless.Play(waited)) outcome = "left";
    if (outcome != null) return Step.Fighting;
    if (driver != null && driver.isStart && !driver.isAuto) driver.SetAutoMode(true);
    if (driver != null && driver.isStart) waves.Raise();
    return Step.Fighting;
  }

  // The boss entrance show, a skill's close-up, a bloom on the main camera, the dash at a dying boss and the level-end
  // patrol camera say when they start (the dash also when it ends), so that a run's log shows they played.
  void TellCameraShows(GameMgr driver) {
    var show = driver != null ? driver.bossAniMgr as BossAnimationMgr : null;
    bool bossShow = show != null && show.IsPlaying;
    if (bossShow && !bossShowOn) EDebug.Log("scenario: the boss entrance show plays");
    bossShowOn = bossShow;
    var helper = CameraHelper.instance() as CameraHelper;
    bool closeUp = helper != null && helper.inScaler;
    if (closeUp && !closeUpOn) EDebug.Log("scenario: a skill close-up plays");
    closeUpOn = closeUp;
    // The helper sits on the main camera, which carries a unit's bloom look while it lasts.
    bool bloom = helper != null && ScriptComponentExtension.GetComponent(helper, "BloomEffect") != null;
    if (bloom && !bloomOn) EDebug.Log("scenario: the main camera blooms");
    bloomOn = bloom;
    bool dash = Dashing();
    if (dash && !dashOn) EDebug.Log("scenario: the camera dashes at the dying boss");
    if (!dash && dashOn) EDebug.Log("scenario: the dash has ended and the follow camera is back");
    dashOn = dash;
    bool patrolOn = PatrolPlaying(driver);
    if (patrolOn && !patrolCameraOn) EDebug.Log("scenario: the level-end patrol camera plays");
    patrolCameraOn = patrolOn;
  }

  static bool Dashing() {
    var helper = CameraHelper.instance() as CameraHelper;
    return helper != null && helper.motionBluring;
  }

  static bool PatrolPlaying(GameMgr driver) {
    var patrol = driver != null ? driver.cameraAnimationMgr as CameraAnimationMgr : null;
    return patrol != null && patrol.IsPlaying;
  }

  static bool ShotRunning() {
    var shots = CameraShotMgr.Instance() as CameraShotMgr;
    return shots != null && shots.isCameraShotRunning;
  }

  // The packed record is the one the command line asked for: it goes to that file as the recorder gave it.
  Step Packed() {
    string record = Recorder.curJson;
    if (record.Length == 0) return Stop("the fight of checkpoint " + checkpoint + " left no replay record");
    try {
      WriteText(recordFile, record);
    } catch (Exception e) {
      return Stop("the replay record " + recordFile + " cannot be written: " + e.Message);
    }
    EDebug.Log("scenario: the replay record of checkpoint " + checkpoint + " is in " + recordFile);
    return Leave();
  }

  Step Leave() {
    Scenario.FightEnded(checkpoint, passType, outcome, stars);
    PKJsApi.Screens.Close("combat");
    loadedScene = -1;
    SceneMgr.LoadScene(Home);
    return Step.Leaving;
  }

  Step End() {
    Listen(false);
    ScriptHost.RemoveUpdate(this);
    Scenario.Finish();
    return Step.Done;
  }

  Step Stop(string why) {
    Listen(false);
    ScriptHost.RemoveUpdate(this);
    Scenario.Fail(why);
    return Step.Done;
  }
}

}
