// The scene loader. Every change of scene goes through it, by checkpoint id (99 is the login scene): it checks
// that the checkpoint's assets are on the device (else it asks for the sub-package download and refuses), passes
// through the small scene "loading", lets the asset manager clear what the next scene does not need, preloads the
// checkpoint's assets, loads the level and shows a smoothed progress from 0 to 100 on the bus.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/update_list.h"
#include "platform/base/stopwatch.h"

namespace game {

class checkpointCfg;
class LoadEvent;
class ZEvent;

// One stage of a load (the preload, then the level): a progress of 0 to 1 and a done flag.
class ISceneLoadOp {
 public:
  virtual ~ISceneLoadOp() = default;
  virtual float progress() = 0;
  virtual bool IsDone() = 0;
};

// What the loader asks of the asset manager, the checkpoint asset collection and the sub-package downloader.
class ISceneAssets {
 public:
  virtual ~ISceneAssets() = default;
  // The load paths the checkpoint needs; also refills the UI list.
  virtual std::vector<std::string> AllAssets(const checkpointCfg& cfg) = 0;
  virtual std::vector<std::string> UiNeedList() = 0;
  virtual bool Exists(const std::string& loadPath) = 0;
  virtual bool Exists(const std::vector<std::string>& loadPaths) = 0;
  virtual void SetNextNeedAssets(const std::vector<std::string>& uiList, bool is3D) = 0;
  // Clears what the keep list does not hold, then calls `done`.
  virtual void Preclear(std::function<void()> done) = 0;
  virtual std::shared_ptr<ISceneLoadOp> PreloadingAsync(const std::vector<std::string>& loadPaths) = 0;
  virtual std::shared_ptr<ISceneLoadOp> LoadLevelAsync(const std::string& levelPath, const std::string& sceneName,
                                                       bool additive) = 0;
  // The asset manager's per-frame load budget in seconds, and the engine's background loading priority.
  virtual void SetLoadBudget(float seconds, bool highPriority) = 0;
  virtual void ShowDownassetDialog() = 0;
};

class SceneMgr : public IZUpdate, public std::enable_shared_from_this<SceneMgr> {
 public:
  static constexpr const char* SCENE_LOAD_OK = "SCENE_LOAD_OK";
  static constexpr const char* JUMP_STORY = "JUMP_STORY";
  static constexpr const char* SCENE_START_LOAD = "SCENE_START_LOAD";
  static constexpr const char* PROGRESS_UPDATE = "PROGRESS_UPDATE";
  static constexpr const char* LOAD_OK = "LOAD_OK";
  static constexpr int SceneResPer = 50;
  static constexpr int ScenePer = 100 - SceneResPer;
  // The engine's extension of a scene file, after "Assets/Scene/{0}".
  static constexpr const char* kSceneExtension = ".scene";

  SceneMgr();
  ~SceneMgr() override;

  // Where the loader's assets come from; installed once where the asset manager is built.
  void SetAssets(std::shared_ptr<ISceneAssets> assets) { assets_ = std::move(assets); }

  // Once: takes the active scene's name and raises "SCENE_LOAD_OK" without an argument.
  void Init();
  // Prepares and checks the asset list of a checkpoint before the script layer commits to entering it.
  bool RequestEnter(std::uint32_t sceneID);
  void LoadScene(std::int32_t sceneID);
  // Back to the login checkpoint; a load in progress is abandoned.
  void Logout();
  void LoadComplete(ZEvent& ev);
  void ZUpdate() override;

  std::string curSceneName;
  checkpointCfg* checkPoint = nullptr;  // the row being loaded or last loaded; rows live for the run
  bool isloading = false;
  std::int32_t requestID = -1;
  std::optional<std::vector<std::string>> assetList;
  std::string curLoadName;
  float minTime = 1;
  float curTime = 0;
  float lastTime = 0;
  float toProgress = 0;
  float displayProgress = 0;
  bool isinit = false;
  std::unique_ptr<LoadEvent> loadEvent;
  bool isLoaedRes = false;
  wf::Stopwatch loadStopwatch;  // the load from the preload on, for the log line at its end
  std::shared_ptr<ISceneLoadOp> op;

  // The scene name of a checkpoint, and the level's load path.
  static std::optional<std::string> SceneNameOf(std::int32_t id, const checkpointCfg& cfg);
  static std::string LevelPath(const std::string& sceneName);

 private:
  static checkpointCfg* Row(std::int32_t id);
  bool AssetsPresent(const std::vector<std::string>& list, const std::string& sceneName);
  void RefuseIncomplete();
  void StartPreload(std::vector<std::string> list);
  bool AssetsInstalled();
  void LoadIntermediateScene();
  void Leave();
  std::shared_ptr<ISceneAssets> assets_;
  std::shared_ptr<IZUpdate> listed_;
  std::uint32_t loadSerial_ = 0;  // the every-frame entry while a load runs
};

}  // namespace game
