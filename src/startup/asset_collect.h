// The load paths a checkpoint needs, as the script layer names them during the collection, and a summary of a
// map's units for the script layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class checkpointCfg;

class AssetCollect {
 public:
  // The script layer's UI needs of the next scene; emptied at the start of each collection.
  static std::vector<std::string>& uiNeedList();
  // Extra paths merged into the next collection.
  static std::vector<std::string>& nextList();
  // The JSON array text handed over during a collection; empty outside one.
  static std::string& AssetsJArray();

  static std::vector<std::string> AllAssets(const checkpointCfg& checkPoint);
  static void AddAssetsByJArray(const std::string& arr);
  static void AddAssets(const std::string& assetPath);
  static void AddUIAssets(const std::string& assetPath);
  // {"monsters":[...],"others":[...],"guide":[...],"guideHero":[...],"plot":[...]} of the map's level record;
  // an unknown map gives empty arrays.
  static std::string NpcAseetsCs(std::int32_t mapID);
};

}  // namespace game
