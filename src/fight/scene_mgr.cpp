#include "fight/scene_mgr.h"

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "core/event_names.h"
#include "core/krn.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/level_config_manager.h"
#include "fight/global_go_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/maths.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_template.h"
#include "startup/flow_base.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr const char* kIncomplete = "资源不完整，切换场景失败";
constexpr std::int32_t kLoginCheckpoint = 99;

float Now() { return wf::Clock::Instance().realtimeSinceStartup(); }

// The every-frame entry of the loader and the way its listener reaches it: the list and the bus hold these by
// shared ownership, and they go quiet once the loader is gone, so a loader torn down with its game leaves nothing
// to clean up in lists that may be gone already.
struct LoaderTick : IZUpdate {
  explicit LoaderTick(SceneMgr* owner) : owner(owner) {}
  void ZUpdate() override {
    if (owner) owner->ZUpdate();
  }
  SceneMgr* owner;
};

EventFunc<ZEvent> LoadCompleteListener(const std::shared_ptr<IZUpdate>& tick) {
  auto* entry = static_cast<LoaderTick*>(tick.get());
  return EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(entry), 1}, [tick, entry](ZEvent& ev) {
    if (entry->owner) entry->owner->LoadComplete(ev);
  });
}

}  // namespace

// The progress event exists from the start, so a load asked for before Init (a script, a test) has one too.
SceneMgr::SceneMgr()
    : loadEvent(std::make_unique<LoadEvent>(PROGRESS_UPDATE, 1)), listed_(std::make_shared<LoaderTick>(this)) {}

SceneMgr::~SceneMgr() { static_cast<LoaderTick&>(*listed_).owner = nullptr; }

checkpointCfg* SceneMgr::Row(std::int32_t id) { return CSDatacfgManager::Instance().GetcheckpointCfg(id); }

std::optional<std::string> SceneMgr::SceneNameOf(std::int32_t id, const checkpointCfg& cfg) {
  if (id <= 100 && cfg.mapID == 0) return cfg.sceneName;
  const JSCLevelConfig* level = LevelConfigManager::instance().GetLevelConfigByID(cfg.mapID);
  if (!level) {
    EDebug::LogError(EString::EFormat("MapbaseInfo表中不存在ID:{0}的相关配置信息。。。。。。", cfg.mapID));
    return std::nullopt;
  }
  return level->resname();
}

std::string SceneMgr::LevelPath(const std::string& sceneName) {
  return EString::EFormat("Assets/Scene/{0}", sceneName) + kSceneExtension;
}

void SceneMgr::Init() {
  if (isinit) return;
  isinit = true;
  curSceneName = wf::SceneWorld::Instance().activeScene().name();
  loadEvent = std::make_unique<LoadEvent>(PROGRESS_UPDATE, 1);
  ZEventCenter::DispatchEvent(ZEvent(SCENE_LOAD_OK));
}

bool SceneMgr::AssetsPresent(const std::vector<std::string>& list, const std::string& sceneName) {
  return assets_->Exists(list) && assets_->Exists(LevelPath(sceneName));
}

void SceneMgr::RefuseIncomplete() {
  assets_->ShowDownassetDialog();
  EDebug::Log(kIncomplete);
}

bool SceneMgr::RequestEnter(std::uint32_t sceneID) {
  requestID = static_cast<std::int32_t>(sceneID);
  checkpointCfg* cfg = Row(requestID);
  // A checkpoint the table lacks would be read through a null row: refused like an incomplete one.
  if (!cfg) {
    EDebug::LogError(EString::EFormat("checkpoint表中不存在ID:{0}", requestID));
    return false;
  }
  auto name = SceneNameOf(requestID, *cfg);
  if (!name) return false;
  // The name of a load in progress stays: the level it loads and the name it reports are read from it.
  if (!isloading) curLoadName = *name;
  if (!AssetsInstalled()) return false;
  assetList = assets_->AllAssets(*cfg);
  if (AssetsPresent(*assetList, *name)) return true;
  assetList.reset();
  RefuseIncomplete();
  return false;
}

bool SceneMgr::AssetsInstalled() {
  if (assets_) return true;
  EDebug::LogError("SceneMgr: no asset manager is installed; no scene can be checked or loaded");
  return false;
}

