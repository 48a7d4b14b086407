/*
 * Checks the content layer: which names may be stored, how checksums become text, how list files
 * are read and edited, and how a stored file is verified. The first tests work on strings alone,
 * while those built on ContentFiles get a writable and a packaged folder. The latter share state
 * through ABCheckUpdate::Instance(), whose versions and clientCrcList are set before the call
 * under test, so the order of steps inside a test matters. The last test kills a writing child
 * process to show that a file is replaced whole.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

#include "content_fixture.h"
#include "startup/ab_check_update.h"
#include "startup/file_info.h"
#include "startup/path_util.h"

namespace game {
namespace {

using ContentFiles = testing::ContentFolders;
using namespace std::string_view_literals;

// The receipt name vsfbx_v1.uab is refused inside a subfolder too, yet vsfbx_v1.uab.bak passes, so
// a name that merely starts like a receipt is allowed.
TEST(ContentPath, RefusesNamesThatLeaveTheFolderOrTouchTheReceipts) {
  for (auto name : {"../a", "a/../../b", "/etc/a", "a\\b", "", "a//b", "./a", "a/.",
                    "a\x01"
                    "b",
                    "vsfbx_v1.uab", "x/vsfbx_v1.uab", "..uab./x", "a/..uab/b"})
    EXPECT_FALSE(PathUtil::IsSafeDataPath(name)) << name;
  for (auto name : {"config.uab", "ui/panel.uab", "assets_bin_Data/level0.uab", "a.uab.uab", "vsfbx_v1.uab.bak"})
    EXPECT_TRUE(PathUtil::IsSafeDataPath(name)) << name;
  // Only the first .uab goes: the folder loses its ending and the file keeps its own.
  EXPECT_EQ(PathUtil::CutFirstUab("x/assets_bin_Data.uab/a.uab"), "x/assets_bin_Data/a.uab");
  EXPECT_TRUE(PathUtil::IsPackageName("0123456789abcdefABCDEF0123456789"));
  // This name also has 32 characters, so it fails on its dots and slashes; the next one fails on
  // its length of 16.
  EXPECT_FALSE(PathUtil::IsPackageName("../../0123456789abcdef0123456789"));
  EXPECT_FALSE(PathUtil::IsPackageName("0123456789abcdef"));
}

TEST(ContentChecksums, CrcTextIsUnpaddedAndMd5IsFull) {
  // The sum of no bytes is zero, which prints as the two-digit minimum.
  EXPECT_EQ(VSTools::GetCRC32(""), "00");
  EXPECT_EQ(VSTools::GetCRC32("123456789"), "cbf43926");
  // Small values keep fewer than eight digits but at least two.
  EXPECT_EQ(VSTools::GetCRC32("\x77\x66\x6f\x7e\x97\xb9"sv), "abcd");
  EXPECT_EQ(VSTools::GetCRC32("\x77\x66\xf9\x20\xf8\xe8"sv), "05");
  EXPECT_EQ(VSTools::GetMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(ContentLists, ReadsLinesAsStoredAndRoundTrips) {
  // The literal is split after \xBF because a hex escape would swallow the following a as another
  // digit. Blank lines make no record, and on the b/c.uab line the carriage return lands on the
  // surplus sixth word, so loadType still reads as 1.
  auto list = ResList::CreatFromBytes(
      "\xEF\xBB\xBF"
      "a.uab c1 10 1 0\n\n\nb/c.uab 5 20 0 1 extra\r\na.uab dup 1 1 2\nlast.uab ff 0 7 -3"sv);
  ASSERT_EQ(list->resdata.size(), 4u);
  EXPECT_EQ(list->filelist, (std::vector<std::string>{"a.uab", "b/c.uab", "a.uab", "last.uab"}));
  auto b = list->resdata[1];
  EXPECT_EQ(b->mSize, 20u);
  EXPECT_FALSE(b->isCompress);
  EXPECT_EQ(b->loadType, 1);
  EXPECT_TRUE(list->resdata[3]->isCompress);             // any value above 0
  EXPECT_EQ(list->resdata[3]->loadType, -3);             // a list without a final line feed keeps its last line
  EXPECT_EQ(list->GetResData("a.uab")->mDataMD5, "c1");  // the first of two
  EXPECT_EQ(list->GetResData("nope"), nullptr);
  EXPECT_EQ(list->resdata[0]->ToString(), "a.uab c1 10 1 0\n");

  auto crc = CrcList::CreatFromBytes("x.uab 1f abc\r\n"sv);
  EXPECT_EQ(crc->resdata[0]->mCrc32, "abc\r");  // a carriage return stays in the last field

  // Records are held by shared pointer, so the sum is changed on a copy; editing the stored record
  // would change the list before either add is tried.
  auto replaced = std::make_shared<FileInfoRes>(*list->resdata[1]);
  replaced->mDataMD5 = "new";
  list->AddResData(replaced);
  // Adding a second record of the same path does not displace the first, so the lookup still gives
  // 5. AddOrReplaceResData then puts the new one at the old index, 1.
  EXPECT_EQ(list->GetResData("b/c.uab")->mDataMD5, "5");
  list->AddOrReplaceResData(replaced);
  EXPECT_EQ(list->resdata[1]->mDataMD5, "new");
  EXPECT_EQ(list->filelist[1], "b/c.uab");
  list->RemoveResData("b/c.uab");
  list->RemoveResData("absent.uab");
  // Both a.uab records and last.uab remain; removing an absent path changes nothing.
  EXPECT_EQ(list->resdata.size(), 3u);
}

TEST(ContentLists, ABadLineFailsTheWholeRead) {
  for (auto bad :
       {"ok.uab 1 1 1 1\n../escape.uab 1 1 1 1\n", "ok.uab 1 1 1 1\nshort.uab 1 1 1\n", "ok.uab 1 x 1 1\n",
        "ok.uab 1 -1 1 1\n", "ok.uab 1 1 1 1\nvsfbx_v1.uab 1 1 1 1\n", "ok.uab 1 1 1 1\n./dot.uab 1 1 1 1\n"}) {
    // The list already holds a record, so the test can tell a failed read from an emptied list.
    // Several inputs open with a valid ok.uab line, which must not get in either: the read takes
    // effect as a whole or not at all.
    ResList list;
    list.ReadBytes("kept.uab 1 1 1 1\n");
    EXPECT_THROW(list.ReadBytes(bad), wf::FormatError) << bad;
    EXPECT_EQ(list.filelist, std::vector<std::string>{"kept.uab"}) << bad;
  }
}

TEST(ContentText, ByteOrderMarksWinOverTheEncoding) {
  // The sv suffix keeps the embedded zero bytes, where a plain literal would end at the first. FF
  // FE 00 00 marks UTF-32 but begins with the UTF-16 mark FF FE, so the longer mark has to be
  // tried first, or the text would gain zero characters around its h.
  struct Case {
    std::string_view bytes;
    TextEncoding encoding;
    std::string text;
  } cases[] = {
      {"\xEF\xBB\xBFhi"sv, TextEncoding::Unicode, "hi"}, {"\xFF\xFEh\0i\0"sv, TextEncoding::UTF8, "hi"},
      {"\xFE\xFF\0h\0i"sv, TextEncoding::UTF8, "hi"},    {"\xFF\xFE\0\0h\0\0\0"sv, TextEncoding::UTF8, "h"},
      {"h\0i\0"sv, TextEncoding::Unicode, "hi"},         {"\xE4\xB8\xAD"sv, TextEncoding::UTF8, "\xE4\xB8\xAD"},
  };
  for (const auto& c : cases) EXPECT_EQ(ABCheckUpdate::BytesToString(c.bytes, c.encoding), c.text);
}

TEST_F(ContentFiles, PathsPreferTheUpdatedCopy) {
  EXPECT_EQ(PathUtil::CheckPath("vsnum.uab"), packaged + "vsnum.uab");
  ABCheckUpdate::Instance().clientVer = "1.0.2";
  // Writing the version creates vsnum.uab in the writable folder, so the same lookup now gives
  // that copy, as a file URL.
  ABCheckUpdate::Instance().WriteClientVer();
  EXPECT_EQ(PathUtil::CheckPath("vsnum.uab"), "file://" + writable + "vsnum.uab");
  EXPECT_EQ(Read(writable + "vsnum.uab"), "1.0.2");
  // A dot in a folder name counts as well, so everything from .v2 on is cut.
  EXPECT_EQ(PathUtil::GetFilePathWithoutExtension("ui.v2/panel"), "ui");
  EXPECT_EQ(PathUtil::GetFilePathWithoutExtension("ui/panel"), "ui/panel");
  EXPECT_EQ(PathUtil::GetFilePathWithoutExtension("ui/panel.uab"), "ui/panel");
  // Two strings become a file URL, while the list form joins plainly and does not double a slash
  // that is already there.
  EXPECT_EQ(PathUtil::JoinPath("a", "b"), "file:///a/b");
  EXPECT_EQ(PathUtil::JoinPath({"a", "/", "b"}), "a/b");
  EXPECT_EQ(PathUtil::slots().SaySoundDataPath, writable + "Record/");
  EXPECT_THROW(ABCheckUpdate::Instance().WriteByteFile("../outside.uab", "x"), wf::Error);
  // One step up from allAssets is the data folder, where a write that got out would land.
  EXPECT_FALSE(wf::FileExists(root + "/data/outside.uab"));
}

TEST_F(ContentFiles, VerifiesMd5FilesByHashAndOthersByTheirCacheEntry) {
  auto& check = ABCheckUpdate::Instance();
  EXPECT_FALSE(check.VerifyMD5("absent.uab", "00"));

  Put(writable + "sub_config.uab", "cfg");
  EXPECT_TRUE(check.VerifyMD5("sub_config.uab", VSTools::GetMD5("cfg")));  // the end of the name decides
  // An entry with a wrong sum has no effect here, as names with this ending are hashed and not
  // looked up in the cache.
  auto stale = std::make_shared<FileInfoCrc>();
  stale->mDataPath = "sub_config.uab";
  stale->mDataMD5 = "whatever";
  check.clientCrcList->AddResData(stale);
  EXPECT_TRUE(check.VerifyMD5("sub_config.uab", VSTools::GetMD5("cfg")));

  Put(writable + "a.uab", "AAAA");
  std::string crc = VSTools::GetCRC32("AAAA");
  EXPECT_TRUE(check.VerifyMD5("a.uab", crc));  // hashed once, then cached
  auto entry = check.clientCrcList->GetResData("a.uab");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->mCrc32, VSTools::VerificationKey(writable + "a.uab", crc));
  EXPECT_FALSE(check.VerifyMD5("a.uab", "other"));  // an expected sum the entry was not confirmed against

  // Same size and time: the entry vouches without reading the content.
  auto time = std::filesystem::last_write_time(writable + "a.uab");
  // Four bytes replace four bytes, and the old time is put back, so only the content differs from
  // what the entry recorded.
  Put(writable + "a.uab", "BBBB");
  std::filesystem::last_write_time(writable + "a.uab", time);
  EXPECT_TRUE(check.VerifyMD5("a.uab", crc));
  std::filesystem::last_write_time(writable + "a.uab", time + std::chrono::seconds(5));
  EXPECT_FALSE(check.VerifyMD5("a.uab", crc));  // a stale entry is false, not rehashed
}

TEST_F(ContentFiles, VersionIsTheServersUnlessBothAgree) {
  auto& check = ABCheckUpdate::Instance();
  check.clientVer = "1.0.0";
  check.serverVer = "1.0.1";
  EXPECT_EQ(check.Version(), "1.0.1");
  check.serverVer = "1.0.0";
  EXPECT_EQ(check.Version(), "1.0.0");
}

TEST_F(ContentFiles, AKilledWriteLeavesTheOldFileOrTheNewOne) {
  auto& check = ABCheckUpdate::Instance();
  // The old text is 1 MiB and the new one 64 MiB, so a kill has time to land in the middle of a
  // write, and the two are easy to tell apart.
  std::string old(1 << 20, 'o');
  check.WriteTextFile("vsconfig.uab", old);
  std::string fresh(64 << 20, 'n');
  for (int delayUs : {0, 2000, 20000, 80000}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child must never leave this loop, or it would go on to run the parent's part of the
      // test.
      for (;;) check.WriteTextFile("vsconfig.uab", fresh);
    }
    usleep(static_cast<useconds_t>(delayUs));
    kill(child, SIGKILL);
    // Waiting until the child is gone ensures that nothing is still writing when the file is read.
    waitpid(child, nullptr, 0);
    std::string now = Read(writable + "vsconfig.uab");
    // The file is not reset between rounds, so once a write has completed, later rounds may find
    // the new text from the start.
    EXPECT_TRUE(now == old || now == fresh) << "torn at " << now.size() << " bytes after " << delayUs << " us";
  }
}

}  // namespace
}  // namespace game
