/*
 * Checks how VersionMgr turns an edition row in the settings and an all-versions file from the
 * loopback server into a chosen entry, and what that entry then changes: addresses, keys, flags,
 * the device report and the app package download. Most tests go through LoadAll, which publishes
 * the file, starts the request and runs frames until the callback, and then read the singletons.
 * Settings or a resolver of a test's own are put in place before its first use of VersionMgr.
 * Restart gives fresh singletons on the same folders, so files on disk carry over.
 */
#include <gtest/gtest.h>

#include "platform/base/codec.h"
#include "sdk/plugin_reyun.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/http_down_load.h"
#include "startup/version_mgr.h"
#include "update_fixture.h"

namespace game {
namespace {

// The server and its request log are shared by the whole suite, so tests that count requests take
// a count beforehand and compare with it.
class VersionConfig : public testing::UpdateServer {
 protected:
  // Loads an all-versions file from the server and runs the choice, as the update check does.
  bool LoadAll(const std::string& json, const std::string& localVersion = "1.0.0") {
    Put(*served_ + "/all_vs_cfg/Android/test_allvs_cfg.json", json);
    // The local content version that the entries' "assetsvs" is compared with.
    ABCheckUpdate::Instance().clientVer = localVersion;
    auto called = std::make_shared<bool>(false);  // a retry may call back after this returns
    VersionMgr::Instance().LoadAllVSCfg(0, [called] { *called = true; });
    // False means the callback did not come within RunUntil's frame limit, which the test of
    // unusable files expects.
    return RunUntil([&] { return *called; });
  }
  // `members` is raw JSON text placed after the name: Entry("first", "") gives {"name": "first"}.
  static std::string Entry(const std::string& name, const std::string& members) {
    return R"({"name": ")" + name + R"(")" + (members.empty() ? "" : ", " + members) + "}";
  }
  // Counts log lines that are POSTs and contain the text, which may include part of the query.
  std::size_t PostsTo(const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& line : wf::SplitDropEmpty(Await(wf::HttpRequest::Get(Url("/__log"))), "\n"))
      n += line.find("\"method\": \"POST\"") != std::string::npos && line.find(prefix) != std::string::npos;
    return n;
  }
};

TEST_F(VersionConfig, TheEditionRowSetsTheAllVersionsAddressFromTheFirstUsableHost) {
  // One host for each outcome: missing.test does not resolve, blocked.test resolves to an address
  // that is not accepted, and good.test is usable. last.test would throw too, but the choice is
  // already made.
  wf::System::Instance().set_resolver([](const std::string& host) -> std::vector<std::string> {
    if (host == "blocked.test") return {"1.1.1.1"};
    if (host == "good.test") return {"10.0.0.2"};
    throw wf::Error("no such host " + host);
  });
  wf::Settings::Instance().LoadText(
      R"({"content": {"hosts": ["missing.test", "blocked.test", "good.test", "last.test"]}, "vs_tag": {"type": 3},
          "editions": [{"code": 3, "path": "/all_vs_cfg/Android/e3_allvs_cfg.json", "notice": "line1\r\nline2",
                        "loadingBg": "bgs2.prefab", "sdkLogin": false}]})",
      "test");
  auto& vm = VersionMgr::Instance();
  EXPECT_EQ(PathUtil::slots().ALLVS_URL, "http://good.test/all_vs_cfg/Android/e3_allvs_cfg.json");
  EXPECT_EQ(vm.rzText, "line1\r\nline2");
  EXPECT_EQ(vm.loadingbgName, "bgs2.prefab");
  EXPECT_FALSE(vm.isSdkLogin);
  // The row's sdkLogin reaches the SDK manager as well as VersionMgr.
  EXPECT_FALSE(PluginsSdkMgr::Instance().IsLoginClick);
  EXPECT_EQ(vm.md_id, "10001");
  EXPECT_EQ(vm.pkgSavePath, root + "/data/apk/");
}

