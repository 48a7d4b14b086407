/*
 * Runs the complete version check against a test server, then compares the writable folder, the
 * stored version, the dialogs and the server's request log with what the update should have left.
 * Package sets what the installed game contains, Serve sets what the server offers, and RunCheck
 * reports whether the check completed, asked to quit or was still waiting. Restart acts out a new
 * start of the game on the same folders and comes before each further RunCheck, so later runs
 * depend on what earlier ones wrote to disk.
 */
#include <gtest/gtest.h>

#include "platform/base/codec.h"
#include "platform/java/native_boot.h"
#include "platform/scene/preferences.h"
#include "startup/asset_util.h"
#include "startup/loading_board_mgr.h"
#include "startup/unzip_ab_asset.h"
#include "startup/version_mgr.h"
#include "update_fixture.h"

namespace game {
namespace {

using End = testing::UpdateServer::End;

class UpdateCheck : public testing::UpdateServer {
 protected:
  // Returns the requests made after a noted log length, so those of the installation do not count;
  // the smaller length keeps the iterator in range.
  std::vector<std::string> GetsSince(std::size_t mark) {
    auto all = Gets();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
  }
  // Version 1 in the package, and a first update to 1.0.1 that adds a file, so the writable folder holds one.
  void InstallVersion1() {
    // Afterwards the writable folder is at 1.0.1 and holds gone.uab, while a, b and the script
    // still come from the package. The closing Restart lets callers run the next check at once.
    Package("1.0.0", v1);
    Serve("1.0.1", With(v1, {gone}));
    ASSERT_EQ(RunCheck(), End::Complete);
    ASSERT_EQ(Read(writable + "gone.uab"), gone.bytes);
    Restart();
  }
  // Takes the first list by value, so v1 itself stays unchanged for later use.
  static std::vector<File> With(std::vector<File> files, const std::vector<File>& more) {
    files.insert(files.end(), more.begin(), more.end());
    return files;
  }

