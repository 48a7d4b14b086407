// The recorder's switch and clock as the fight driver uses them; the record itself comes with the replay work.
#include "fight/replay_mgr.h"

#include "platform/base/application.h"
#include "platform/base/clock.h"

namespace game {

ReplayMgr& ReplayMgr::Instance() { return wf::Lazy<ReplayMgr>(); }
void ReplayMgr::StartREC() { isREC = !isPlayREC; }
void ReplayMgr::ResetREC() { recStartTime = wf::Clock::Instance().realtimeSinceStartup(); }

}  // namespace game
