// The content services scripts call: the catalogue, the bundle manager and its operations, the sub-package
// downloader and the checkpoint asset collection.
#include "bindings/bindings.h"
#include "data/checkpoint_cfg.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"
#include "startup/ab_operation.h"
#include "startup/asset_collect.h"
#include "startup/asset_mgr.h"
#include "startup/asset_util.h"
#include "startup/config_asset_mgr.h"
#include "startup/sub_asset_mgr.h"

namespace game::bindings {

namespace {

using V = wf::Value;

// Empty tags that only give the type builder a distinct C++ type for each static script type.
// Scripts never see these names: AssetMgrApi, for one, is registered as "AssetMgr".
struct ConfigAssetMgrApi {};
struct AssetMgrApi {};
struct AssetUtilApi {};
struct AssetCollectApi {};

// An unset optional becomes None, which keeps "no such entry" apart from an empty string.
V Text(const std::optional<std::string>& text) { return text ? V(*text) : V(); }
// A null pointer becomes None. Otherwise the value shares ownership, so an operation handed to a
// script lives at least as long as the script holds it.
V Owned(std::shared_ptr<wf::Object> object) { return object ? V(std::move(object)) : V(); }

// Elements are converted by their text and keep their order; an element that is not a string is
// not rejected here.
std::vector<std::string> Texts(const wf::ValueArray& values) {
  std::vector<std::string> out;
  for (const V& v : values) out.push_back(v.ToText());
  return out;
}
wf::ValueArray Values(const std::vector<std::string>& texts) { return wf::ValueArray(texts.begin(), texts.end()); }
// One path or a list of them.
std::vector<std::string> Paths(const V& v) {
  // A single value becomes a list of one, so "a" and ["a"] mean the same to Exists and DownLoad.
  if (v.kind() == wf::ValueKind::Array) return Texts(v.AsArray());
  return {v.ToText()};
}

ConfigAssetMgr& Catalogue() { return ConfigAssetMgr::Instance(); }
void LoadConfig() { Catalogue().LoadConfig(); }
bool IsLoaded() { return Catalogue().isLoaded; }
bool IsLoading() { return Catalogue().isLoading; }
float LoadProgress() { return Catalogue().loadProgress(); }
// This lookup and the two after it can answer None, so scripts have to check for it.
// AssetNameToABPath returns a plain string and never gives None.
V LoadPathToABPath(std::string path) { return Text(Catalogue().LoadPathToABPath(path)); }
V LoadPathToABFullPath(std::string path) { return Text(Catalogue().LoadPathToABFullPath(path)); }
V LoadPathToAssetName(std::string path) { return Text(Catalogue().LoadPathToAssetName(path)); }
std::string AssetNameToABPath(std::string name) { return Catalogue().AssetNameToABPath(name); }
bool GetIsCompressByABName(std::string name) { return Catalogue().GetIsCompressByABName(name); }
bool IsNullAsset(std::string path) { return Catalogue().IsNullAsset(path); }

// None becomes an empty OnLoadAsset, so the asset manager sees that there is no callback instead
// of receiving a wrapper around nothing.
OnLoadAsset ScriptCallback(const V& callback) {
  if (callback.IsNone()) return nullptr;
  auto call = wf::ToDelegate<void(V)>(callback);
  // The delegate is captured by value because loading may finish after this function has returned.
  // The operation is passed as its base object, boxed with shared ownership, so the script may
  // keep it after the callback.
  return [call](const std::shared_ptr<AssetOperation>& op) { call(V(std::static_pointer_cast<wf::Object>(op))); };
}
// The digit in Initialize0, Initialize1, LoadAssetAsync1 and LoadAssetAsync2 is the number of
// parameters. Each pair is registered under one script name, which makes the two functions
// overloads there.
V Initialize0() { return Owned(AssetMgr::Initialize()); }
V Initialize1(std::string manifest) { return Owned(AssetMgr::Initialize(manifest)); }
V LoadAssetAsync1(std::string path) { return Owned(AssetMgr::LoadAssetAsync(path)); }
V LoadAssetAsync2(std::string path, V callback) {
  return Owned(AssetMgr::LoadAssetAsync(path, ScriptCallback(callback)));
}
// The manager returns a bare pointer here, so the result is wrapped as a reference; Owned would
// need a shared pointer. An asset that is not loaded gives None. LoadResource follows the same
// pattern.
V GetLoadedAsset(std::string path) {
  wf::Object* found = AssetMgr::GetLoadedAsset(path);
  return found ? V(wf::Ref<wf::Object>(found)) : V();
}
V LoadResource(std::string path) {
  wf::Object* found = AssetMgr::LoadResource(path);
  return found ? V(wf::Ref<wf::Object>(found)) : V();
}
bool Exists(V paths) { return AssetMgr::Exists(Paths(paths)); }
void DownLoad(V paths) { AssetMgr::DownLoad(Paths(paths)); }
// Takes only an array, unlike Exists and DownLoad, so a single path has to be sent as a list of
// one. The returned operation is what the script watches for progress.
V PreloadingAsync(wf::ValueArray paths) { return Owned(AssetMgr::PreloadingAsync(Texts(paths))); }
V LoadLevelAsync(std::string levelPath, std::string levelName, bool isAdditive) {
  return Owned(AssetMgr::LoadLevelAsync(levelPath, levelName, isAdditive));
}
void SetNextNeedAssets(wf::ValueArray needList, bool is3D) { AssetMgr::SetNextNeedAssets(Texts(needList), is3D); }
void Preclear(V callback) {
  // Stays empty when the script passes None, so AssetMgr can tell that nobody waits for the end.
  // Otherwise the lambda holds its own copy of the delegate, which stays valid after this call
  // returns.
  std::function<void()> done;
  if (!callback.IsNone()) done = [call = wf::ToDelegate<void()>(callback)] { call(); };
  AssetMgr::Preclear(std::move(done));
}
void EndClear() { AssetMgr::EndClear(); }
void Clear() { AssetMgr::Clear(); }
void ClearAll() { AssetMgr::ClearAll(); }
void UnloadAsset(std::string name) { AssetMgr::UnloadAsset(name); }
void UnloadAssetBundle(std::string name) { AssetMgr::UnloadAssetBundle(name); }
float GetProgress(std::string name) { return AssetMgr::GetProgress(name); }
float GetSingleProgress(std::string name) { return AssetMgr::GetSingleProgress(name); }
// The accessors from here to SetManifest work directly on the shared AssetMgr::data(), so a value
// set by a script is seen by whatever reads that data next.
float GetMaxTime() { return AssetMgr::data().maxTime; }
void SetMaxTime(float v) { AssetMgr::data().maxTime = v; }
bool GetIsClearAll() { return AssetMgr::data().isClearAll; }
void SetIsClearAll(bool v) { AssetMgr::data().isClearAll = v; }
// The mode crosses to scripts as a plain number, which they name through AssetMgrLogMode: 0 is All
// and 1 is JustErrors. That table and the C++ enum have to change together.
std::int32_t GetLogMode() { return static_cast<std::int32_t>(AssetMgr::data().m_LogMode); }
void SetLogMode(std::int32_t v) { AssetMgr::data().m_LogMode = static_cast<AssetMgr::LogMode>(v); }
std::string GetBaseDownloadingURL() { return AssetMgr::data().m_BaseDownloadingURL; }
void SetBaseDownloadingURL(std::string v) { AssetMgr::data().m_BaseDownloadingURL = std::move(v); }
// The script receives a new array, so editing it leaves the manager's list alone; the changed
// array has to go back through SetActiveVariants, which replaces the whole list.
wf::ValueArray GetActiveVariants() { return Values(AssetMgr::data().m_ActiveVariants); }
void SetActiveVariants(wf::ValueArray v) { AssetMgr::data().m_ActiveVariants = Texts(v); }
void SetManifest(V manifest) {
  const wf::BoxedObject* boxed = manifest.AsBoxed();
  // The manager shares ownership of the manifest with the script's value. Passing None clears it.
  AssetMgr::data().m_AssetBundleManifest = boxed ? boxed->owned : nullptr;
}
// The in-bundle names of the cached assets, in name order.
wf::ValueArray CacheAssets() {
  wf::ValueArray out;
  for (const auto& [name, object] : AssetMgr::data().m_LoadedAssets) out.emplace_back(name);
  return out;
}

void UtilZUpdate() { AssetUtil::Instance().ZUpdate(); }
bool IsWifiNetwork() { return AssetUtil::IsWifiNetwork(); }
bool UtilExists(std::string name) { return AssetUtil::Exists(name); }
// Only each record's data path reaches the script; the records themselves stay on the C++ side.
wf::ValueArray GetNeedLoadList() {
  wf::ValueArray out;
  for (const auto& record : AssetUtil::GetNeedLoadList()) out.emplace_back(record->mDataPath);
  return out;
}
// Keeps None for "no data" and an empty array for zero bytes, like the CallJSApi function of the
// same name, but takes no maximum.
V LoadDataFromStreamPath(std::string fileName) {
  auto bytes = AssetUtil::LoadDataFromStreamPath(fileName);
  if (!bytes) return {};
  wf::ValueArray out;
  for (std::uint8_t b : *bytes) out.emplace_back(static_cast<std::int32_t>(b));
  return V(std::move(out));
}
void SaveCacheBundleFile(std::string name, wf::ValueArray bytes) {
  // The string serves as a byte buffer: its length is counted, so zero bytes inside the data are
  // kept. A script's 200 is stored as the byte 0xC8.
  std::string raw;
  for (const V& b : bytes) raw.push_back(static_cast<char>(b.ToInt()));
  AssetUtil::SaveCacheBundleFile(name, raw);
}
std::string NetworkChange() { return AssetUtil::NETWORK_CHANGE; }

// These four getters hand out the constants of SubAssetMgr, so scripts can read the names from
// here and need not repeat their text.
std::string ShowDialogName() { return SubAssetMgr::SHOW_DOWNASSET_DIALOG; }
std::string DownCompleteName() { return SubAssetMgr::DOWN_COMPLETE; }
std::string StartLoadName() { return SubAssetMgr::START_LOAD; }
std::string StopLoadName() { return SubAssetMgr::STOP_LOAD; }

wf::ValueArray AllAssets(V checkPoint) {
  auto row = checkPoint.AsRef<checkpointCfg>();
  // The row is dereferenced below, so a value that holds no checkpoint row has to stop here with
  // an error that names the problem.
  if (!row) throw wf::MissingReferenceError("no checkpoint row to collect the assets of");
  return Values(AssetCollect::AllAssets(*row));
}
// The list comes as one string, not as a script array, and is passed on unparsed.
void AddAssetsByJArray(std::string arr) { AssetCollect::AddAssetsByJArray(arr); }
void AddAssets(std::string path) { AssetCollect::AddAssets(path); }
void AddUIAssets(std::string path) { AssetCollect::AddUIAssets(path); }
std::string NpcAseetsCs(std::int32_t mapID) { return AssetCollect::NpcAseetsCs(mapID); }
wf::ValueArray GetUiNeedList() { return Values(AssetCollect::uiNeedList()); }
// uiNeedList() returns a reference, so this assignment replaces the collector's whole list.
// GetUiNeedList gives a copy, and a script that wants to add one entry must read, change and set
// the list.
void SetUiNeedList(wf::ValueArray list) { AssetCollect::uiNeedList() = Texts(list); }

// The script layer's constructors.
V MakeSimulation(V object) {
  // An operation is made even when the script passes None; it then holds a null object.
  const wf::BoxedObject* boxed = object.AsBoxed();
  std::shared_ptr<wf::Object> held = boxed ? boxed->owned : nullptr;
  return Owned(std::make_shared<AssetOperationSimulation>(std::move(held)));
}
// Only builds the operation and returns it to the script; it is not handed to AssetMgr here. With
// None as the callback it carries an empty one.
V MakeManifest(std::string assetBundleName, std::string assetName, V callback) {
  return Owned(std::make_shared<ManifestOperation>(assetBundleName, assetName, ScriptCallback(callback)));
}

// For an operation that adds no members of its own: scripts see just what it inherits. The base's
// type info is a parameter, so the base must be registered first.
template <class T>
void OperationKind(const char* name, const wf::TypeInfo& base) {
  wf::TypeBuilder<T>(name).Base(base);
}

}  // namespace

// The order matters among the operations, since each derived type needs the info returned by its
// base's builder. The strings are the names scripts call, so a C++ function can be renamed freely,
// but a string cannot be changed without changing the scripts that use it.
void RegisterStartupAssets() {
  EnsureCatalogueTypes();
  // Names starting with get_ are bound as ordinary methods, unlike isPause on SubAssetMgr, which
  // is bound as a property.
  wf::TypeBuilder<ConfigAssetMgrApi>("ConfigAssetMgr", wf::TypeKind::Static)
      .Method<&LoadConfig>("LoadConfig")
      .Method<&IsLoaded>("get_isLoaded")
      .Method<&IsLoading>("get_isLoading")
      .Method<&LoadProgress>("get_loadProgress")
      .Method<&LoadPathToABPath>("LoadPathToABPath")
      .Method<&LoadPathToABFullPath>("LoadPathToABFullPath")
      .Method<&LoadPathToAssetName>("LoadPathToAssetName")
      .Method<&AssetNameToABPath>("AssetNameToABPath")
      .Method<&GetIsCompressByABName>("GetIsCompressByABName")
      .Method<&IsNullAsset>("IsNullAsset");
  wf::TypeBuilder<AssetMgrApi>("AssetMgr", wf::TypeKind::Static)
      .Method<&Initialize0>("Initialize")
      .Method<&Initialize1>("Initialize")
      .Method<&LoadAssetAsync1>("LoadAssetAsync")
      .Method<&LoadAssetAsync2>("LoadAssetAsync")
      .Method<&GetLoadedAsset>("GetLoadedAsset")
      .Method<&LoadResource>("LoadResource")
      .Method<&Exists>("Exists")
      .Method<&DownLoad>("DownLoad")
      .Method<&PreloadingAsync>("PreloadingAsync")
      .Method<&LoadLevelAsync>("LoadLevelAsync")
      .Method<&SetNextNeedAssets>("SetNextNeedAssets")
      .Method<&Preclear>("Preclear")
      .Method<&EndClear>("EndClear")
      .Method<&Clear>("Clear")
      .Method<&ClearAll>("ClearAll")
      .Method<&UnloadAsset>("UnloadAsset")
      .Method<&UnloadAssetBundle>("UnloadAssetBundle")
      .Method<&GetProgress>("GetProgress")
      .Method<&GetSingleProgress>("GetSingleProgress")
      .Method<&GetMaxTime>("get_maxTime")
      .Method<&SetMaxTime>("set_maxTime")
      .Method<&GetIsClearAll>("get_isClearAll")
      .Method<&SetIsClearAll>("set_isClearAll")
      .Method<&GetLogMode>("get_logMode")
      .Method<&SetLogMode>("set_logMode")
      .Method<&GetBaseDownloadingURL>("get_BaseDownloadingURL")
      .Method<&SetBaseDownloadingURL>("set_BaseDownloadingURL")
      .Method<&GetActiveVariants>("get_ActiveVariants")
      .Method<&SetActiveVariants>("set_ActiveVariants")
      .Method<&SetManifest>("set_AssetBundleManifestObject")
      .Method<&CacheAssets>("get_cacheAssets");
  wf::EnumBuilder("AssetMgrLogType").Entry("Info", 0).Entry("Warning", 1).Entry("Error", 2);
  wf::EnumBuilder("AssetMgrLogMode").Entry("All", 0).Entry("JustErrors", 1);

  // The root of the operation types. Whatever is bound here, such as MoveNext and IsDone, is
  // available on each type below that reaches it through Base, so it need not be bound again.
  const wf::TypeInfo& operation = wf::TypeBuilder<ABOperation>("ABOperation")
                                      .Field("isCacheAsset", &ABOperation::isCacheAsset)
                                      .Method<&ABOperation::MoveNext>("MoveNext")
                                      .Method<&ABOperation::Reset>("Reset")
                                      .Method<&ABOperation::CacheAsset>("CacheAsset")
                                      .Method<&ABOperation::ClearOnLoad>("ClearOnLoad")
                                      .Method<&ABOperation::Update>("Update")
                                      .Method<&ABOperation::IsDone>("IsDone")
                                      .Method<&ABOperation::progress>("get_progress")
                                      .Method<&ABOperation::Clear>("Clear")
                                      .info();
  // Scripts call GetAsset, but the member behind it is GetAssetRef. Types that load no single
  // asset derive from ABOperation directly and so lack it.
  const wf::TypeInfo& asset = wf::TypeBuilder<AssetOperation>("AssetOperation")
                                  .Base(operation)
                                  .Field("isAsync", &AssetOperation::isAsync)
                                  .Method<&AssetOperation::GetAssetRef>("GetAsset")
                                  .info();
  const wf::TypeInfo& full = wf::TypeBuilder<AssetOperationFull>("AssetOperationFull")
                                 .Base(asset)
                                 .Field("m_AssetBundleName", &AssetOperationFull::m_AssetBundleName)
                                 .Field("m_AssetName", &AssetOperationFull::m_AssetName)
                                 .Field("m_DownloadingError", &AssetOperationFull::m_DownloadingError)
                                 .Field("allAssetNames", &AssetOperationFull::allAssetNames)
                                 .info();
  // Derives from AssetOperation, not AssetOperationFull, so it binds its own m_AssetName and has
  // no bundle name or download error for scripts to read.
  wf::TypeBuilder<AssetOperationLoaded>("AssetOperationLoaded")
      .Base(asset)
      .Field("m_AssetName", &AssetOperationLoaded::m_AssetName);
  wf::TypeBuilder<AssetOperationSimulation>("AssetOperationSimulation").Base(asset).Method<&MakeSimulation>("Make");
  // The longest chain runs ABOperation, AssetOperation, AssetOperationFull, ManifestOperation,
  // ManifestOperationSimulation. The info is kept because the last of these needs it as its base.
  const wf::TypeInfo& manifest =
      wf::TypeBuilder<ManifestOperation>("ManifestOperation").Base(full).Method<&MakeManifest>("Make").info();
  OperationKind<ManifestOperationSimulation>("ManifestOperationSimulation", manifest);
  // Based on ABOperation itself, so a script can follow the progress of a level but has no
  // GetAsset to call on it.
  wf::TypeBuilder<LevelOperation>("LevelOperation")
      .Base(operation)
      .Field("m_AssetBundleName", &LevelOperation::m_AssetBundleName)
      .Field("m_LevelName", &LevelOperation::m_LevelName)
      .Field("m_IsAdditive", &LevelOperation::m_IsAdditive)
      .Field("m_DownloadingError", &LevelOperation::m_DownloadingError);
  wf::TypeBuilder<PreloadingOperation>("PreloadingOperation")
      .Base(operation)
      .Field("totalAssetNum", &PreloadingOperation::totalAssetNum)
      .Field("loadedNum", &PreloadingOperation::loadedNum)
      .Field("lastTotalProgress", &PreloadingOperation::lastTotalProgress);

  wf::TypeBuilder<AssetUtilApi>("AssetUtil", wf::TypeKind::Static)
      .Method<&UtilZUpdate>("ZUpdate")
      .Method<&IsWifiNetwork>("get_IsWifiNetwork")
      .Method<&UtilExists>("Exists")
      .Method<&GetNeedLoadList>("GetNeedLoadList")
      .Method<&LoadDataFromStreamPath>("LoadDataFromStreamPath")
      .Method<&SaveCacheBundleFile>("SaveCacheBundleFile")
      .Method<&NetworkChange>("get_NETWORK_CHANGE");

  // Not marked static, unlike the other services here: its fields and member functions work on a
  // SubAssetMgr object the script holds. The casts choose between the two ShowDownassetDialog
  // overloads, whose bare name would be ambiguous as a template argument. Writing isPause runs
  // set_isPause, while isForce and isStart are plain fields.
  wf::TypeBuilder<SubAssetMgr>("SubAssetMgr")
      .Field("isForce", &SubAssetMgr::isForce)
      .Field("isStart", &SubAssetMgr::isStart)
      .Field("totalBytes", &SubAssetMgr::totalBytes)
      .Property<&SubAssetMgr::isPause, &SubAssetMgr::set_isPause>("isPause")
      .Method<&SubAssetMgr::StartDown>("StartDown")
      .Method<&SubAssetMgr::Stop>("Stop")
      .Method<static_cast<void (SubAssetMgr::*)()>(&SubAssetMgr::ShowDownassetDialog)>("ShowDownassetDialog")
      .Method<static_cast<void (SubAssetMgr::*)(bool)>(&SubAssetMgr::ShowDownassetDialog)>("ShowDownassetDialog")
      .Method<&SubAssetMgr::SetForceDown>("SetForceDown")
      .Method<&SubAssetMgr::PriorityDown>("PriorityDown")
      .Method<&SubAssetMgr::Progress>("get_Progress")
      .Method<&SubAssetMgr::ProgressString>("get_ProgressString")
      .Method<&SubAssetMgr::TotalSize>("get_TotalSize")
      .Method<&SubAssetMgr::isNeedDown>("get_isNeedDown")
      .Method<&SubAssetMgr::isShowDialog>("get_isShowDialog")
      .Method<&SubAssetMgr::ZUpdate>("ZUpdate")
      .Method<&ShowDialogName>("get_SHOW_DOWNASSET_DIALOG")
      .Method<&DownCompleteName>("get_DOWN_COMPLETE")
      .Method<&StartLoadName>("get_START_LOAD")
      .Method<&StopLoadName>("get_STOP_LOAD");

  wf::TypeBuilder<AssetCollectApi>("AssetCollect", wf::TypeKind::Static)
      .Method<&AllAssets>("AllAssets")
      .Method<&AddAssetsByJArray>("AddAssetsByJArray")
      .Method<&AddAssets>("AddAssets")
      .Method<&AddUIAssets>("AddUIAssets")
      .Method<&NpcAseetsCs>("NpcAseetsCs")
      .Method<&GetUiNeedList>("get_uiNeedList")
      .Method<&SetUiNeedList>("set_uiNeedList");
}

}  // namespace game::bindings
