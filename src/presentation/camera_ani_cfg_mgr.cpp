/*
 * Loads the camera-shot triggers on a background thread and answers lookups by checkpoint id. The
 * decoded message owns the entries and the map only points into it, so the two are always cleared
 * and refilled together. The loader publishes its result through an atomic flag, and lookups
 * return null until that flag is set.
 */
#include "presentation/camera_ani_cfg_mgr.h"

#include <exception>
#include <stdexcept>

#include "core/read_file_tool.h"
#include "data/data_log.h"
#include "data/thread_name.h"
#include "platform/base/application.h"
#include "platform/base/threads.h"

namespace game {

CameraAniCfgMgr& CameraAniCfgMgr::instance() { return wf::Lazy<CameraAniCfgMgr>(); }

bool CameraAniCfgMgr::inited() { return instance().inited_.load(std::memory_order_acquire); }

CameraAniCfgMgr::CameraAniCfgMgr() {
  ConfigBlobCache& cache = ReadFileTool::Cache();  // lazy state is reached on the main thread only
  datalog::Prepare();
  loader_ = std::thread([this, &cache, held = wf::HeldWork::Take()] {
    SetCurrentThreadName("InitAniCfgData");
    RaiseCurrentThreadPriority();
    Init(cache);
  });
}

// The loader writes to this object's members, and destroying a thread that is still joinable would
// end the program.
CameraAniCfgMgr::~CameraAniCfgMgr() { WaitForLoad(); }

void CameraAniCfgMgr::WaitForLoad() {
  // After the first join the thread is no longer joinable, so further calls return at once.
  if (loader_.joinable()) loader_.join();
}

void CameraAniCfgMgr::Index(const std::string& bytes) {
  // The loader owns the map until it ends; and a re-parse reuses the old entries, so the index must start empty.
  WaitForLoad();
  maps_.clear();
  if (!root_.ParseFromString(bytes)) {
    root_.Clear();
    throw std::runtime_error("the camera-shot trigger file is no valid CameraAnis");
  }
  IndexMaps();
}

void CameraAniCfgMgr::IndexMaps() {
  for (const CameraAniMap& map : root_.cameramaps()) {
    // emplace leaves an existing entry alone, which is what makes the first of two equal ids win.
    if (!maps_.emplace(map.id(), &map).second)
      datalog::Error("the camera-shot trigger file lists checkpoint " + std::to_string(map.id()) +
                     " twice: the first entry counts");
  }
}

void CameraAniCfgMgr::Init(ConfigBlobCache& cache) {
  datalog::Debug("start level cfg init");
  try {
    ReadFileTool::AddressToClass(cache, "Data/CameraShot/CameraShotAni", root_);
    IndexMaps();
  } catch (const std::exception& e) {
    maps_.clear();
    root_.Clear();
    datalog::Error(std::string("the camera-shot trigger file cannot be loaded, no fight event starts a shot: ") +
                   e.what());
  }
  datalog::Debug("end level cfg init");
  // Set after a failure too, or start-up would wait forever. The release pairs with the acquire in
  // the lookup: whoever reads true also sees the finished map.
  inited_.store(true, std::memory_order_release);
}

const CameraAniMap* CameraAniCfgMgr::GetCameraAniMapByMapid(std::int32_t mapid) const {
  if (!inited_.load(std::memory_order_acquire)) return nullptr;
  auto it = maps_.find(mapid);
  return it == maps_.end() ? nullptr : it->second;
}

}  // namespace game
