#include "fight/scene_mgr.h"

#include "platform/base/application.h"

namespace game {

SceneMgr& SceneMgr::Instance() { return wf::Lazy<SceneMgr>(); }

}  // namespace game
