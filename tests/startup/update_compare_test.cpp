/*
 * Runs ABCheckUpdate::Check against server, package and stored lists made in memory and small
 * files in a temporary writable folder. A test fills the lists and files first and then calls
 * Check, which leaves its results in the same singleton: files to fetch in updateList, code packs
 * in csscriptList, and the restart flag. Deletions and unpacked copies are looked for on disk. The
 * last test calls the checksum helper and the package copy directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content_fixture.h"
#include "platform/base/codec.h"
#include "platform/base/settings.h"
#include "startup/ab_check_update.h"
#include "startup/unzip_ab_asset.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

// The comparison on the calling thread, against lists made in memory.
class UpdateCompare : public testing::ContentFolders {
 protected:
  // The three lists start empty, so a test adds just the records it needs. clientPersistentList is
  // not set here; the native test sets it itself.
  void SetUp() override {
    ContentFolders::SetUp();
    wf::Settings::Instance().LoadText(R"({"native": {"codeFile": "libnative.so"}})", "test");
    PathUtil::slots().ARCH_ABI_TYPE = "x86";
    PathUtil::slots().CSSCRIPT_PATH = "x86_csscript.uab";
    // Check puts this in front of a record's data path to form its download address.
    PathUtil::slots().SERVER_URL = "http://content.test/";
    check().clientVer = "1.0.0";
    check().clientStreamingList = std::make_shared<ResList>();
    check().clientList = std::make_shared<ResList>();
    check().serverList = std::make_shared<ResList>();
  }
  static ABCheckUpdate& check() { return ABCheckUpdate::Instance(); }
  // mSize is 1 whatever the stored bytes are, so a file that is kept here is kept for its checksum
  // and not for its length.
  static ResList::Record Line(const std::string& path, const std::string& sum, int loadType = 0,
                              bool isCompress = true) {
    auto r = std::make_shared<FileInfoRes>();
    r->mDataPath = path;
    r->mDataMD5 = sum;
    r->mSize = 1;
    r->isCompress = isCompress;
    r->loadType = loadType;
    return r;
  }
  static void Server(std::initializer_list<ResList::Record> records) {
    for (const auto& r : records) check().serverList->AddResData(r);
  }
  static std::vector<std::string> Paths(const std::vector<ResList::Record>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r->mDataPath);
    return out;
  }
};

TEST_F(UpdateCompare, OnlyThisProcessorsNativePackIsFetchedAndCodeForcesARestart) {
  // Nothing is stored or packaged, so each record is a candidate. The x86_64 pack drops out
  // because the ABI set above is x86.
  Server({Line("x86_64_csscript.uab", "aa"), Line("x86_csscript.uab", "bb"), Line("plain.uab", "cc")});
  check().Check();
  EXPECT_EQ(Paths(check().updateList), (std::vector<std::string>{"x86_csscript.uab", "plain.uab"}));
  // The code pack stands in both lists: updateList has it fetched, and csscriptList records that
  // code changed.
  EXPECT_EQ(Paths(check().csscriptList), std::vector<std::string>{"x86_csscript.uab"});
  EXPECT_TRUE(check().isRestart);
  EXPECT_EQ(check().updateList[1]->mPath, "http://content.test/plain.uab");
  EXPECT_TRUE(check().isVerifyed);
  EXPECT_FLOAT_EQ(check().VerifyProgress, 1.f);
}

TEST_F(UpdateCompare, TheNoRestartVersionFetchesCodeWithoutARestart) {
  auto entry = std::make_shared<VersionInfo>();
  // Equal to clientVer, which is the case where new code needs no restart. The packs are still
  // fetched, but csscriptList stays empty.
  entry->noRestartAssetsvs = "1.0.0";
  VersionMgr::Instance().currentVS = entry;
  Server({Line("csscript.uab", "aa"), Line("x86_csscript.uab", "bb")});
  check().Check();
  EXPECT_EQ(check().updateList.size(), 2u);
  EXPECT_TRUE(check().csscriptList.empty());
  EXPECT_FALSE(check().isRestart);
}

TEST_F(UpdateCompare, SubPackagesAreNeverFetchedHereAndABrokenStoredOneIsDeleted) {
  Put(writable + "sub/ok.uab", "fine");
  Put(writable + "sub/bad.uab", "broken");
  check().clientList->AddResData(Line("sub/ok.uab", VSTools::GetCRC32("fine"), 2));
  // Both lists carry the sum of "fine" while the disk holds "broken", so comparing lists alone
  // would find no difference; the file itself has to be read.
  check().clientList->AddResData(Line("sub/bad.uab", VSTools::GetCRC32("fine"), 2));
  Server({Line("sub/ok.uab", VSTools::GetCRC32("fine"), 2), Line("sub/bad.uab", VSTools::GetCRC32("fine"), 2),
          Line("sub/absent.uab", "ff", 2)});
  check().Check();
  EXPECT_TRUE(check().updateList.empty());
  EXPECT_TRUE(wf::FileExists(writable + "sub/ok.uab"));
  EXPECT_FALSE(wf::FileExists(writable + "sub/bad.uab"));
  // Read back from disk, which shows that Check wrote the cache and did not just hold it in
  // memory.
  auto cache = CrcList::CreatFromBytes(Read(writable + "eff_crc.uab"));
  EXPECT_NE(cache->GetResData("sub/ok.uab"), nullptr);  // kept files keep their cache entry
}

TEST_F(UpdateCompare, ACurrentPackagedCopyReplacesAStaleWritableOneWithItsPartners) {
  std::string engine = "engine", packed = wf::GzipCompress(engine);
  // The listed sum covers the gzip bytes, not the unpacked "engine" text.
  check().clientStreamingList->AddResData(Line("assets_bin_Data.uab/l0.uab", VSTools::GetCRC32(packed)));
  Put(writable + "assets_bin_Data.uab/l0.uab", "older download");
  // The unpacked partner lives in assets_bin_Data, without the .uab. It must go with the packed
  // file, or old engine data would outlive the pack it came from.
  Put(writable + "assets_bin_Data/l0.uab", "older unpacked");
  Server({Line("assets_bin_Data.uab/l0.uab", VSTools::GetCRC32(packed))});
  check().Check();
  EXPECT_TRUE(check().updateList.empty());
  EXPECT_FALSE(wf::FileExists(writable + "assets_bin_Data.uab/l0.uab"));
  EXPECT_FALSE(wf::FileExists(writable + "assets_bin_Data/l0.uab"));
}

TEST_F(UpdateCompare, TheNativeCheckRestoresMissingCodeAndDropsWhatDoesNotMatch) {
  std::string code = "native", engine = "engine data", packed = wf::GzipCompress(engine);
  Put(writable + "x86_csscript.uab", code);
  Put(writable + "assets_bin_Data.uab/l0.uab", packed);
  Put(writable + "assets_bin_Data.uab/l1.uab", "not gzip");
  Put(writable + "assets_bin_Data/l1.uab", "whatever");
  // The sum "?" matches no server record, so a file that passes does so by its own bytes.
  for (const char* p : {"x86_csscript.uab", "assets_bin_Data.uab/l0.uab", "assets_bin_Data.uab/l1.uab"})
    check().clientList->AddResData(Line(p, "?"));
  check().clientPersistentList = check().clientList;
  // The code pack is listed by MD5, the engine packs by CRC32. The sum of l1 is right for its
  // bytes, so it can fail only at unpacking.
  Server({Line("x86_csscript.uab", VSTools::GetMD5(code)),
          Line("assets_bin_Data.uab/l0.uab", VSTools::GetCRC32(packed)),
          Line("assets_bin_Data.uab/l1.uab", VSTools::GetCRC32("not gzip"))});
  check().Check();
  EXPECT_EQ(Read(writable + "libnative.so"), code);  // restored from its pack, no download
  EXPECT_EQ(Read(writable + "assets_bin_Data/l0.uab"), engine);
  EXPECT_FALSE(wf::FileExists(writable + "assets_bin_Data.uab/l1.uab"));  // will not unpack: a mismatch
  EXPECT_FALSE(wf::FileExists(writable + "assets_bin_Data/l1.uab"));
  EXPECT_EQ(Paths(check().updateList), std::vector<std::string>{"assets_bin_Data.uab/l1.uab"});

  // Code that differs from its listed sum goes with its pack and is fetched again.
  check().isRestart = false;
  Put(writable + "libnative.so", "tampered");
  // Works on the lists and files the first call left. The pack is still intact; only the unpacked
  // code differs.
  check().Check();
  EXPECT_FALSE(wf::FileExists(writable + "libnative.so"));
  EXPECT_FALSE(wf::FileExists(writable + "x86_csscript.uab"));
  EXPECT_EQ(Paths(check().csscriptList), std::vector<std::string>{"x86_csscript.uab"});
}

TEST_F(UpdateCompare, StoredFilesAreJudgedByMd5OrCrcAndAnEmptyCopyIsFinished) {
  Put(writable + "config.uab", "tables");
  Put(writable + "a.uab", "bytes");
  EXPECT_TRUE(ABCheckUpdate::LocalVerifyMD5(writable + "config.uab", VSTools::GetMD5("tables")));
  // The name decides the kind of sum: config.uab is held to MD5, so even a correct CRC32 is
  // refused.
  EXPECT_FALSE(ABCheckUpdate::LocalVerifyMD5(writable + "config.uab", VSTools::GetCRC32("tables")));
  EXPECT_TRUE(ABCheckUpdate::LocalVerifyMD5(writable + "a.uab", VSTools::GetCRC32("bytes")));
  // A missing file fails even against the sum of empty content, so it is not mistaken for an empty
  // one.
  EXPECT_FALSE(ABCheckUpdate::LocalVerifyMD5(writable + "missing.uab", VSTools::GetCRC32("")));
  auto& copy = UnzipABAsset::Instance();
  // With nothing to copy, Start finishes before it returns; no frame runs in between.
  copy.Start();
  EXPECT_TRUE(copy.IsUnZipFinish);
  EXPECT_FLOAT_EQ(copy.Progress(), 1.f);
}

}  // namespace
}  // namespace game