TEST_F(VersionConfig, AnUnknownEditionKeepsTheDefaultAddressAndSkipsTheSdkSteps) {
  // There is no "editions" list, so type 99 finds no row. The user type comes from the tag and is
  // still read.
  wf::Settings::Instance().LoadText(R"({"vs_tag": {"type": 99, "userType": 5}})", "test");
  std::string before = PathUtil::slots().ALLVS_URL;
  auto& vm = VersionMgr::Instance();
  EXPECT_EQ(PathUtil::slots().ALLVS_URL, before);
  EXPECT_EQ(vm.userType, 5u);
  EXPECT_TRUE(vm.md_id.empty());
}

TEST_F(VersionConfig, NameReplacementsOnlyForTheTwoEditionsAndIndexes0And2) {
  wf::Settings::Instance().LoadText(
      R"({"vs_tag": {"type": 15}, "versionDiff": [{"code": 15, "index": 0, "name": "Hero", "replacement": "Knight"},
          {"code": 15, "index": 2, "name": "Hero", "replacement": "Paladin"}]})",
      "test");
  auto& vm = VersionMgr::Instance();
  EXPECT_EQ(vm.checkCurVersionDiff_I(), 4);
  // The last argument is the fallback, returned when no replacement applies.
  EXPECT_EQ(vm.checkCurVersionDiff(0, "Hero", "x"), "Knight");
  EXPECT_EQ(vm.checkCurVersionDiff(2, "Hero", "x"), "Paladin");
  EXPECT_EQ(vm.checkCurVersionDiff(1, "Hero", "x"), "x");
  EXPECT_EQ(vm.checkCurVersionDiff(0, "Other", "x"), "x");
  // Changed in place without loading the settings again: both methods look at the tag's type on
  // each call.
  vm.vsTag.type = 4;
  EXPECT_EQ(vm.checkCurVersionDiff(0, "Hero", "x"), "x");
  EXPECT_EQ(vm.checkCurVersionDiff_I(), 3);
}

TEST_F(VersionConfig, ChoosesTheEntryByReviewAppVersionAndNumericContentVersion) {
  // The cases go down the order of preference: a review entry whose pkgvs is the app version, an
  // entry named after the app version, then "normal". "first" replaces "normal" when the local
  // content is newer. 1.2.10 counts as newer than 1.2.9, since 10 > 9 as numbers, though as text
  // it would sort lower. isSame needs equal content versions, so an entry without "assetsvs"
  // leaves it false.
  struct Case {
    std::string file, local, chosen;
    bool same;
  } cases[] = {
      {"[" + Entry("review", R"("pkgvs": "1.0.0")") + "," + Entry("1.0.0", "") + "," + Entry("normal", "") + "]",
       "1.0.0", "review", false},
      {"[" + Entry("1.0.0", "") + "," + Entry("normal", "") + "]", "1.0.0", "1.0.0", false},
      {"[" + Entry("normal", R"("assetsvs": "1.2.9")") + "," + Entry("first", "") + "]", "1.2.10", "first", false},
      {"[" + Entry("normal", R"("assetsvs": "1.2.9")") + "," + Entry("first", "") + "]", "1.2.9", "normal", true},
      {"[" + Entry("normal", R"("assetsvs": "1.2.9")") + "]", "1.3.0", "normal", false},  // no "first"
      {R"([{"pkgvs": "9"}, )" + Entry("normal", "") + "]", "1.0.0", "normal", false},     // nameless: skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.local);
    // Drops the entry chosen by the case before, so that each case starts without one.
    Restart();
    ASSERT_TRUE(LoadAll(c.file, c.local));
    auto& vm = VersionMgr::Instance();
    EXPECT_EQ(TextOf(vm.currentVS->name), c.chosen);
    EXPECT_EQ(vm.isSame, c.same);
    EXPECT_EQ(vm.isReview, c.chosen == "review");
  }
}

