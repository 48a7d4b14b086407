// The level/map data: level records and map paths from "Data/Levels/MapbaseInfo", decoded once on the loader
// thread "InitLevelCfgData"; afterwards every query is a map look-up on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "data/map_data.pb.h"

namespace game {

class ConfigBlobCache;

using MapPathPoints = google::protobuf::RepeatedPtrField<JSCMapPathPointInfoConfig>;

class LevelConfigManager {
 public:
  // The first use makes the manager and starts its load.
  static LevelConfigManager& instance();
  static bool inited();
  // The load failed (missing or undecodable blob, a repeated id): the cause is logged; inited stays false.
  static bool failed();
  static std::string failure();

  const JSCLevelConfig* GetLevelConfigByID(std::int32_t level) const;
  // The point list of the level's path; an unknown level counts as path id 0. Null when the path is unknown.
  const MapPathPoints* GetMapathPointInfos(std::int32_t level) const;
  // The queries below log an error and answer none or 0 for an unknown level, round or index.
  const JSCLevelHeroConfig* GetHeroConfig(std::int32_t level) const;
  const JSCLevelHeroConfig* GetGuideHeroConfig(std::int32_t level) const;
  std::int32_t GetTotalRounds(std::int32_t level) const;
  std::int32_t GetTotalOtherRounds(std::int32_t level) const;
  std::int32_t GetTotalMonsters(std::int32_t level, std::int32_t round) const;
  const JSCLevelMonsterConfig* GetMonsterConfig(std::int32_t level, std::int32_t round, std::int32_t index) const;

  // Blocks until the load thread has ended (tools and tests; the game polls inited).
  void WaitForLoad();

  // Decodes a whole file and indexes it; throws on a bad message or a repeated id.
  void Index(const std::string& bytes);

  LevelConfigManager();
  ~LevelConfigManager();
  LevelConfigManager(const LevelConfigManager&) = delete;
  LevelConfigManager& operator=(const LevelConfigManager&) = delete;

  std::unordered_map<std::int32_t, const JSCLevelConfig*> levelconfigdict;
  std::unordered_map<std::int32_t, const JSCMapPathConfig*> mapPathInfoDic;

 private:
  void InitLevelConfig(ConfigBlobCache& cache);
  const JSCLevelConfig* Known(std::int32_t level, const char* query) const;

  JSCMapDataConfig root_;
  std::atomic<bool> inited_{false};
  std::atomic<bool> failed_{false};
  std::string failure_;
  std::thread loader_;
};

}  // namespace game
