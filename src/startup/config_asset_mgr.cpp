/*
 * Loads three bundles one after another and answers look-ups from the tables they hold.
 * LoadRoutine takes the dependency table, then the load-path table, then the configuration blobs;
 * the blobs come last because their resolver is handed the load-path table. A look-up searches one
 * list for an index and reads a parallel list at that index, so the lists of a table must stay
 * aligned. A failure goes through Broken and ends the routine with isLoaded still false.
 */
#include "startup/config_asset_mgr.h"

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/global_object.h"
#include "core/read_file_tool.h"
#include "platform/assets/asset_bundle.h"
#include "platform/assets/bundle_request.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "startup/asset_mgr.h"
#include "startup/path_util.h"

namespace game {

namespace {

// Holds the table the static look-ups use; it is null until an Init has run.
struct TableInUse {
  std::shared_ptr<ABDepends> table;
};

// Repeated and trailing blanks yield no empty names: "a  b " gives a and b.
std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    std::size_t blank = text.find(' ', from);
    std::string_view piece = text.substr(from, blank == std::string_view::npos ? std::string_view::npos : blank - from);
    if (!piece.empty()) out.emplace_back(piece);  // a line with nothing after its blanks needs nothing
    if (blank == std::string_view::npos) return out;
    from = blank + 1;
  }
}

// The first match wins when a value occurs twice; -1 means it is absent.
template <class T>
int FirstIndex(const std::vector<T>& list, std::string_view value) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::shared_ptr<ABDepends>& ABDepends::abDepends() { return wf::Lazy<TableInUse>().table; }

// The pointer leads into dependList and holds only while that list is unchanged. The size check
// covers names without a split entry, such as those before Init or added by AddDepend after it.
const std::vector<std::string>* ABDepends::GetDepend(std::string_view key) const {
  int at = FirstIndex(nameList, key);
  if (at < 0 || static_cast<std::size_t>(at) >= dependList.size()) return nullptr;
  return &dependList[static_cast<std::size_t>(at)];
}

// False means no table or no such name, and `depends` is left as it was. A listed bundle that
// needs nothing gives true and an empty list.
bool ABDepends::GetDepend(std::string_view key, std::vector<std::string>& depends) {
  const auto& table = abDepends();
  const std::vector<std::string>* found = table ? table->GetDepend(key) : nullptr;
  if (!found) return false;
  depends = *found;
  return true;
}

// Turns the stored text lines into lists once and makes this table the one in use. `self` must be
// the shared pointer that owns this object, since the static slot keeps it alive.
void ABDepends::Init(const std::shared_ptr<ABDepends>& self) {
  if (isInit) return;
  isInit = true;
  abDepends() = self;
  dependList.clear();
  for (std::size_t i = 0; i < nameList.size(); ++i) {
    const std::string line = i < dependStrList.size() ? dependStrList[i] : std::string();
    // Counted in bytes on both sides, so a name in any script cuts at the right place.
    const std::size_t offset = nameList[i].size() + kSeparator.size();
    // A missing or short line still adds an empty list, which keeps dependList in step with
    // nameList.
    dependList.push_back(offset < line.size() ? SplitAtBlanks(std::string_view(line).substr(offset))
                                              : std::vector<std::string>());
  }
  dependStrList.clear();
  // clear alone would keep the buffer; this asks for the memory back now that the text has been
  // split.
  dependStrList.shrink_to_fit();
}

// Writes the text form that Init splits, replacing the line of a known name. Look-ups read the
// split lists, so a line added after Init does not reach them.
void ABDepends::AddDepend(const std::string& key, const std::vector<std::string>& depends) {
  std::string line = key + std::string(kSeparator);
  for (std::size_t i = 0; i < depends.size(); ++i) line += (i ? " " : "") + depends[i];
  int at = FirstIndex(nameList, key);
  if (at < 0) {
    nameList.push_back(key);
    dependStrList.push_back(std::move(line));
    return;
  }
  // The lines may be fewer than the names, as after Init has emptied them. A name at index 4 then
  // grows the list to 5 before it is written.
  if (static_cast<std::size_t>(at) >= dependStrList.size()) dependStrList.resize(static_cast<std::size_t>(at) + 1);
  dependStrList[static_cast<std::size_t>(at)] = std::move(line);
}

int ResToABName::IndexOfLoadPath(std::string_view path) const { return FirstIndex(loadResNameList, path); }
int ResToABName::IndexOfAssetName(std::string_view assetName) const { return FirstIndex(resNameList, assetName); }
int ResToABName::IndexOfBundle(std::string_view abName) const { return FirstIndex(abNameList, abName); }