TEST_F(VersionConfig, ApplyingAnEntrySetsSlotsKeysAndFlags) {
  ASSERT_TRUE(LoadAll("[" + Entry("normal", R"("assetsurl": "http://c.test/", "serverurl": ["http://l1/", "http://l2/"],
                                         "trackappkey": "t", "usertype": 0, "hide2000": 1, "hideGuide": 2,
                                         "adjsutGUID": "g", "pidurl": "p")") +
                      "]"));
  auto& vm = VersionMgr::Instance();
  auto& slots = PathUtil::slots();
  EXPECT_EQ(slots.SERVER_URL, "http://c.test/");
  // Either listed login server is a valid pick, so the test accepts both.
  EXPECT_TRUE(slots.LOGIN_URL == "http://l1/" || slots.LOGIN_URL == "http://l2/") << slots.LOGIN_URL;
  EXPECT_EQ(slots.PATH_BULLETIN, "bulletin.uab");
  EXPECT_FALSE(vm.reyun_app_id.has_value());  // no "appkey": null, replacing the edition's key
  EXPECT_EQ(vm.reyun_track_app_id, "t");
  // A missing key does not have one common default: this one becomes "-1", while the missing
  // "appkey" above becomes null.
  EXPECT_EQ(vm.reyun_trackingIO_app_id, "-1");
  EXPECT_EQ(vm.userType, 0u);  // the tag's, as usertype 0 keeps it
  EXPECT_TRUE(vm.isHide2000);
  // Set from the value 2, while hide2000 was set from 1.
  EXPECT_TRUE(vm.isHideGuide);
  EXPECT_EQ(vm.adjustGUID, "g");
  EXPECT_EQ(vm.pidurl, "p");

  Restart();
  std::string login = PathUtil::slots().LOGIN_URL;
  // Unlike the 0 above, a usertype of 6 replaces the one from the tag.
  ASSERT_TRUE(LoadAll("[" + Entry("normal", R"("serverurl": null, "usertype": 6)") + "]"));
  EXPECT_EQ(PathUtil::slots().LOGIN_URL, login);  // no login server listed: the address stays
  EXPECT_EQ(VersionMgr::Instance().userType, 6u);
}

