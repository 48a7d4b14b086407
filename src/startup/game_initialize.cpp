/*
 * Prepares the process and launches the start-up tree. Awake updates the stored launch data, sets
 * log level and frame rate, has BuildTree assemble the steps, then registers and activates the
 * root and removes its own component. From there the every-frame list drives the tree. Steps
 * provided by other parts come from StartupLinks, and a placeholder that never completes takes the
 * place of one that can't be made.
 */
#include "startup/game_initialize.h"

#include "core/edebug.h"
#include "core/update_list.h"
#include "core/wait_main_thread.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/scene/preferences.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/flow_steps.h"
#include "startup/path_util.h"
#include "startup/startup_links.h"
#include "ui/ui_model_display_mgr.h"

namespace game {
namespace {

struct EntryDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<GameInitialize>("GameInitialize").info();
};

// Weak, so remembering the last root doesn't keep a finished tree alive.
struct LastRoot {
  std::weak_ptr<FlowContainerAnd> root;
};

// The name identifies the step in the flow log lines, so it is set before the step joins the tree.
template <class T>
std::shared_ptr<T> Named(const char* name) {
  auto step = std::make_shared<T>();
  step->set_name(name);
  return step;
}

// A step the start-up cannot make, because nothing provides it, waits for ever: start-up stops there, as it
// does for any work that never reports done, and the missing link has been logged.
class FlowMissing : public FlowBase {};

FlowPtr MadeOrMissing(const std::function<FlowPtr()>& make, const char* what, const char* name) {
  FlowPtr step;
  if (StartupLinks::Has(make, what)) step = make();
  // Covers both an absent maker and one that returned null, so the caller gets a usable step
  // either way.
  if (!step) step = std::make_shared<FlowMissing>();
  step->set_name(name);
  return step;
}

}  // namespace

const wf::TypeInfo& GameInitialize::Type() { return *wf::Lazy<EntryDescription>().info; }

std::weak_ptr<FlowContainerAnd>& GameInitialize::lastRoot() { return wf::Lazy<LastRoot>().root; }

void GameInitialize::LocationDataCheck() {
  wf::Preferences& prefs = wf::Preferences::Instance();
  // Counts launches: 1 when the key is absent, otherwise the stored number plus one.
  prefs.SetInt("GAMEIN_TIME", prefs.HasKey("GAMEIN_TIME") ? prefs.GetInt("GAMEIN_TIME") + 1 : 1);
  for (const char* key : kFlowKeys)
    if (prefs.HasKey(key)) prefs.DeleteKey(key);
  // Written out at once, so the count and the deletions survive a start-up that is cut short.
  prefs.Save();
}

std::shared_ptr<FlowContainerAnd> GameInitialize::BuildTree() {
  auto& links = StartupLinks::Instance();
  // Made whenever it can be, so its total is set, but run only by a build that carries the expansion-file marker.
  bool expansionBuild = wf::Resources::Load("obbJudge") != nullptr;
  FlowPtr expansion;
  // With the marker but no maker, the placeholder joins the main line and holds it. With neither,
  // nothing is made and no missing link is logged.
  if (expansionBuild || links.makeExpansionStep)
    expansion = MadeOrMissing(links.makeExpansionStep, "the expansion-file step", "APK扩展文件更新");
  auto root = Named<FlowContainerAnd>("防沉迷和流程控制主线并行处理");
  // Order matters on this line: the update check finishes before scripts and configuration load,
  // and the asset manager and game follow once both are in.
  auto mainLine = Named<FlowContainerLine>("流程控制主线");
  auto together = Named<FlowContainerAnd>("解压、加载js、cs模板初始化");
  // A line inside the parallel group: FlowInitCFG needs the bundles that FlowLoadCFG brings in,
  // while the script module loads alongside.
  auto configLine = Named<FlowContainerLine>("配置控制线");
  if (expansionBuild) mainLine->AddFlow(expansion);
  mainLine->AddFlow(MadeOrMissing(links.makeCheckUpdate, "the update check", "检测更新"));
  together->AddFlow(Named<FlowUnzipAsset>("解压资源"));
  together->AddFlow(Named<FlowLoadILAssets>("加载js文件"));
  configLine->AddFlow(Named<FlowLoadCFG>("加载配置文件"));
  configLine->AddFlow(Named<FlowInitCFG>("初始化本地数据"));
  together->AddFlow(configLine);
  mainLine->AddFlow(together);
  mainLine->AddFlow(Named<FlowAssetMgrInit>("资源管理初始化"));
  mainLine->AddFlow(Named<FlowGameInit>("游戏逻辑初始化"));
  root->AddFlow(Named<FlowAntiAddictSystem>("防沉迷系统"));
  // Beside the notice, not after it, so loading proceeds while the notice is on screen.
  root->AddFlow(mainLine);
  root->AddFlow(Named<FlowInitScriptRuntime>("初始化Mono"));
  return root;
}

void GameInitialize::Awake() {
  PluginsSdkMgr::Instance().LoadLogo();
  wf::Device::Instance().set_sleepTimeout(wf::Device::kNeverSleep);
  LocationDataCheck();
  // The log levels are narrowed on devices only; a file named log.uab in the persistent data
  // folder leaves them as they were.
  if (!wf::Device::Instance().isEditor() && !wf::FileExists(PathUtil::slots().persistentDataPath + "log.uab"))
    EDebug::set_CurrentLogLevels(static_cast<LogLevel>(112));
  float now = wf::Clock::Instance().realtimeSinceStartup();
  EDebug::Log("==========GameInitialize========== " + wf::FloatToText(now));
  wf::Clock::Instance().set_targetFrameRate(30);
  auto root = BuildTree();
  lastRoot() = root;
  // Comes before the root is activated, so steps that use the main-thread queue find it set up.
  WaitMainThread::Setup();
  AllUpdate::AddUpdate(root);
  root->Activate();
  wf::DontDestroyOnLoad(&gameObject());
  UIModelDisplayMgr::Instance().Init();
  // Passes the component, not its game object, which the call above keeps across scene loads. The
  // line below touches no member, so it doesn't depend on when the removal takes effect.
  wf::Destroy(this);
  EDebug::Log("End Game init  " + wf::FloatToText(wf::Clock::Instance().realtimeSinceStartup()));
}

}  // namespace game
