/*
 * Builds the content folders and server addresses once, on first use, and joins data paths onto
 * them. Reading goes through CheckPath, which prefers the updated copy over the packaged one;
 * paths for writing come from ContentFile, which throws on a refused name. The folder slots end in
 * a slash, so the methods append a data path directly.
 */
#include "startup/path_util.h"

#include <cctype>

#include "core/persist_path_mgr.h"
#include "platform/assets/bundle_archive.h"
#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/java/native_boot.h"

namespace game {

namespace {

// The development hosts are settings; the paths after them are the client's own.
std::string DevHost(std::string_view key) {
  std::string host = wf::Settings::Instance().TextOr(key, "http://127.0.0.1");
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

struct PathState {
  PathUtil::Slots slots;
  PathState() {
    PathUtil::Slots& s = slots;
    s.ARCH_ABI_TYPE.clear();
    // The slots are passed in because PathUtil::slots() would come back to State() while this
    // object is still being built. An ABI of "arm64-v8a" gives "arm64-v8a_csscript.uab".
    s.CSSCRIPT_PATH = AskArchAbi(s) + "_csscript.uab";
    s.PATH_BULLETIN = "bulletin.uab";
    s.persistentDataPath = PersistPathMgr::GetPersistentDataPath() + "/allAssets/";
    // Built from persistentDataPath, so that slot must be filled first.
    s.SaySoundDataPath = s.persistentDataPath + "Record/";
    s.streamingDataPath = wf::Device::Instance().streamingAssetsPath() + "/allAssets/";
    s.dataPath = wf::Device::Instance().appPath();
    s.LOGIN_URL = DevHost("hosts.devLogin") + "/login?";
    s.HELP_URL = DevHost("hosts.help") + "/qerv_mobile_client.index.php?";
    s.ALLVS_URL = DevHost("hosts.devContent") + "/all_vs_cfg/Android/dev_allvs_cfg.json";
    s.SERVER_URL = DevHost("hosts.devContent") + "/down/Android/allAssets/";
  }
  // The native start-up library's answer (on the desktop, the setting "native.abi").
  static const std::string& AskArchAbi(PathUtil::Slots& s) {
    if (s.ARCH_ABI_TYPE.empty()) s.ARCH_ABI_TYPE = wf::Native().get_arch_abi();
    return s.ARCH_ABI_TYPE;
  }
};

PathState& State() { return wf::Lazy<PathState>(); }

// Compares whole parts between slashes: "a/b" contains "b", while "a/bc" does not. The <= lets the
// empty part after a final slash be looked at as well.
bool HasPart(std::string_view path, std::string_view part) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == part) return true;
    start = end + 1;
  }
  return false;
}

bool SafeOnce(std::string_view path) { return wf::IsSafeEntryName(path) && !HasPart(path, PathUtil::RECEIPT_QUEUE); }

}  // namespace

PathUtil::Slots& PathUtil::slots() { return State().slots; }

void PathUtil::Init() { State(); }

// This is the base folder, without the "/allAssets/" that the slot of the same name carries.
std::string PathUtil::GetPersistentDataPath() { return PersistPathMgr::GetPersistentDataPath(); }

std::string PathUtil::GetArchAbi() { return PathState::AskArchAbi(slots()); }

std::string PathUtil::StreamingAssetsPath(std::string_view path) {
  return slots().streamingDataPath + std::string(path);
}

std::string PathUtil::PersistentDataPath(std::string_view path) {
  return "file://" + slots().persistentDataPath + std::string(path);
}

std::string PathUtil::CheckPath(std::string_view path) {
  const Slots& s = slots();
  std::string local = s.persistentDataPath + std::string(path);
  if (wf::FileExists(local)) return "file://" + local;
  return s.streamingDataPath + std::string(path);
}

std::string PathUtil::ServerPath(std::string_view path) { return slots().SERVER_URL + std::string(path); }

// Adds no separators, unlike the two-argument form: "a/" and "b" give "a/b", but "a" and "b" give
// "ab".
std::string PathUtil::JoinPath(const std::vector<std::string>& arg) {
  std::string out;
  for (const auto& part : arg) out += part;
  return out;
}

std::string PathUtil::JoinPath(std::string_view pathA, std::string_view pathB) {
  return "file:///" + std::string(pathA) + "/" + std::string(pathB);
}

std::string PathUtil::GetFilePathWithoutExtension(std::string_view path) {
  std::size_t dot = path.rfind('.');
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

// Both the name as given and its cut form must pass. "vsfbx_v1.uab.uab" passes the first test, but
// cutting it leaves "vsfbx_v1.uab", the receipt queue, so it is refused.
bool PathUtil::IsSafeDataPath(std::string_view dataPath) {
  if (!SafeOnce(dataPath)) return false;
  return dataPath.find(".uab") == std::string_view::npos || SafeOnce(CutFirstUab(dataPath));
}

// Only the first match goes, wherever it stands: "a.uab/b.uab" becomes "a/b.uab".
std::string PathUtil::CutFirstUab(std::string_view dataPath) {
  std::string out(dataPath);
  if (std::size_t at = out.find(".uab"); at != std::string::npos) out.erase(at, 4);
  return out;
}

std::string PathUtil::ContentFile(std::string_view dataPath) {
  if (!IsSafeDataPath(dataPath)) throw wf::Error("content path refused: \"" + std::string(dataPath) + "\"");
  return slots().persistentDataPath + std::string(dataPath);
}

// Upper and lower case digits both count. The cast is needed because isxdigit is undefined for
// negative char values.
bool PathUtil::IsPackageName(std::string_view name) {
  if (name.size() != 32) return false;
  for (char c : name)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace game
