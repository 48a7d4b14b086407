/*
 * Decodes the level and map-path data on a background thread and answers look-ups by id from it.
 * Constructing the manager starts the thread, which parses the blob into root_, fills both
 * dictionaries and then sets either inited_ or failed_. The dictionaries hold pointers into root_,
 * so root_ must not change while they, or any record handed out, are in use. The look-ups read the
 * dictionaries only after seeing inited_ set, and until then answer as if the id were unknown.
 */
#include "data/level_config_manager.h"

#include <exception>
#include <stdexcept>

#include "core/read_file_tool.h"
#include "data/data_log.h"
#include "data/thread_name.h"
#include "platform/base/application.h"
#include "platform/base/threads.h"

namespace game {

LevelConfigManager& LevelConfigManager::instance() { return wf::Lazy<LevelConfigManager>(); }
bool LevelConfigManager::inited() { return instance().inited_.load(std::memory_order_acquire); }
bool LevelConfigManager::failed() { return instance().failed_.load(std::memory_order_acquire); }
std::string LevelConfigManager::failure() { return failed() ? instance().failure_ : std::string(); }

LevelConfigManager::LevelConfigManager() {
  ConfigBlobCache& cache = ReadFileTool::Cache();  // lazy state is reached on the main thread only
  datalog::Prepare();
  // The cache is captured by reference and must outlive the thread. The initializer of held runs
  // on the constructing thread, and its result lives in the thread's closure until the load has
  // ended.
  loader_ = std::thread([this, &cache, held = wf::HeldWork::Take()] {
    SetCurrentThreadName("InitLevelCfgData");
    InitLevelConfig(cache);
  });
}

// The join must come before the members die: the thread writes to them, and destroying a joinable
// std::thread ends the program.
LevelConfigManager::~LevelConfigManager() { WaitForLoad(); }

void LevelConfigManager::WaitForLoad() {
  // After the first join the thread is no longer joinable, so a repeated call returns at once.
  if (loader_.joinable()) loader_.join();
}

// Expects empty dictionaries, since an id already present counts as repeated. A throw can leave
// them partly filled; InitLevelConfig then clears them.
void LevelConfigManager::Index(const std::string& bytes) {
  if (!root_.ParseFromString(bytes)) throw std::runtime_error("the level/map file is no valid JSCMapDataConfig");
  for (const JSCLevelConfig& level : root_.jarr())
    if (!levelconfigdict.emplace(level.id(), &level).second)
      throw std::runtime_error("level id " + std::to_string(level.id()) + " appears twice");
  for (const JSCMapPathConfig& path : root_.pathjarr())
    if (!mapPathInfoDic.emplace(path.id(), &path).second)
      throw std::runtime_error("map path id " + std::to_string(path.id()) + " appears twice");
}

void LevelConfigManager::InitLevelConfig(ConfigBlobCache& cache) {
  datalog::Debug("start level cfg init");
  try {
    auto blob = cache.Take("Data/Levels/MapbaseInfo");
    Index(std::string(blob->begin(), blob->end()));
  } catch (const std::exception& e) {
    // Drops the entries indexed before the failure, such as all levels when a map path id is
    // repeated.
    levelconfigdict.clear();
    mapPathInfoDic.clear();
    failure_ = std::string("the level/map file cannot be loaded: ") + e.what();
    datalog::Error(failure_);
    // Stored after failure_ is written: the release pairs with the acquire in failed(), so a
    // reader that sees true can read the whole text.
    failed_.store(true, std::memory_order_release);
    return;
  }
  datalog::Debug("end level cfg init");
  // Publishes the filled dictionaries, which the loader does not touch after this store.
  inited_.store(true, std::memory_order_release);
}

const JSCLevelConfig* LevelConfigManager::GetLevelConfigByID(std::int32_t level) const {
  if (!inited_.load(std::memory_order_acquire)) return nullptr;
  auto it = levelconfigdict.find(level);
  return it == levelconfigdict.end() ? nullptr : it->second;
}

const MapPathPoints* LevelConfigManager::GetMapathPointInfos(std::int32_t level) const {
  if (!inited_.load(std::memory_order_acquire)) return nullptr;
  const JSCLevelConfig* record = GetLevelConfigByID(level);
  // Path 0 is the fallback and is itself looked up, so the answer is null only if that path is
  // absent too.
  auto it = mapPathInfoDic.find(record ? record->mappathid() : 0);
  return it == mapPathInfoDic.end() ? nullptr : &it->second->pathpoints();
}

const JSCLevelConfig* LevelConfigManager::Known(std::int32_t level, const char* query) const {
  const JSCLevelConfig* record = GetLevelConfigByID(level);
  if (!record) datalog::Error(std::string(query) + ": no level " + std::to_string(level));
  return record;
}

const JSCLevelHeroConfig* LevelConfigManager::GetHeroConfig(std::int32_t level) const {
  const JSCLevelConfig* record = Known(level, "GetHeroConfig");
  // The has_hero test matters because hero() on an unset field returns a default message, not
  // null.
  return record && record->has_hero() ? &record->hero() : nullptr;
}

const JSCLevelHeroConfig* LevelConfigManager::GetGuideHeroConfig(std::int32_t level) const {
  const JSCLevelConfig* record = Known(level, "GetGuideHeroConfig");
  return record && record->has_guidehero() ? &record->guidehero() : nullptr;
}

std::int32_t LevelConfigManager::GetTotalRounds(std::int32_t level) const {
  const JSCLevelConfig* record = Known(level, "GetTotalRounds");
  return record ? record->monsters_size() : 0;
}

std::int32_t LevelConfigManager::GetTotalOtherRounds(std::int32_t level) const {
  const JSCLevelConfig* record = Known(level, "GetTotalOtherRounds");
  return record ? record->others_size() : 0;
}

std::int32_t LevelConfigManager::GetTotalMonsters(std::int32_t level, std::int32_t round) const {
  const JSCLevelConfig* record = Known(level, "GetTotalMonsters");
  if (!record) return 0;
  if (round < 0 || round >= record->monsters_size()) {
    datalog::Error("GetTotalMonsters: level " + std::to_string(level) + " has no round " + std::to_string(round));
    return 0;
  }
  return record->monsters(round).wave_size();
}

const JSCLevelMonsterConfig* LevelConfigManager::GetMonsterConfig(std::int32_t level, std::int32_t round,
                                                                  std::int32_t index) const {
  const JSCLevelConfig* record = Known(level, "GetMonsterConfig");
  if (!record) return nullptr;
  // The round is checked before monsters(round) is read. Both numbers count from 0: with 3 rounds,
  // 0 to 2 are valid.
  if (round < 0 || round >= record->monsters_size() || index < 0 || index >= record->monsters(round).wave_size()) {
    datalog::Error("GetMonsterConfig: level " + std::to_string(level) + " has no placement " + std::to_string(index) +
                   " in round " + std::to_string(round));
    return nullptr;
  }
  return &record->monsters(round).wave(index);
}

}  // namespace game
