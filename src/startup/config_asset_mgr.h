// The asset catalogue: for a load path, which bundle holds the asset, under which name and whether the bundle is
// stored compressed; for a bundle, which bundles it needs. Both tables arrive as the first data object of their
// catalogue bundle ("abdepends.uab", "resname.uab"); the config bundle's blobs go to the blob cache.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/object.h"
#include "platform/scene/routine.h"

namespace wf {
class BundleRequest;
class TypeInfo;
}  // namespace wf

namespace game {

// The bundle dependency table. A stored line is the bundle name, three blanks, then every bundle it needs (direct
// or not) joined by one blank: the bundle manager loads exactly those and follows no further.
class ABDepends : public wf::Object {
 public:
  static constexpr std::string_view kSeparator = "   ";

  // The table in use, set by Init; null before.
  static std::shared_ptr<ABDepends>& abDepends();

  std::vector<std::string> nameList;
  std::vector<std::vector<std::string>> dependList;
  std::vector<std::string> dependStrList;
  bool isInit = false;

  // The dependency names of a bundle; null when it has no line.
  const std::vector<std::string>* GetDepend(std::string_view key) const;
  // The same on the table in use; false when the bundle has no line (or no table is in use).
  static bool GetDepend(std::string_view key, std::vector<std::string>& depends);
  // Once: makes this table the one in use and splits its lines. Empty names are dropped.
  void Init(const std::shared_ptr<ABDepends>& self);
  // The stored form's writer: appends the bundle's line, or replaces it in place when the bundle is listed.
  void AddDepend(const std::string& key, const std::vector<std::string>& depends);
};

// The load-path table: four lists, position i describing one asset.
class ResToABName : public wf::Object {
 public:
  std::vector<std::string> resNameList;
  std::vector<std::string> loadResNameList;
  std::vector<std::string> abNameList;
  std::vector<bool> isCompressList;

  // The first position of a load path, of an in-bundle name, of a bundle name; -1 when not listed.
  int IndexOfLoadPath(std::string_view path) const;
  int IndexOfAssetName(std::string_view assetName) const;
  int IndexOfBundle(std::string_view abName) const;
  // Appends one asset (the catalogue tool's writer).
  void Add(std::string resName, std::string loadPath, std::string abName, bool isCompress);
};

// The two table types, described once so that a bundle's data objects can be read into them.
void EnsureCatalogueTypes();

class ConfigAssetMgr {
 public:
  static ConfigAssetMgr& Instance();
  ConfigAssetMgr();
  ~ConfigAssetMgr();

  // Starts the load routine on the routine service; a second call while loading or loaded is ignored.
  void LoadConfig();
  bool isLoaded = false;
  bool isLoading = false;
  // (finished bundles + the running request's progress) / 3.
  float loadProgress() const;

  std::optional<std::string> LoadPathToABPath(std::string_view path) const;
  std::optional<std::string> LoadPathToABFullPath(std::string_view path) const;
  std::optional<std::string> LoadPathToAssetName(std::string_view path) const;
  std::string AssetNameToABPath(std::string_view assetName) const;
  bool GetIsCompressByABName(std::string_view abName) const;
  // True when the load path IS listed: the name reads the other way round, the callers rely on the result.
  bool IsNullAsset(std::string_view path) const;

  // The loaded load-path table; null before the load. Tests and tools may set one.
  std::shared_ptr<ResToABName> r2abName;
  std::int32_t loadedCount = 0;
  std::int32_t totalLoadCount = 3;
  // The catalogue bundle that could not be opened, when the load stopped on one.
  std::string failedBundle;

 private:
  wf::Routine LoadRoutine();
  // Waits for the request of one catalogue bundle; null when it did not arrive as a bundle.
  void Open(const char* dataPath);
  void Broken(const char* dataPath);
  std::unique_ptr<wf::BundleRequest> request_;
};

}  // namespace game
