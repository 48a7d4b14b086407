#include "fight/replay_mgr.h"

#include "platform/base/application.h"

namespace game {

ReplayMgr& ReplayMgr::Instance() { return wf::Lazy<ReplayMgr>(); }

}  // namespace game