  File a{"a.uab", "alpha one"}, b{"ui/b.uab", "beta"}, script{"javascript.uab", "script v1", true};
  File gone{"gone.uab", "soon removed"};
  std::vector<File> v1{a, b, script};
  // Against the installed files, version 2 changes a and the script, keeps b, adds new.uab and
  // leaves out gone.uab, so one update covers every fate a file can have.
  File a2{"a.uab", "alpha two"}, added{"ui/new.uab", "brand new"}, script2{"javascript.uab", "script v2", true};
  std::vector<File> v2{a2, b, added, script2};
};

TEST_F(UpdateCheck, Version1UpdatesToVersion2AndASecondStartDownloadsNothing) {
  InstallVersion1();
  Serve("1.0.2", v2);
  std::size_t mark = Gets().size();
  ASSERT_EQ(RunCheck(), End::Complete);

  EXPECT_EQ(Read(writable + "a.uab"), a2.bytes);
  EXPECT_EQ(Read(writable + "ui/new.uab"), added.bytes);
  EXPECT_EQ(Read(writable + "javascript.uab"), script2.bytes);
  EXPECT_FALSE(wf::FileExists(writable + "ui/b.uab"));  // unchanged: the packaged copy serves
  EXPECT_FALSE(wf::FileExists(writable + "gone.uab"));  // left the list
  EXPECT_EQ(Read(writable + "vsnum.uab"), "1.0.2");
  EXPECT_EQ(Read(writable + "vsconfig.uab"), ListOf(v2));
  EXPECT_EQ(LoadingBoardMgr::Instance().verText, "The version number:1.0.2");
  EXPECT_EQ(wf::Preferences::Instance().GetString("CurrentVersion"), "1.0.2");
  EXPECT_EQ(AssetUtil::assetsDic().size(), v2.size());
  EXPECT_EQ(PathUtil::slots().SERVER_URL, ContentUrl());
  EXPECT_EQ(PathUtil::slots().LOGIN_URL, "http://login.test/");
  auto gets = GetsSince(mark);
  EXPECT_EQ(Count(gets, "/down/Android/allAssets/a.uab"), 1u);
  EXPECT_EQ(Count(gets, "/down/Android/allAssets/ui/b.uab"), 0u);

  Restart();
  mark = Gets().size();
  ASSERT_EQ(RunCheck(), End::Complete);
  gets = GetsSince(mark);
  // The bare folder path matches requests for whatever lies below it, so a count of 1 leaves room
  // for the list alone.
  EXPECT_EQ(Count(gets, "/down/Android/allAssets/"), 1u) << "only the list itself";
  EXPECT_EQ(Count(gets, "/down/Android/allAssets/vsconfig.uab"), 1u);
  EXPECT_EQ(Read(writable + "a.uab"), a2.bytes);
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(UpdateCheck, AStartStoppedMidUpdateResumesToExactlyTheServersContent) {
  InstallVersion1();
  Put(writable + PathUtil::RECEIPT_QUEUE, "paid receipts");
  Serve("1.0.2", v2);
  // The 3-second stall opens a gap in which a.uab is already new and ui/new.uab is still on its
  // way; stopWhen ends the run in that gap.
  Faults(R"({"/down/Android/allAssets/ui/new.uab": {"stall": 3}})");
  stopWhen = [this] { return wf::FileExists(writable + "a.uab") && Read(writable + "a.uab") == a2.bytes; };
  ASSERT_EQ(RunCheck(), End::Waiting);
  Restart();  // the game goes with a download in flight and the lists not yet written
  Faults("{}");
  stopWhen = nullptr;
  ASSERT_EQ(RunCheck(), End::Complete);
  for (const File& f : {a2, added, script2}) EXPECT_EQ(Read(writable + f.path), f.bytes) << f.path;
  EXPECT_EQ(Read(writable + "vsconfig.uab"), ListOf(v2));
  EXPECT_EQ(Read(writable + "vsnum.uab"), "1.0.2");
  // The receipt queue lies in the writable folder but is on no server list, so a clean-up going by
  // the list alone would delete it.
  EXPECT_EQ(Read(writable + PathUtil::RECEIPT_QUEUE), "paid receipts");
}

TEST_F(UpdateCheck, AnUnusableServerListDeletesNothingAndShowsTheNetworkDialog) {
  InstallVersion1();
  Put(writable + PathUtil::RECEIPT_QUEUE, "paid receipts");
  // Three unusable lists: one whose first path leads out of the folder though a good line follows,
  // a web page in place of the list, and an empty file.
  for (std::string bad : {std::string("../evil.uab 1a 3 1 0\n") + a2.Line(), std::string("html"), std::string()}) {
    SCOPED_TRACE(bad);
    Restart();
    Serve("1.0.2", v2);
    if (bad == "html")
      Faults(R"({"/down/Android/allAssets/vsconfig.uab": {"html": true}})");
    else
      ServeRaw("vsconfig.uab", bad);
    int dialogs = 0;
    // The handler ignores the retry callback it is given, so the check stays where it is and
    // exactly one dialog is counted.
    AssetDownMgr::Instance().set_networkDialog([&](std::function<void()>) { ++dialogs; });
    stopWhen = [&] { return dialogs > 0; };
    EXPECT_EQ(RunCheck(), End::Waiting);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(ABCheckUpdate::Instance().isVerifyed);
    EXPECT_EQ(Read(writable + "gone.uab"), gone.bytes);
    // The old version number must stay, so that the next start still sees an update to make.
    EXPECT_EQ(Read(writable + "vsnum.uab"), "1.0.1");
    EXPECT_EQ(Read(writable + PathUtil::RECEIPT_QUEUE), "paid receipts");
    EXPECT_FALSE(wf::FileExists(root + "/data/evil.uab"));
    Faults("{}");
  }
}

TEST_F(UpdateCheck, AnUnreadableStoredVersionIsDroppedForThePackagedOne) {
  Package("1.0.0", v1);
  Serve("1.0.0", v1);
  // Stored text that does not parse as a version must not win over the package by its leading 1.5;
  // the check falls back to 1.0.0 and writes that back.
  Put(writable + "vsnum.uab", "1.5.x");
  ASSERT_EQ(RunCheck(), End::Complete);
  EXPECT_EQ(ABCheckUpdate::Instance().clientVer, "1.0.0");
  EXPECT_EQ(Read(writable + "vsnum.uab"), "1.0.0");
}

TEST_F(UpdateCheck, NativeCodeSwitchesFoldersAndAsksForARestartEvenAfterAKill) {
  Package("1.0.0", v1);
  std::string native = "native code v2";
  // Only the pack for the running processor type may be unpacked to libnative.so; the other one
  // must leave nothing behind.
  File pack{"x86_csscript.uab", wf::LzmaAloneCompress(native), true};
  File other{"x86_64_csscript.uab", wf::LzmaAloneCompress("other"), true};
  auto files = With(v1, {pack, other});
  Serve("1.0.1", files);
  // The list names the unpacked code's sum.
  ServeRaw("vsconfig.uab", ListOf(v1) + "x86_csscript.uab " + VSTools::GetMD5(native) + " 1 1 0\n" +
                               "x86_64_csscript.uab " + VSTools::GetMD5("other") + " 1 1 0\n");
  auto boot = std::make_shared<wf::DesktopNativeBoot>();
  boot->failWith = "disk full";  // the first switch fails: the mark stays for the next start
  wf::InstallNativeBoot(boot);
  ASSERT_EQ(RunCheck(), End::Quit);
  EXPECT_EQ(Dialogs(), std::vector<std::string>{"Update Complete"});
  EXPECT_EQ(Read(writable + "libnative.so"), native);
  EXPECT_FALSE(wf::FileExists(writable + "x86_64_csscript.uab"));
  EXPECT_TRUE(wf::FileExists(writable + ABCheckUpdate::NATIVE_SWITCH_MARK));

  Restart();
  auto second = std::make_shared<wf::DesktopNativeBoot>();
  wf::InstallNativeBoot(second);
  ASSERT_EQ(RunCheck(), End::Quit) << "nothing to download, yet the switch is still owed";
  ASSERT_EQ(second->switches.size(), 1u);
  // The folder is recorded without its final slash, so one is added for the comparison.
  EXPECT_EQ(second->switches[0].first + "/", writable);
  EXPECT_EQ(wf::DesktopNativeBoot::RecordedDataDir() + "/", writable);
  EXPECT_FALSE(wf::FileExists(writable + ABCheckUpdate::NATIVE_SWITCH_MARK));

  Restart();
  EXPECT_EQ(RunCheck(), End::Complete);  // switched: the next start goes on
}

TEST_F(UpdateCheck, RepairDeletesBrokenFilesKeepsReceiptsAndRefusesAnUnreadableList) {
  InstallVersion1();
  Serve("1.0.1", With(v1, {gone}));
  Put(writable + PathUtil::RECEIPT_QUEUE, "paid receipts");
  ASSERT_EQ(RunCheck(), End::Complete);
  auto& check = ABCheckUpdate::Instance();

  Faults(R"({"/down/Android/allAssets/vsconfig.uab": {"html": true}})");
  ZEvent ask(ABCheckUpdate::REPAIR_ASSET);
  ZEventCenter::DispatchEvent(ask);
  ASSERT_TRUE(RunUntil([&] { return !Dialogs().empty(); }));
  EXPECT_EQ(Dialogs(), std::vector<std::string>{"Check Failed"});
  // -1 means that no check took place, unlike 0, which would mean that no broken file was found.
  EXPECT_EQ(check.errorAssetCount, -1);
  EXPECT_EQ(Read(writable + "gone.uab"), gone.bytes);
  EXPECT_EQ(Read(writable + PathUtil::RECEIPT_QUEUE), "paid receipts");

  Faults("{}");
  Put(writable + "gone.uab", "damaged");
  ZEventCenter::DispatchEvent(ask);
  // A finished repair ends in a request to quit, so this is the point at which all its results can
  // be read.
  ASSERT_TRUE(RunUntil([&] { return wf::System::Instance().quitRequested(); }));
  EXPECT_EQ(Dialogs().back(), "Check Complete");
  // Only gone.uab has a copy in the writable folder; the other listed files come from the package
  // and are not counted.
  EXPECT_EQ(check.localAssetCount, 1);
  EXPECT_EQ(check.errorAssetCount, 1);
  EXPECT_FALSE(wf::FileExists(writable + "gone.uab"));
  // 0.0.0 is lower than the served version, so the next start runs an update and can fetch the
  // deleted file again.
  EXPECT_EQ(Read(writable + "vsnum.uab"), "0.0.0");
  EXPECT_EQ(Read(writable + PathUtil::RECEIPT_QUEUE), "paid receipts");
}

TEST_F(UpdateCheck, AnUpdatedFileIsNeverOverwrittenByItsOlderPackagedCopy) {
  File packed{"packed.uab", wf::GzipCompress("old unpacked"), false, false};
  Package("1.0.0", {packed});
  Serve("1.0.0", {packed});
  ASSERT_EQ(RunCheck(), End::Complete);
  auto& copy = UnzipABAsset::Instance();
  // Count is the number of package copies still to be unpacked; it falls to 0 when the work is
  // done.
  ASSERT_EQ(copy.Count(), 1u);  // the package's gzip copy is unpacked into the writable folder
  copy.Start();
  ASSERT_TRUE(RunUntil([&] { return copy.Count() == 0; }));
  EXPECT_EQ(Read(writable + "packed.uab"), "old unpacked");

  Restart();
  ASSERT_EQ(RunCheck(), End::Complete);
  EXPECT_EQ(UnzipABAsset::Instance().Count(), 0u) << "the copy is trusted through its cache entry";

  File newer{"packed.uab", wf::GzipCompress("new unpacked"), false, false};
  Restart();
  Serve("1.0.1", {newer});
  ASSERT_EQ(RunCheck(), End::Complete);
  EXPECT_EQ(Read(writable + "packed.uab"), "new unpacked");
  // The package still carries the old bytes. If this start queued its copy again, "old unpacked"
  // would replace the downloaded file.
  Restart();
  ASSERT_EQ(RunCheck(), End::Complete);
  EXPECT_EQ(UnzipABAsset::Instance().Count(), 0u);
  EXPECT_EQ(Read(writable + "packed.uab"), "new unpacked");
}

TEST_F(UpdateCheck, AnotherEntryChosenByTheScriptAlwaysEndsInTheRestartDialog) {
  Package("1.0.0", v1);
  // Both entries share version and address, so there is nothing to download, and the restart
  // dialog can only come from the change of entry.
  Serve("1.0.0", v1,
        R"([{"name": "normal", "assetsvs": "1.0.0", "assetsurl": ")" + ContentUrl() +
            R"("}, {"name": "beta", "assetsvs": "1.0.0", "assetsurl": ")" + ContentUrl() + R"("}])");
  ASSERT_EQ(RunCheck(), End::Complete);
  auto beta = VersionMgr::Instance().GetvsInfoByName("beta");
  ASSERT_NE(beta, nullptr);
  ABCheckUpdate::Instance().UpdateVersion(*beta);
  ASSERT_TRUE(RunUntil([] { return wf::System::Instance().quitRequested(); }));
  EXPECT_EQ(TextOf(VersionMgr::Instance().currentVS->name), "beta");
  EXPECT_EQ(Dialogs(), std::vector<std::string>{"Update Complete"});
}

TEST_F(UpdateCheck, AnEntryThatSendsToTheStoreStopsTheCheckBehindItsDialog) {
  Package("1.0.0", v1);
  Serve("1.0.0", v1,
        R"([{"name": "normal", "assetsvs": "1.0.0", "sdkinfo": "x|JumpToNewUrl", "pkgurl": "https://store.test/new",
             "assetsurl": ")" +
            ContentUrl() + R"("}])");
  // The check does not finish behind this dialog, so the opened store address is used as the
  // signal to stop running frames.
  stopWhen = [] { return !wf::System::Instance().openedUrls().empty(); };
  EXPECT_EQ(RunCheck(), End::Waiting);
  EXPECT_EQ(Dialogs().at(0), "Software Update");
  EXPECT_EQ(wf::System::Instance().openedUrls().at(0), "https://store.test/new");
  EXPECT_FALSE(ABCheckUpdate::Instance().isPkged);
}

}  // namespace
}  // namespace game
