/*
 * Carries out the start-up work step by step and reports it on the loading board. Some steps do
 * their work inside Activate and are complete at once; the loading steps start work there and poll
 * its state in FlowUpdate. Work owned by other parts is reached through StartupLinks, whose
 * entries may be absent. The notice and the final step also wait for bus events, with listeners
 * that share ownership of the step.
 */
#include "startup/flow_steps.h"

#include <algorithm>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_names.h"
#include "core/krn.h"
#include "data/cs_datacfg_manager.h"
#include "data/js_db_mgr.h"
#include "data/level_config_manager.h"
#include "fight/global_go_mgr.h"
#include "fight/replay_mgr.h"
#include "fight/scene_mgr.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "presentation/camera_ani_cfg_mgr.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/il_asset_mgr.h"
#include "startup/loading_board_mgr.h"
#include "startup/script_runtime_mgr.h"
#include "startup/startup_links.h"
#include "ui/ui_model_display_mgr.h"

namespace game {
namespace {

float Now() { return wf::Clock::Instance().realtimeSinceStartup(); }
LoadingBoardMgr& Board() { return LoadingBoardMgr::Instance(); }
// An INFO line: the text, then the real time since start-up.
void InfoWithTime(const std::string& text) { EDebug::Log(text + wf::FloatToText(Now())); }

}  // namespace

EventFunc<ZEvent> FlowAntiAddictSystem::LogoListener() {
  // Holds the step: the bus keeps it until the logo event takes the listener off.
  return EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 1},
                                         [self = shared_from_this()](ZEvent& ev) { self->OnLogoHidden(ev); });
}

void FlowAntiAddictSystem::Activate() {
  FlowBase::Activate();
  isAlphaCom = false;
  isShow = false;
  time = 0;
  alpha = 1;
  ZEventCenter::AddEventListener(OnHideedLogo, LogoListener());
  Board().ShowAAS();
}

void FlowAntiAddictSystem::OnLogoHidden(ZEvent&) {
  // LogoListener() builds a new object, but with the same address and number as the one added,
  // which is what the removal goes by.
  ZEventCenter::RemoveEventListener(OnHideedLogo, LogoListener());
  isShow = true;
  time = Now();
}

void FlowAntiAddictSystem::FlowUpdate(float duringTime) {
  passSATime = duringTime - _activeTime;
  // The fade clock starts with the logo event, so until then the notice stays up however long that
  // takes.
  if (!isShow) return;
  float now = Now();
  if (!isAlphaCom && now - time > 1.5f) {
    // With the logo hidden at 10.0, alpha is still 1 at 11.5, 0.5 at 12.0 and 0 at 12.5. The clamp
    // keeps a late update, say at 14.0, from giving a negative alpha.
    float t = std::clamp(now - time - 1.5f, 0.0f, 1.0f);
    alpha = 1.0f + (0.0f - 1.0f) * t;
    Board().SetAASAlpha(alpha);
    if (alpha <= 0) {
      isAlphaCom = true;
      Board().SetAASAlpha(0);
      Board().ShowAASEnd();
      // Leaves completion to the next update, when the test below finds the fade finished.
      return;
    }
  }
  if (isAlphaCom && alpha <= 0) _isComplete = true;
}

void FlowInitScriptRuntime::Activate() {
  FlowBase::Activate();
  ScriptRuntimeMgr::Instance().Init();
  _isComplete = true;
}

void FlowUnzipAsset::Activate() {
  FlowBase::Activate();
  auto& links = StartupLinks::Instance();
  // Without the link the copy is skipped and the step still completes, so start-up goes on.
  if (StartupLinks::Has(links.startPackagedCopy, "the packaged-file copy")) links.startPackagedCopy();
  _isComplete = true;
  InfoWithTime("======解压资源=======");
}

void FlowLoadILAssets::Activate() {
  FlowBase::Activate();
  Board().SetDescri("Load the JS engine...");
  Board().SetPercent(0);
  ILAssetMgr::Instance().LoadAssets();
}

void FlowLoadILAssets::FlowUpdate(float duringTime) {
  passSATime = duringTime - _activeTime;
  ILAssetMgr& module = ILAssetMgr::Instance();
  // The bar is moved only while loading is unfinished; the update that finds the module loaded
  // just completes the step.
  if (module.IsLoaded())
    _isComplete = true;
  else
    Board().SetPercent(module.loadProgress());
}

void FlowLoadCFG::Activate() {
  FlowBase::Activate();
  Board().SetDescri("Loading in resources...");
  Board().SetPercent(0);
  auto& links = StartupLinks::Instance();
  // A missing loader doesn't stop the step here; FlowUpdate alone decides whether it completes.
  if (StartupLinks::Has(links.loadConfig, "the catalogue bundles")) links.loadConfig();
  InfoWithTime("======加载配置文件=======");
}

void FlowLoadCFG::FlowUpdate(float duringTime) {
  passSATime = duringTime - _activeTime;
  auto& links = StartupLinks::Instance();
  // Without the state link there is no way to tell that loading ended, so the step stays
  // incomplete and the configuration line waits here.
  if (!StartupLinks::Has(links.configLoaded, "the catalogue bundles' state")) return;
  if (links.configLoaded())
    _isComplete = true;
  else if (links.configProgress)
    Board().SetPercent(links.configProgress());
}