TEST_F(VersionConfig, DisabledConfigurationStillChoosesAndCallsBackButChangesNothing) {
  // This row gives a full "url", where the suite's usual row has a "path" to join to a host.
  wf::Settings::Instance().LoadText(R"({"vs_tag": {"type": 8}, "editions": [{"code": 8, "url": ")" +
                                        Url("/all_vs_cfg/Android/test_allvs_cfg.json") + R"(", "enabled": false}]})",
                                    "test");
  std::string before = PathUtil::slots().SERVER_URL;
  // The entry lists both a content address and a device address, so either one being applied would
  // show below: in SERVER_URL or as the device marker file.
  ASSERT_TRUE(LoadAll("[" + Entry("normal", R"("assetsurl": "http://c.test/", "deviceurl": "http://d.test/")") + "]"));
  EXPECT_FALSE(VersionMgr::enabled());
  EXPECT_EQ(TextOf(VersionMgr::Instance().currentVS->name), "normal");
  EXPECT_EQ(PathUtil::slots().SERVER_URL, before);
  EXPECT_FALSE(wf::FileExists(writable + PathUtil::PATH_DEVICE_INFO));
}

TEST_F(VersionConfig, TheDeviceIsReportedOncePerInstallationWithItsEncodedIds) {
  // Makes the tracking class known to the host, which belongs to one start only.
  host->AddClass(PluginReYun::kGameClass);
  host->On("getDeviceId", [](app::DesktopHost&, const app::DesktopHost::HostCall&) { return wf::Value("dev id&1"); });
  std::string entry = "[" +
                      Entry("normal", R"("deviceurl": ")" + Url("/__device") +
                                          R"(", "sdkinfo": "a|korvidAddRyType_7 7|b", "usertype": 3)") +
                      "]";
  // Both ids hold characters that need encoding: "7 7", cut out of the sdkinfo text, becomes
  // 7%207, and "dev id&1" becomes dev%20id%261. Left as it is, the & would end the idfa value
  // early.
  std::size_t before = PostsTo("/__device?cmdID=5009&hotCloudID=7%207&idfa=dev%20id%261");
  ASSERT_TRUE(LoadAll(entry));
  ASSERT_TRUE(RunUntil([&] { return PostsTo("/__device?cmdID=5009&hotCloudID=7%207&idfa=dev%20id%261") > before; }));
  EXPECT_TRUE(wf::FileExists(writable + PathUtil::PATH_DEVICE_INFO));
  // The marker file survives in the writable folder, and that is what keeps this start from
  // reporting again.
  Restart();
  ASSERT_TRUE(LoadAll(entry));
  // Gives an unwanted second report time to reach the server before the count.
  Frames(30);
  EXPECT_EQ(PostsTo("/__device?cmdID=5009"), before + 1);

  // A report that keeps failing is tried three times, then the marker goes so that the next start tries again.
  Restart();
  host->AddClass(PluginReYun::kGameClass);
  // Without this the marker of the first report would suppress the one that is meant to fail.
  wf::RemoveFile(writable + PathUtil::PATH_DEVICE_INFO);
  // As many failures as there are attempts, so no attempt succeeds.
  Faults(R"({"/__device": {"fail": 3}})");
  // Counted by the short prefix: the restart made a new host, and this part gives it no
  // getDeviceId answer.
  std::size_t attempts = PostsTo("/__device?");
  ASSERT_TRUE(LoadAll(entry));
  ASSERT_TRUE(RunUntil([&] { return !wf::FileExists(writable + PathUtil::PATH_DEVICE_INFO); }));
  EXPECT_EQ(PostsTo("/__device?"), attempts + 3);
}

TEST_F(VersionConfig, NeedDownloadSizeKeepsOnlyTheEntrysPackage) {
  auto& vm = VersionMgr::Instance();
  VersionInfo info;
  info.pkgmd5 = std::string(32, 'a');
  info.pkgsize = 100;
  // The package is stored under its MD5 as file name. With 40 of 100 bytes there, 60 remain. The
  // x's stand for any content, as only the length counts here.
  Put(vm.pkgSavePath + *info.pkgmd5, std::string(40, 'x'));
  Put(vm.pkgSavePath + "old.apk", "old");
  EXPECT_EQ(vm.NeedDownloadSize(info), 60);
  // A file under any other name in the package folder is removed by the same call.
  EXPECT_FALSE(wf::FileExists(vm.pkgSavePath + "old.apk"));
  wf::RemoveFile(vm.pkgSavePath + *info.pkgmd5);
  EXPECT_EQ(vm.NeedDownloadSize(info), 100);
}

TEST_F(VersionConfig, TheForcedStoreUpdateComparesTheFirstTwoPartsOfTwoEntries) {
  struct Case {
    const char* theirs;
    const char* mine;
    bool dialog;
  } cases[] = {
      {"2.0", "1.9", true}, {"1.10", "1.9", true}, {"1.9.5", "1.9", false}, {"2", "1.9", false}, {"1.9", "1.9", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.theirs) + " against " + c.mine);
    Restart();
    ASSERT_TRUE(LoadAll("[" + Entry("normal", std::string(R"("pkgvs": ")") + c.mine + "\"") + "," +
                        Entry("CheckUpdate", std::string(R"("pkgvs": ")") + c.theirs +
                                                 R"(", "sdkinfo": "x", "pkgurl": "https://store.test/app")") +
                        "]"));
    auto& check = ABCheckUpdate::Instance();
    check.RequestCheckUpdate();
    EXPECT_EQ(!host->CallsOf("MakeDialog").empty(), c.dialog);
    if (!c.dialog) continue;
    EXPECT_EQ(check.DOWNLOAD_URL, "https://store.test/app");
    // "Update" opens the store and shows the same dialog again; it cannot be left.
    Frames(3);
    auto opened = wf::System::Instance().openedUrls();
    ASSERT_FALSE(opened.empty());
    for (const auto& url : opened) EXPECT_EQ(url, "https://store.test/app");
    // The host answers OK by itself, so each answer opens the store once and shows the dialog
    // again. The last dialog is still unanswered: three opened addresses would mean four dialogs.
    EXPECT_EQ(host->CallsOf("MakeDialog").size(), opened.size() + 1);
    EXPECT_FALSE(wf::System::Instance().quitRequested());
  }
}

