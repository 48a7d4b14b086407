// The holder of the player data models the script layer fills. One per game; until the service locator hands it
// out it is reached as CSGameDataMgr::Instance().
#pragma once

#include <memory>

#include "data/mode_data.h"
#include "data/player_data.h"

namespace game {

class CSGameDataMgr {
 public:
  static CSGameDataMgr& Instance();

  std::shared_ptr<CSLevelDate> levelData = std::make_shared<CSLevelDate>();
  std::shared_ptr<CSPlayerData> playerData = std::make_shared<CSPlayerData>();
  std::shared_ptr<CSHeroData> heroData = std::make_shared<CSHeroData>();
  std::shared_ptr<CSRobData> robData = std::make_shared<CSRobData>();
  std::shared_ptr<CSStoryData> storyData = std::make_shared<CSStoryData>();
  std::shared_ptr<CSKruunuData> kruunuData = std::make_shared<CSKruunuData>();
  std::shared_ptr<CSGuideData> guideData = std::make_shared<CSGuideData>();
  std::shared_ptr<CSBossData> bossData = std::make_shared<CSBossData>();
  std::shared_ptr<CSShiliBossData> shiliBossData = std::make_shared<CSShiliBossData>();
  std::shared_ptr<CSFightforData> fightforData = std::make_shared<CSFightforData>();
  std::shared_ptr<CSDailyTurntableData> dailyData = std::make_shared<CSDailyTurntableData>();
  std::shared_ptr<CSCampfightData> campfightData = std::make_shared<CSCampfightData>();
  std::shared_ptr<CSProvingGroundData> provingGroundData = std::make_shared<CSProvingGroundData>();
  std::shared_ptr<CSArenaInterServiceData> arenaInterServiceData = std::make_shared<CSArenaInterServiceData>();
};

}  // namespace game