void FlowInitCFG::Activate() {
  FlowBase::Activate();
  Board().SetDescri("Initializes local data...");
  Board().SetPercent(0);
  // Each is made now, after the config bundle is in: their first use starts their loader threads.
  JsDBMgr::progress();
  CSDatacfgManager::Instance();
  LevelConfigManager::instance();
  CameraAniCfgMgr::instance();
  ReplayMgr::Instance();
  InfoWithTime("======初始化本地数据=======");
}

void FlowInitCFG::FlowUpdate(float duringTime) {
  passSATime = duringTime - _activeTime;
  // CSDatacfgManager and ReplayMgr are created in Activate but not waited for. The bar follows
  // JsDBMgr alone, so it can be full while one of the other two loaders is still busy.
  if (JsDBMgr::inited() && LevelConfigManager::inited() && CameraAniCfgMgr::inited())
    _isComplete = true;
  else
    Board().SetPercent(JsDBMgr::progress());
}

// Does not call FlowBase::Activate, so no start line is logged and the start time is not set;
// OnComplete accordingly logs the clock time instead of an elapsed time.
void FlowAssetMgrInit::Activate() {
  Board().SetDescri("Initializes local data...");
  Board().SetPercent(0);
  auto& links = StartupLinks::Instance();
  if (StartupLinks::Has(links.initAssetMgr, "the asset manager")) links.initAssetMgr();
  _isComplete = true;
  Board().SetPercent(1);
  InfoWithTime("======资源管理初始化=======");
}

void FlowAssetMgrInit::OnComplete() { EDebug::Log(wf::FloatToText(Now()) + "    资源管理初始化完成   "); }

// Needs the script module from FlowLoadILAssets and the data from FlowInitCFG, so it must come
// after both in the tree. The managers are set up before the script entry is invoked, so script
// code finds them ready.
void FlowGameInit::Activate() {
  ReplayMgr::Instance();
  KRN::GlobalGOMgr()->Init();
  KRN::SceneMgr()->Init();
  KRN::ZiShiYingMgr()->Init();
  KRN::SubAssetMgr();  // listens for the login scene, where it sets itself up
  UIModelDisplayMgr::Instance().Init();
  PluginsSdkMgr::Instance().Init();
  // The entry type is looked up by name in the loaded module, so renaming it on the script side
  // requires changing kEntryType too.
  ILAppDomain* domain = ScriptRuntimeMgr::appdomain();
  // A module without its entry type is a module that failed: said plainly, as nothing would drive the screens.
  if (ILTypeInstance entry = domain->New(kEntryType))
    EILTypeInstance::EInvoke(entry, "Init");
  else
    wf::AppLog::Instance().Error(std::string("script module failed: it has no entry type ") + kEntryType);
  // Reached even when the entry type is missing: the error is logged, and the login scene is still
  // loaded on completion.
  _isComplete = true;
  InfoWithTime("======游戏逻辑初始化=======");
}

// The number tells this listener from LoadedListener, which shares the same address; with equal
// numbers, removing one could take off the other.
EventFunc<ZEvent> FlowGameInit::ProgressListener() {
  return EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 1},
                                         [self = shared_from_this()](ZEvent& ev) { self->OnLoadUpdate(ev); });
}

EventFunc<ZEvent> FlowGameInit::LoadedListener() {
  return EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 2},
                                         [self = shared_from_this()](ZEvent& ev) { self->OnSceneLoaded(ev); });
}

void FlowGameInit::OnComplete() {
  if (notified_) return;  // the line notifies once; a parallel parent would repeat it
  // Set before the scene load begins, so a repeated notification can't load the scene or add the
  // listeners twice.
  notified_ = true;
  KRN::SceneMgr()->LoadScene(99);
  ZEventCenter::AddEventListener(SceneMgr::PROGRESS_UPDATE, ProgressListener());
  ZEventCenter::AddEventListener(SceneMgr::SCENE_LOAD_OK, LoadedListener());
}

void FlowGameInit::OnLoadUpdate(ZEvent& ev) {
  // The rate is a percentage and the board takes a fraction: 45 becomes 0.45. Events of another
  // type are ignored.
  if (auto* load = dynamic_cast<LoadEvent*>(&ev)) Board().SetPercent(static_cast<float>(load->rate) / 100);
}

void FlowGameInit::OnSceneLoaded(ZEvent&) {
  auto keep = shared_from_this();  // the removals below drop the bus's hold on this step
  // Progress is unhooked before the board closes, so a late progress event can't write to a closed
  // board.
  ZEventCenter::RemoveEventListener(SceneMgr::PROGRESS_UPDATE, ProgressListener());
  ZEventCenter::RemoveEventListener(SceneMgr::SCENE_LOAD_OK, LoadedListener());
  Board().Close();
  ZEventCenter::DispatchEvent(ZEvent(EventNameMgr::SET_GAME_QUATILY));
}

}  // namespace game
