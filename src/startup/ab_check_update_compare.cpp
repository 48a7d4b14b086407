// The comparison of the server's file list with the local and packaged ones, on the thread "CheckUpdate", with
// the native-code check that runs first.
#include "core/edebug.h"
#include "core/estring.h"
#include "platform/base/codec.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "startup/ab_check_update.h"
#include "startup/path_util.h"
#include "startup/unzip_ab_asset.h"
#include "startup/version_mgr.h"

namespace game {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test must come first: for a text shorter than the ending the unsigned subtraction
  // would wrap and substr would throw.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsNativePack(std::string_view path) { return EndsWith(path, "_csscript.uab"); }
// A native pack never counts as engine data, even under an assets_bin_Data folder, so it is not
// put through the gzip unpacking.
bool IsEngineData(std::string_view path) {
  return !IsNativePack(path) && path.find("assets_bin_Data") != std::string_view::npos;
}

void RemoveIfThere(const std::string& file) {
  if (wf::FileExists(file)) wf::RemoveFile(file);
}

}  // namespace

std::string ABCheckUpdate::NativeCodeFile() {
  return PathUtil::ContentFile(wf::Settings::Instance().TextOr("native.codeFile", "libwavefall_native.so"));
}

void ABCheckUpdate::DeleteStored(std::string_view dataPath) {
  RemoveIfThere(PathUtil::ContentFile(dataPath));
  if (IsEngineData(dataPath)) RemoveIfThere(PathUtil::ContentFile(PathUtil::CutFirstUab(dataPath)));
  if (dataPath == PathUtil::slots().CSSCRIPT_PATH) RemoveIfThere(NativeCodeFile());
}

// Tests stored packs together with the files made from them, and deletes both when they disagree.
// It runs before the comparison in Check, whose test for an existing stored file then fails, so
// the file is queued again unless the package holds the current one.
void ABCheckUpdate::CheckSOHook() {
  const std::string& pack = PathUtil::slots().CSSCRIPT_PATH;
  for (const auto& entry : serverList->resdata) {
    const std::string& path = entry->mDataPath;
    const std::string stored = PathUtil::ContentFile(path);
    if (!wf::FileExists(stored)) continue;
    // Another processor's pack fails this test and is not engine data either, so this loop leaves
    // it untouched.
    if (IsNativePack(path) && path == pack) {
      const std::string code = NativeCodeFile();
      if (wf::FileExists(code)) {
        auto bytes = wf::ReadFile(code);
        // The code file is a plain copy of the pack, so both must match the one checksum in the
        // server's entry.
        if (!VerifyMD5(path, entry->mDataMD5) || !bytes || VSTools::GetMD5(*bytes) != entry->mDataMD5) {
          EDebug::Log(path);
          DeleteStored(path);
        }
      } else if (VerifyMD5(path, entry->mDataMD5)) {
        if (auto pack = wf::ReadFile(stored)) {
          wf::WriteFileAtomic(code, *pack);
        } else {  // gone or unreadable since it was verified: fetched again like a missing pack
          EDebug::Log(path);
          DeleteStored(path);
        }
      } else {
        EDebug::Log(path);
        DeleteStored(path);
      }
    } else if (IsEngineData(path)) {
      const std::string unpackedFile = PathUtil::ContentFile(PathUtil::CutFirstUab(path));
      std::optional<std::string> unpacked;
      try {
        if (auto packed = wf::ReadFile(stored)) unpacked = wf::GzipDecompress(*packed);
      } catch (const std::exception&) {
        unpacked.reset();  // a file that will not unpack is a mismatch
      }
      bool good = unpacked && VerifyMD5(path, entry->mDataMD5);
      if (good && wf::FileExists(unpackedFile)) {
        auto copy = wf::ReadFile(unpackedFile);
        // The server lists a checksum for the packed file only, so the unpacked copy is held
        // against bytes unpacked afresh from it.
        good = copy && VSTools::GetMD5(*copy) == VSTools::GetMD5(*unpacked);
      } else if (good) {
        // Only the unpacked copy is missing: it is rebuilt from the verified pack, with no
        // download.
        wf::CreateDirectories(unpackedFile.substr(0, unpackedFile.rfind('/')));
        wf::WriteFileAtomic(unpackedFile, *unpacked);
      }
      if (!good) {
        EDebug::Log(path);
        DeleteStored(path);
      }
    }
  }
}