void SceneMgr::LoadScene(std::int32_t sceneID) {
  if (isloading) {
    EDebug::Log("当前正在加载场景 请求加载失败！");
    return;
  }
  checkpointCfg* cfg = Row(sceneID);
  if (!cfg) {
    EDebug::LogError(EString::EFormat("checkpoint表中不存在ID:{0}", sceneID));
    return;
  }
  checkPoint = cfg;
  auto name = SceneNameOf(sceneID, *cfg);
  if (!name) return;
  curLoadName = *name;
  if (!AssetsInstalled()) return;
  std::vector<std::string> list;
  if (sceneID == requestID && assetList) {
    list = std::move(*assetList);  // a prepared list serves one load
    assetList.reset();
  } else {
    list = assets_->AllAssets(*checkPoint);
    if (!AssetsPresent(list, curLoadName)) {
      RefuseIncomplete();
      return;
    }
  }
  assets_->SetLoadBudget(0.04f, true);
  isLoaedRes = false;
  isloading = true;
  BehaviourUtil::StopAllRoutines();
  lastTime = Now();
  ZEventCenter::DispatchEvent(ZEvent(SCENE_START_LOAD));
  KRN::GlobalGOMgr()->Reset();
  LoadIntermediateScene();
  // The loader outlives every scene, so the delayed step may hold it plainly; a logout in the meantime stops it.
  std::uint32_t serial = ++loadSerial_;
  BehaviourUtil::DelayCall(0.01f, [this, serial, list = std::move(list)]() mutable {
    assets_->SetNextNeedAssets(assets_->UiNeedList(), checkPoint->type >= 0);
    assets_->Preclear([this, serial, list = std::move(list)]() mutable {
      // A clearing that ends after its load was abandoned, or replaced by a newer one, starts nothing.
      if (isloading && serial == loadSerial_) StartPreload(std::move(list));
    });
  });
}

void SceneMgr::LoadIntermediateScene() {
  auto* loading = wf::Resources::Load<wf::SceneAsset>("loading");
  if (!loading) {
    EDebug::LogError("SceneMgr: the built-in scene \"loading\" is missing");
    return;
  }
  wf::SceneWorld::Instance().ResetActiveScene(loading->sceneName.empty() ? "loading" : loading->sceneName);
  for (const auto& root : loading->roots) wf::Instantiate(*root)->set_name(root->name());  // a scene's, not copies
}

void SceneMgr::StartPreload(std::vector<std::string> list) {
  ZEventCenter::AddEventListener(LOAD_OK, LoadCompleteListener(listed_));
  ZEventCenter::DispatchEvent(ZEvent(EventNameMgr::PLAYER_UP));
  displayProgress = 0;
  loadEvent->rate = 0;
  FlowContainerLine::isNext() = false;
  op = assets_->PreloadingAsync(list);
  AllUpdate::AddUpdate(listed_);
  loadStopwatch.Reset();
  loadStopwatch.Start();
}

void SceneMgr::ZUpdate() {
  curTime = Now();
  displayProgress += std::min(curTime - lastTime, 0.1f) * 100 / minTime;
  lastTime = curTime;
  if (!op) return;
  float p = op->progress();
  if (isLoaedRes) {
    toProgress = p * ScenePer + SceneResPer;
  } else {
    toProgress = p * SceneResPer;
    if (op->IsDone()) {
      op = assets_->LoadLevelAsync(LevelPath(curLoadName), curLoadName, false);
      isLoaedRes = true;
    }
  }
  displayProgress = std::min(displayProgress, toProgress);
  loadEvent->rate = wf::RoundToInt(displayProgress);
  ZEventCenter::DispatchEvent(*loadEvent);
  if (displayProgress >= 100) ZEventCenter::DispatchEvent(ZEvent(LOAD_OK));
}

void SceneMgr::Leave() {
  AllUpdate::RemoveUpdate(listed_);
  ZEventCenter::RemoveEventListener(LOAD_OK, LoadCompleteListener(listed_));
}

void SceneMgr::LoadComplete(ZEvent&) {
  // Whole milliseconds, so the line reads "1.033" and not a float's tail.
  loadStopwatch.Stop();
  wf::AppLog::Instance().Info(
      curLoadName +
      EString::EFormat("加载场景总耗时：{0}秒", static_cast<double>(loadStopwatch.ElapsedMilliseconds()) * 0.001));
  op.reset();
  if (checkPoint->type >= 0) assets_->SetLoadBudget(0.01f, false);
  isloading = false;
  curSceneName = curLoadName;
  Leave();
  KRN::GlobalGOMgr()->SceneLoadCompleteInit(checkPoint->bigType);
  ZEventCenter::DispatchEvent(ZEvent(SCENE_LOAD_OK, wf::Value(checkPoint->id)));
}

void SceneMgr::Logout() {
  checkpointCfg* login = Row(kLoginCheckpoint);
  if (!login) {
    EDebug::LogError("checkpoint表中不存在ID:99");
    return;
  }
  checkPoint = login;
  curSceneName = login->sceneName;
  if (!isloading) return;
  isloading = false;
  op.reset();
  Leave();
  KRN::GlobalGOMgr()->SceneLoadCompleteInit(login->bigType);
}

}  // namespace game