// The four lists grow together, and one index describes one asset in all of them.
void ResToABName::Add(std::string resName, std::string loadPath, std::string abName, bool isCompress) {
  resNameList.push_back(std::move(resName));
  loadResNameList.push_back(std::move(loadPath));
  abNameList.push_back(std::move(abName));
  isCompressList.push_back(isCompress);
}

// LoadRoutine calls this before it opens a bundle. A type already registered is left alone, so a
// repeated call adds nothing.
void EnsureCatalogueTypes() {
  auto& registry = wf::TypeRegistry::Instance();
  if (!registry.Find("ABDepends"))
    wf::TypeBuilder<ABDepends>("ABDepends")
        .Field("nameList", &ABDepends::nameList)
        .Field("dependStrList", &ABDepends::dependStrList);
  if (!registry.Find("ResToABName"))
    wf::TypeBuilder<ResToABName>("ResToABName")
        .Field("resNameList", &ResToABName::resNameList)
        .Field("loadResNameList", &ResToABName::loadResNameList)
        .Field("abNameList", &ResToABName::abNameList)
        .Field("isCompressList", &ResToABName::isCompressList);
}

ConfigAssetMgr& ConfigAssetMgr::Instance() { return Singleton<ConfigAssetMgr>::Instance(); }
ConfigAssetMgr::ConfigAssetMgr() = default;
ConfigAssetMgr::~ConfigAssetMgr() = default;

// A call during a run or after a successful one does nothing, so callers need not keep track.
void ConfigAssetMgr::LoadConfig() {
  if (isLoading || isLoaded) return;
  BehaviourUtil::StartRoutine(LoadRoutine());
}

// Finished bundles count whole and the running one by its fraction: one finished, the next half
// read and totalLoadCount at 3 give 1.5 / 3 = 0.5.
float ConfigAssetMgr::loadProgress() const {
  float running = request_ ? request_->progress() : 0.0f;
  return (static_cast<float>(loadedCount) + running) / static_cast<float>(totalLoadCount);
}

void ConfigAssetMgr::Open(const char* dataPath) { request_ = wf::BundleRequest::Get(PathUtil::CheckPath(dataPath)); }

void ConfigAssetMgr::Broken(const char* dataPath) {
  // The start-up step keeps waiting on isLoaded; the broken-bundle dialog ends the run instead.
  failedBundle = dataPath;
  // The url and error are read before the request is disposed of below. When a bundle opened but
  // its table is missing, the cause is in the line LoadRoutine logged.
  if (request_ && !request_->error().empty())
    EDebug::LogError(EString::EFormat("加载资源出错：{0} url: {1} err: {2}", std::string(dataPath), request_->url(),
                                      request_->error()));
  if (request_) request_->Dispose();
  request_.reset();
  AssetMgr::BrokenBundle(dataPath);
}

