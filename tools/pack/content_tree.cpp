/*
 * Builds a content version by walking the staging folder once, checking each path, adding a line
 * for it to the file list and copying it to the requested sides. The list and the version are
 * written only after the whole walk and the sub-package check succeed, so a refused file leaves
 * neither of them newly written. WriteAllVersions is a separate step that writes the JSON entry
 * pointing clients at the same content folder.
 */
#include "content_tree.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/files.h"
#include "startup/file_info.h"

namespace pack {
namespace {

namespace fs = std::filesystem;

// Used both as a path below the server root and as text appended to its URL, so the two stay in
// step. The ending slash is needed for the URL.
constexpr const char* kContentFolder = "down/Android/allAssets/";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Matches the end of the path, so these files are recognised in whatever folder they are staged.
bool ChecksByMd5(const std::string& dataPath) {
  return EndsWith(dataPath, "javascript.uab") || EndsWith(dataPath, "config.uab");
}

void Put(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  wf::WriteFileAtomic(file.string(), bytes);
}

// The sub-package entry that names this data path: the path itself, or a folder above it.
const std::string* SubPackageEntry(const std::string& dataPath, const std::vector<std::string>& subPackage) {
  for (const auto& entry : subPackage) {
    // The added slash stops a folder from matching its neighbours: "ui" covers "ui/a.uab" but not
    // "ui2/a.uab".
    std::string folder = entry.ends_with('/') ? entry : entry + "/";
    if (dataPath == entry || dataPath.starts_with(folder)) return &entry;
  }
  return nullptr;
}

}  // namespace

std::string ListLine(const std::string& dataPath, const std::string& bytes, std::int32_t loadType) {
  game::FileInfoRes record;
  record.mDataPath = dataPath;
  record.mDataMD5 = ChecksByMd5(dataPath) ? game::VSTools::GetMD5(bytes) : game::VSTools::GetCRC32(bytes);
  // The record holds the size in 32 bits, so 4294967295 bytes is the limit; without this check the
  // cast below would wrap to a wrong size.
  if (bytes.size() > UINT32_MAX) throw std::runtime_error(dataPath + ": larger than a list can describe");
  record.mSize = static_cast<std::uint32_t>(bytes.size());
  record.isCompress = true;
  record.loadType = loadType;
  return record.ToString();
}

void WriteContent(const std::string& version, const fs::path& stage, const fs::path& package, const fs::path& server,
                  const std::vector<std::string>& subPackage) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(stage))
    if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(stage).generic_string());
  // Directory iteration has no promised order; sorting makes the same stage give the same list.
  std::sort(paths.begin(), paths.end());

  std::string list;
  // Stays empty when no server is asked for, since joining an empty path with the folder would
  // give a relative path and write below the working directory.
  const fs::path serverSide = server.empty() ? fs::path() : server / kContentFolder;
  std::vector<std::string> unmatched = subPackage;
  for (const auto& path : paths) {
    game::RequireSafeDataPath(path);
    if (EndsWith(path, "csscript.uab"))
      throw std::runtime_error(path + ": native code packs are listed by the sum of their unpacked code, not staged");
    if (path == "vsconfig.uab" || path == "vsnum.uab") throw std::runtime_error(path + ": the packer writes it");
    auto bytes = wf::ReadFile((stage / path).string());
    if (!bytes) throw std::runtime_error((stage / path).string() + ": cannot be read");
    const std::string* entry = SubPackageEntry(path, subPackage);
    // entry points into subPackage, not into this copy, so erasing here leaves it valid. Every
    // equal copy goes at once, so a name given twice is not reported as unmatched.
    if (entry) std::erase(unmatched, *entry);
    list += ListLine(path, *bytes, entry ? kSubPackageLoadType : 0);
    if (!package.empty() && !entry) Put(package / path, *bytes);
    if (!serverSide.empty()) Put(serverSide / path, *bytes);
  }
  if (!unmatched.empty()) throw std::runtime_error(unmatched.front() + ": no staged file belongs to this sub-package");
  std::vector<fs::path> sides;
  if (!package.empty()) sides.push_back(package);
  if (!serverSide.empty()) sides.push_back(serverSide);
  // The list after the files and the version last, as a publisher uploads them.
  for (const auto& side : sides) Put(side / "vsconfig.uab", list);
  for (const auto& side : sides) Put(side / "vsnum.uab", version);
}

void WriteAllVersions(const fs::path& server, const std::string& edition, const std::string& version,
                      const std::string& url, const std::string& sdkUrl) {
  // An empty URL stays empty instead of becoming "/".
  std::string root = url.empty() || url.back() == '/' ? url : url + "/";
  nlohmann::ordered_json entry;
  entry["name"] = "normal";
  entry["assetsvs"] = version;
  entry["assetsurl"] = root + kContentFolder;
  entry["serverurl"] = nlohmann::ordered_json::array({root});
  if (!sdkUrl.empty()) {
    // Drops one ending slash because the parts added below begin with their own: "host/" becomes
    // "host/login?".
    std::string sdk = sdkUrl.back() == '/' ? sdkUrl.substr(0, sdkUrl.size() - 1) : sdkUrl;
    entry["serverurl"] = nlohmann::ordered_json::array({sdk + "/login?"});
    entry["orderurl"] = sdk + "/order/@pay";
    entry["paycburl"] = sdk + "/notify/@pay?game=wavefall";
    // configId, app id, code version and system, as the order-server channels read them; dummies.
    entry["sdkinfo"] = "7|wavefall-app|1|android";
  }
  Put(server / "all_vs_cfg/Android" / (edition + "_allvs_cfg.json"), nlohmann::ordered_json::array({entry}).dump(2));
}

}  // namespace pack