TEST_F(VersionConfig, ANewerAppPackageIsDownloadedResumedAndHandedToTheInstaller) {
  std::string package(300000, 'p');
  // The bytes repeat every 256, and 40000 is not a multiple of that, so a whole body appended to
  // the partial file would differ in content as well as in length.
  for (std::size_t i = 0; i < package.size(); ++i) package[i] = static_cast<char>(i * 7);
  std::string md5 = wf::Md5Hex(package);
  Put(*served_ + "/apk/app.apk", package);
  // Package and server hold the same content version and file, so the app package is the only
  // thing to update: the app is 1.0.0 and the entry asks for 1.1.0.
  Package("1.0.0", {File{"a.uab", "a"}});
  Serve("1.0.0", {File{"a.uab", "a"}},
        "[" +
            Entry("normal", R"("pkgvs": "1.1.0", "pkgurl": ")" + Url("/apk/app.apk") + R"(", "pkgmd5": ")" + md5 +
                                R"(", "pkgsize": )" + std::to_string(package.size())) +
            "]");
  auto& vm = VersionMgr::Instance();
  Put(vm.pkgSavePath + md5, package.substr(0, 40000));  // a partial download of an earlier start
  // The server then sends the whole file although a part is stored, so the 40000 bytes must be
  // replaced and not added to.
  Faults(R"({"/apk/app.apk": {"ignoreRange": true}})");
  // Waiting is the expected end: once the installer has the package, the check neither completes
  // nor quits, and the frames run out.
  EXPECT_EQ(RunCheck(600), End::Waiting);
  ASSERT_EQ(installed.size(), 1u);
  EXPECT_EQ(installed[0], vm.pkgSavePath + md5);
  EXPECT_EQ(Read(vm.pkgSavePath + md5), package);
  EXPECT_FALSE(ABCheckUpdate::Instance().isVerifyed);  // the installer takes over

  Restart();
  Faults("{}");
  std::size_t gets = Gets().size();
  // Ends the run as soon as the installer is called; otherwise the waiting check would use up all
  // 300 frames.
  stopWhen = [&] { return !installed.empty(); };
  RunCheck(300);
  EXPECT_EQ(installed.size(), 1u) << "a complete package is installed without a request";
  auto after = Gets();
  EXPECT_EQ(Count({after.begin() + static_cast<std::ptrdiff_t>(gets), after.end()}, "/apk/"), 0u);
}

TEST_F(VersionConfig, APackageDownloadContinuesFromItsLengthAcrossCutAnswers) {
  std::string package(200000, 'q');
  for (std::size_t i = 0; i < package.size(); ++i) package[i] = static_cast<char>(i * 13);
  Put(*served_ + "/apk/cut.apk", package);
  // The first two answers are spoiled, so the download has to carry on by itself to a third.
  Faults(R"({"/apk/cut.apk": {"fail": 2}})");
  HttpDownLoad download;
  download.speed = 1;
  // Atomic, so the callback may set it from a thread other than the one polling it.
  std::atomic<bool> called{false};
  download.DownLoad(
      Url("/apk/cut.apk"), root + "/pkg/cut.apk", [&] { called = true; }, wf::Md5Hex(package));
  ASSERT_TRUE(RunUntil([&] { return called.load(); }, 3000));
  EXPECT_TRUE(download.isDone);
  EXPECT_FLOAT_EQ(download.progress, 1.f);
  EXPECT_EQ(Read(root + "/pkg/cut.apk"), package);
}

TEST_F(VersionConfig, AnAllVersionsFileThatCannotBeUsedIsFetchedAgainBehindTheNetworkDialog) {
  // Three ways to be unusable: not JSON at all, an object where a list is expected, and a valid
  // list with no entry that can be chosen, since "first" alone does not stand in for "normal".
  for (std::string bad : {"<html><body>portal</body></html>", "{\"name\": \"normal\"}", "[{\"name\": \"first\"}]"}) {
    SCOPED_TRACE(bad);
    Restart();
    std::function<void()> again;
    // Keeps the continue function instead of calling it, so the second fetch starts only when the
    // test asks for it. Set after Restart, which would drop it.
    AssetDownMgr::Instance().set_networkDialog([&](std::function<void()> go) { again = std::move(go); });
    EXPECT_FALSE(LoadAll(bad));
    ASSERT_TRUE(again) << "the dialog was shown";
    again();  // continue: the file is fetched again, and now it is good
    Put(*served_ + "/all_vs_cfg/Android/test_allvs_cfg.json", "[" + Entry("normal", "") + "]");
    // Watches the chosen entry, because the flag that the callback sets is local to LoadAll, which
    // has already returned.
    ASSERT_TRUE(RunUntil([] { return VersionMgr::Instance().currentVS != nullptr; }));
  }
}

}  // namespace
}  // namespace game