wf::Routine ConfigAssetMgr::LoadRoutine() {
  EnsureCatalogueTypes();
  isLoaded = false;
  isLoading = true;
  static constexpr const char* kOrder[] = {PathUtil::PATH_ABDEPENDS, PathUtil::PATH_RESNAME, PathUtil::PATH_CONFIG};
  // Tests request_ afresh at each poll; a null request does not count as arrived.
  auto arrived = [this] { return request_ && request_->isDone(); };
  for (const char* dataPath : kOrder) {
    Open(dataPath);
    co_await wf::Until(arrived);
    std::shared_ptr<wf::AssetBundle> bundle = request_->assetBundle();
    if (!bundle) {
      Broken(dataPath);
      isLoading = false;
      co_return;
    }
    try {
      // Compares pointers, not text, which holds because dataPath is itself taken from kOrder.
      if (dataPath == kOrder[2]) {
        std::vector<std::pair<std::string, ReadFileTool::Bytes>> blobs;
        for (const std::string& name : bundle->GetAllAssetNames()) {
          auto* text = bundle->LoadAsset<wf::TextAsset>(name);
          // Assets that are not text are passed over.
          if (text) blobs.emplace_back(name, text->bytes);
        }
        // The blob cache asks for a load path with ".bytes" appended, also on the loader threads: they read the
        // table they are handed, never the lazy state.
        ReadFileTool::Cache().set_resolver(
            [table = std::shared_ptr<const ResToABName>(r2abName)](std::string_view blobPath) {
              // A path the table does not list is handed back unchanged, so the cache looks it up
              // under the name it was given.
              int at = table ? table->IndexOfLoadPath(blobPath) : -1;
              return at < 0 ? std::string(blobPath) : table->resNameList.at(static_cast<std::size_t>(at));
            });
        ReadFileTool::SetData(std::move(blobs));
        bundle->Unload(false);
      } else {
        const auto& names = bundle->GetAllAssetNames();
        std::shared_ptr<wf::Object> first;
        // Only the first asset is used. An empty bundle or a failed load leaves `first` null,
        // which the casts below pass on and the checks turn into an error.
        if (!names.empty() && bundle->LoadAsset(names[0])) first = bundle->SharedAsset(names[0]);
        if (dataPath == kOrder[0]) {
          auto table = std::dynamic_pointer_cast<ABDepends>(first);
          if (!table) throw wf::Error(std::string(dataPath) + " holds no dependency table");
          table->Init(table);
        } else {
          // An asset of another type also gives null here, so the check covers a wrong table as
          // well as a missing one.
          r2abName = std::dynamic_pointer_cast<ResToABName>(first);
          if (!r2abName) throw wf::Error(std::string(dataPath) + " holds no load-path table");
        }
        bundle->Unload(true);  // the table is shared, so it outlives the objects the close destroys
      }
    } catch (const std::exception& e) {
      // The missing-table errors thrown above arrive here too and end the run in the same way as a
      // bundle that did not open.
      EDebug::LogError(std::string("[AssetBundleManager] ") + e.what());
      Broken(dataPath);
      isLoading = false;
      co_return;
    }
    request_->Dispose();
    // Left set after the last bundle, the request would add its own progress in loadProgress on
    // top of the full count.
    request_.reset();
    loadedCount += 1;
  }
  isLoading = false;
  isLoaded = true;
}

// An unlisted path is logged as an error and gives no value; the same happens before the load-path
// table has arrived.
std::optional<std::string> ConfigAssetMgr::LoadPathToABPath(std::string_view path) const {
  int at = r2abName ? r2abName->IndexOfLoadPath(path) : -1;
  if (at < 0) {
    wf::AppLog::Instance().Error(EString::EFormat("资源：{0} 未找到对应的 ab包", std::string(path)));
    return std::nullopt;
  }
  return r2abName->abNameList.at(static_cast<std::size_t>(at));
}

std::optional<std::string> ConfigAssetMgr::LoadPathToABFullPath(std::string_view path) const {
  int at = r2abName ? r2abName->IndexOfLoadPath(path) : -1;
  if (at < 0) {
    wf::AppLog::Instance().Error(EString::EFormat("资源：{0} 未找到对应的 ab包", std::string(path)));
    return std::nullopt;
  }
  auto i = static_cast<std::size_t>(at);
  // A missing flag counts as uncompressed. A bundle named ui with its flag set gives compress/ui,
  // otherwise uncompress/ui.
  bool compressed = i < r2abName->isCompressList.size() && r2abName->isCompressList[i];
  return std::string(compressed ? "compress" : "uncompress") + "/" + r2abName->abNameList.at(i);
}

// Unlike the bundle look-ups this logs nothing on a miss; reporting is left to the caller.
std::optional<std::string> ConfigAssetMgr::LoadPathToAssetName(std::string_view path) const {
  int at = r2abName ? r2abName->IndexOfLoadPath(path) : -1;
  if (at < 0) return std::nullopt;
  return r2abName->resNameList.at(static_cast<std::size_t>(at));
}

// The reverse direction, from asset name to bundle. An unlisted name gives an empty string and no
// log line, so callers must allow for it.
std::string ConfigAssetMgr::AssetNameToABPath(std::string_view assetName) const {
  int at = r2abName ? r2abName->IndexOfAssetName(assetName) : -1;
  return at < 0 ? std::string() : r2abName->abNameList.at(static_cast<std::size_t>(at));
}

// Several assets may share a bundle; the flag of the first one listed answers for it. An unknown
// bundle counts as uncompressed.
bool ConfigAssetMgr::GetIsCompressByABName(std::string_view abName) const {
  int at = r2abName ? r2abName->IndexOfBundle(abName) : -1;
  if (at < 0) return false;
  auto i = static_cast<std::size_t>(at);
  return i < r2abName->isCompressList.size() && r2abName->isCompressList[i];
}

// True when the load path is listed; false when it is not or when no table has been loaded.
bool ConfigAssetMgr::IsNullAsset(std::string_view path) const {
  return r2abName && r2abName->IndexOfLoadPath(path) >= 0;
}

}  // namespace game
