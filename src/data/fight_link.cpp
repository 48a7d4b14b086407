/*
 * Keeps the one FightLink in force and answers the default bonus questions from the entered
 * checkpoint's row, where a replay or a missing row means no.
 */
#include "data/fight_link.h"

#include "data/checkpoint_cfg.h"
#include "data/game_data_mgr.h"
#include "platform/base/application.h"

namespace game {

namespace {
struct FightLinkSlot {
  std::unique_ptr<FightLink> link = std::make_unique<FightLink>();
};

const checkpointCfg* EnteredCheckpoint() {
  const auto& level = CSGameDataMgr::Instance().levelData;
  return level && level->checkpointUnit ? level->checkpointUnit->cfg : nullptr;
}
}  // namespace

bool FightLink::IsLeaderPlusAtt() const {
  const checkpointCfg* row = EnteredCheckpoint();
  return !IsPlayREC() && row && row->Is_Lead_skill;
}

bool FightLink::IsReinPlusAtt() const {
  const checkpointCfg* row = EnteredCheckpoint();
  return !IsPlayREC() && row && row->Is_relief;
}

const FightLink& FightLink::Current() { return *wf::Lazy<FightLinkSlot>().link; }

// Null puts the default link back, so Current can dereference without a check. The old link is
// destroyed here, so a reference from an earlier Current must not be kept.
void FightLink::Install(std::unique_ptr<FightLink> link) {
  wf::Lazy<FightLinkSlot>().link = link ? std::move(link) : std::make_unique<FightLink>();
}

CSGameDataMgr& CSGameDataMgr::Instance() { return wf::Lazy<CSGameDataMgr>(); }

}  // namespace game
