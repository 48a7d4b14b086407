#include "startup/il_asset_mgr.h"

#include <pthread.h>

#include <fmt/format.h>

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/threads.h"
#include "platform/script/script_runtime.h"
#include "startup/script_runtime_mgr.h"

namespace game {

ILAssetMgr& ILAssetMgr::Instance() { return wf::Lazy<ILAssetMgr>(); }

ILAssetMgr::~ILAssetMgr() {
  // A fresh game must not be written to by the last one's loader.
  if (loader_.joinable()) loader_.join();
}

void ILAssetMgr::SetSources(RequestFactory request, PathResolver checkPath, RoutineStarter startRoutine) {
  request_ = std::move(request);
  checkPath_ = std::move(checkPath);
  startRoutine_ = std::move(startRoutine);
}

void ILAssetMgr::LoadAssets() {
  if (startRoutine_)
    startRoutine_(RunLoadAssets());
  else
    BehaviourUtil::StartRoutine(RunLoadAssets());
}

void ILAssetMgr::Fail(const std::string& cause) {
  // A start-up that cannot enter the script layer is an error of the run, not only a line of the game log.
  wf::AppLog::Instance().Error("script module not loaded: " + cause);
  isFailed_ = true;
}

wf::Routine ILAssetMgr::RunLoadAssets() {
  isLoaded_ = false;
  isFailed_ = false;
  progress_www = 0;
  EDebug::Debug(fmt::format("IL ab包加载开始     {}", wf::Clock::Instance().realtimeSinceStartup()));
  if (!request_) {
    Fail("no bundle source");
    co_return;
  }
  std::string location = checkPath_ ? checkPath_(kBundle) : std::string(kBundle);
  www = request_(location);
  if (!www) {
    Fail("the bundle " + location + " cannot be requested");
    co_return;
  }
  IScriptBundleRequest* request = www.get();
  auto done = [request] { return request->isDone(); };
  co_await wf::Until(done);  // named: see routine.h on temporaries in a wait

  EDebug::Debug(fmt::format("IL ab包加载完成     {}", wf::Clock::Instance().realtimeSinceStartup()));
  std::optional<std::vector<std::uint8_t>> bytes = www->LoadTextAssetBytes(kImageAsset);
  www->Unload();  // the bytes stay with the thread
  if (!bytes) {
    Fail(std::string("the bundle ") + location + " has no " + kImageAsset);
    co_return;
  }
  if (loader_.joinable()) loader_.join();
  loader_ = std::thread([this, image = std::move(*bytes), held = wf::HeldWork::Take()]() mutable {
    pthread_setname_np(pthread_self(), "LoadAssembly");
    LoadAssembly(std::move(image));
  });
}

void ILAssetMgr::LoadAssembly(std::vector<std::uint8_t> obj) {
  try {
    ScriptRuntimeMgr::appdomain()->LoadAssembly(obj, "ilrhf");
    isLoaded_ = true;
  } catch (const std::exception& e) {
    Fail(wf::Describe(e));
  }
}

void ILAssetMgr::ReleaseRequestOnceLoaded() {
  // Only the main thread touches the request, and only once the loader is done with everything else.
  if (isLoaded_ && www) www.reset();
}

float ILAssetMgr::loadProgress() {
  if (!isLoaded_ && www) {
    progress_www = www->progress() / 2;
    if (www->isDone()) {
      progress_www = 0.5f;
      progerss_thread = std::clamp(progerss_thread + 1.0f / 30, 0.0f, 0.5f);
    }
  }
  ReleaseRequestOnceLoaded();
  return progress_www + progerss_thread;
}

}  // namespace game