// Fills updateList, csscriptList and removeList, deletes outdated files and stores the checksum
// cache. Needs serverList, clientList, clientStreamingList and clientCrcList to be set;
// clientPersistentList may be null.
void ABCheckUpdate::Check() {
  updateList.clear();
  csscriptList.clear();
  removeList.clear();
  std::vector<std::string> subDelete;
  CheckSOHook();
  const auto& current = VersionMgr::Instance().currentVS;
  const std::string noRestart = current ? TextOf(current->noRestartAssetsvs) : std::string();
  // With noRestartAssetsvs "1.0.5", a client at "1.0.5" still downloads changed script and native
  // packs but they set no restart; a client at "1.0.4" gets isRestart.
  const bool noRestartHere = !noRestart.empty() && noRestart == clientVer;
  auto& copy = UnzipABAsset::Instance();
  const std::size_t n = serverList->resdata.size();
  for (std::size_t i = 0; i < n; ++i) {
    // With four files this gives 0, 0.25, 0.5 and 0.75; the 1 is set after the files are deleted
    // and the cache is written. An empty list never reaches the division.
    VerifyProgress = static_cast<float>(i) / static_cast<float>(n);
    const ResList::Record& srv = serverList->resdata[i];
    const std::string& name = srv->mDataPath;
    ResList::Record local = clientList->GetResData(name);
    ResList::Record pk = clientStreamingList->GetResData(name);
    const bool packagedCurrent = pk && pk->loadType <= 0 && pk->mDataMD5 == srv->mDataMD5;
    auto keep = [&] {
      // Carries the cached checksum entry into the list that WriteCrc stores, so that a later
      // check need not hash the file again.
      if (auto cached = clientCrcList->GetResData(name)) serverCrcList->AddOrReplaceResData(cached);
    };
    // An unpacked packaged copy is refreshed only where the package still holds what the server lists, so an
    // updated file is never overwritten with the package's older content.
    auto packagedCopyTest = [&] {
      if (packagedCurrent && !pk->isCompress && !VerifyMD5(name, pk->mDataMD5)) {
        pk->mPath = PathUtil::StreamingAssetsPath(wf::Trim(name));
        copy.AddAsset(pk);
        // Leaves without keep: the old cache entry describes the copy that is about to be
        // replaced.
        return;
      }
      keep();
    };
    auto usePackaged = [&] {
      if (local) clientList->AddOrReplaceResData(pk);
      // A writable copy would shadow the current packaged file. An unpacked copy of a gzip-packed one is the
      // file in use; the packaged-copy test refreshes it only when it is stale.
      if (pk->isCompress) {
        // The entry goes with the file, because VerifyMD5 can judge by the entry alone and would
        // accept a file that is no longer there.
        clientCrcList->RemoveResData(name);
        DeleteStored(name);
      }
      packagedCopyTest();
    };
    // Files of load type 2 and above are not queued here: a stale one is only noted for deletion,
    // a good one keeps its cache entry.
    if (srv->loadType >= 2) {
      if (local && !VerifyMD5(local->mDataPath, srv->mDataMD5))
        subDelete.push_back(name);
      else
        keep();
      continue;
    }
    if (packagedCurrent) {
      usePackaged();
      continue;
    }
    // A file fetched earlier that already matches the server needs no download. The existence test
    // stands before VerifyMD5, which may answer from the cache without looking at the file.
    if (local && clientPersistentList && wf::FileExists(PathUtil::ContentFile(name)) &&
        clientPersistentList->GetResData(name) &&
        VerifyMD5(clientPersistentList->GetResData(name)->mDataPath, srv->mDataMD5)) {
      packagedCopyTest();
      continue;
    }
    srv->mPath = PathUtil::slots().SERVER_URL + wf::Trim(name);
    if (name == "csscript.uab") {
      if (!noRestartHere) isRestart = true;
    } else if (IsNativePack(name)) {
      if (name != PathUtil::slots().CSSCRIPT_PATH) continue;  // another processor's pack: not kept at all
      if (!noRestartHere) {
        isRestart = true;
        // This pack goes into both lists: StartCsDown queues csscriptList alone, StartDown the
        // whole of updateList.
        csscriptList.push_back(srv);
      }
    }
    updateList.push_back(srv);
  }
  copy.isChecked = true;
  // Collected first and removed afterwards, since DelOverFile changes the list that this loop
  // walks.
  for (const auto& entry : clientList->resdata)
    if (serverList->IndexOf(entry->mDataPath) < 0) removeList.push_back(entry);
  DelOverFile();
  DelSubFile(subDelete);
  WriteCrc(*serverCrcList);
  VerifyProgress = 1;
  // Stored last, with release order: a thread that reads true with acquire order also sees the
  // finished lists.
  isVerifyed.store(true, std::memory_order_release);
}

void ABCheckUpdate::DelOverFile() {
  if (removeList.empty()) return;
  for (const auto& entry : removeList) {
    // The record goes even when no file is stored, so the written list no longer names it.
    clientList->RemoveResData(entry->mDataPath);
    std::string file = PathUtil::ContentFile(entry->mDataPath);
    if (wf::FileExists(file)) {
      DeleteStored(entry->mDataPath);
      EDebug::Log(EString::EFormat("版本更新,删除文件:{0}", file));
    }
  }
  removeList.clear();
  WriteClientVS(*clientList);
}

// Deletes the files only; their records stay in clientList, unlike in DelOverFile.
void ABCheckUpdate::DelSubFile(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    std::string file = PathUtil::ContentFile(path);
    if (!wf::FileExists(file)) continue;
    DeleteStored(path);
    EDebug::Log(EString::EFormat("版本更新,删除分包文件:{0}", file));
  }
}

}  // namespace game
