/*
 * Finds the device's persistent data path and keeps it in one lazily made state that also holds
 * the optional host call. The engine is asked first, the host app only when the engine's answer is
 * empty. Once a non-empty path is stored, later calls return it without asking either again.
 */
#include "core/persist_path_mgr.h"

#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/java/java_bridge.h"

namespace game::Tesk {

namespace {

struct PathState {
  std::string s_persistentDataPath;
  PersistPathMgr::HostCall hostCall;
};

PathState& State() { return wf::Lazy<PathState>(); }

}  // namespace

// Has no effect on a path already stored; it matters only while the stored path is still empty.
void PersistPathMgr::set_hostCall(HostCall call) { State().hostCall = std::move(call); }

std::string PersistPathMgr::GetPersistentDataPath() {
  auto& s = State();
  if (s.s_persistentDataPath.empty()) {
    std::string path = wf::Device::Instance().persistentDataPath();
    if (path.empty()) path = InternalGetPersistentDataPath();
    s.s_persistentDataPath = path;  // stays empty when nobody knew one, so the next call asks again
  }
  return s.s_persistentDataPath;
}

// The external folder wins if it exists or can be made here. An empty answer, or a folder still
// missing after the attempt, falls through to the internal path, which is returned without an
// existence check.
std::string PersistPathMgr::InternalGetPersistentDataPath() {
  // Works on a copy, so the bridge fallback below is not stored and a host call installed later
  // still takes effect.
  PersistPathMgr::HostCall call = State().hostCall;
  if (!call) {
    if (!wf::Java().HasHost()) return {};
    call = [](std::string_view cls, std::string_view method) { return wf::Java().CallStaticText(cls, method); };
  }
  std::string path = call(kHostClass, "GetExternalPersistencePath");
  if (!path.empty() && !wf::DirectoryExists(path)) wf::CreateDirectories(path);  // a failure is not an error here
  if (path.empty() || !wf::DirectoryExists(path)) path = call(kHostClass, "GetInternalPersistencePath");
  return path;
}

std::string PersistPathMgr::persistentDataPath_fromC() {
  wf::AppLog::Instance().Info("! persistentDataPath_fromC");
  std::string path = GetPersistentDataPath() + "/allAssets";
  if (!wf::DirectoryExists(path)) wf::CreateDirectories(path);
  return path;
}

}  // namespace game::Tesk
