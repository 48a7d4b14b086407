/*
 * Collects a checkpoint's load paths by calling the script layer and reading what it left behind
 * in one shared CollectState. The script's answer must arrive through the Add methods before
 * CallJsFun returns, because AllAssets reads the state straight afterwards. Separately, a map's
 * unit ids are written out as JSON text.
 */
#include "startup/asset_collect.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/checkpoint_cfg.h"
#include "data/level_config_manager.h"
#include "platform/base/application.h"
#include "startup/call_js_api.h"

namespace game {

namespace {

struct CollectState {
  std::vector<std::string> uiNeedList;
  std::vector<std::string> nextList;
  std::string assetsJArray;
};

CollectState& State() { return wf::Lazy<CollectState>(); }

void AddOnce(std::vector<std::string>& list, const std::string& path) {
  if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
}

using Waves = google::protobuf::RepeatedPtrField<JSCWaveNpcConfig>;

// Flattens the waves in order and keeps repeats: waves {5, 5} and {7} give [5,5,7].
nlohmann::ordered_json UnitIds(const Waves& waves) {
  auto ids = nlohmann::ordered_json::array();
  for (const auto& wave : waves)
    for (const auto& monster : wave.wave()) ids.push_back(monster.id());
  return ids;
}

}  // namespace

std::vector<std::string>& AssetCollect::uiNeedList() { return State().uiNeedList; }
std::vector<std::string>& AssetCollect::nextList() { return State().nextList; }
std::string& AssetCollect::AssetsJArray() { return State().assetsJArray; }

std::vector<std::string> AssetCollect::AllAssets(const checkpointCfg& checkPoint) {
  CollectState& state = State();
  // Emptied before the script call, which may refill it; unlike the other two, this list is left
  // filled for the caller.
  state.uiNeedList.clear();
  std::vector<std::string> result;
  CallJSApi::CallJsFun("AssetCollect", {wf::Value(static_cast<std::int32_t>(checkPoint.id))});
  // Exceptions are switched off, so empty or malformed text yields a discarded value that is no
  // array, and only the extra paths are returned.
  auto parsed = nlohmann::ordered_json::parse(state.assetsJArray, nullptr, false);
  if (parsed.is_array())
    for (const auto& element : parsed)
      result.push_back(element.is_string() ? element.get<std::string>() : element.dump());
  // Only the extras are checked for duplicates: ["a","a"] with extras a and b gives a, a, b.
  for (const std::string& extra : state.nextList)
    if (std::find(result.begin(), result.end(), extra) == result.end()) result.push_back(extra);
  // Both are cleared after merging, so nothing leaks into the next collection.
  state.nextList.clear();
  state.assetsJArray.clear();
  return result;
}

// Replaces the earlier text, so the last call within a collection wins.
void AssetCollect::AddAssetsByJArray(const std::string& arr) { State().assetsJArray = arr; }
void AssetCollect::AddAssets(const std::string& assetPath) { AddOnce(State().nextList, assetPath); }
void AssetCollect::AddUIAssets(const std::string& assetPath) { AddOnce(State().uiNeedList, assetPath); }

std::string AssetCollect::NpcAseetsCs(std::int32_t mapID) {
  const JSCLevelConfig* level = LevelConfigManager::instance().GetLevelConfigByID(mapID);
  // An unknown map lists no units.
  const JSCLevelConfig& record = level ? *level : JSCLevelConfig::default_instance();
  nlohmann::ordered_json out;
  out["monsters"] = UnitIds(record.monsters());
  out["others"] = UnitIds(record.others());
  out["guide"] = UnitIds(record.guide());
  // Made an array explicitly, so a record without guide heroes is written as [] and not null.
  auto guideHero = nlohmann::ordered_json::array();
  if (record.has_guidehero())
    for (std::int32_t id : record.guidehero().idlist()) guideHero.push_back(id);
  out["guideHero"] = guideHero;
  out["plot"] = UnitIds(record.plot());
  return out.dump();
}

}  // namespace game
