#include <gtest/gtest.h>

#include "app/desktop_host.h"
#include "app/host_dialog.h"
#include "app/update_stand_ins.h"
#include "content_fixture.h"
#include "platform/base/codec.h"
#include "platform/base/settings.h"
#include "platform/base/system.h"
#include "startup/google_play_downloader.h"
#include "startup/loading_board_mgr.h"

namespace game {
namespace {

using Call = app::DesktopHost::HostCall;

// The host app's side of the expansion file: package data, shared storage and a downloader whose progress the
// test sets.
class ExpansionFile : public testing::ContentFolders {
 protected:
  void SetUp() override {
    ContentFolders::SetUp();
    host = std::make_shared<app::DesktopHost>();
    for (auto c : {"android.os.Build", "android.os.Environment",
                   "com.unity3d.plugin.downloader.UnityDownloaderActivity", "com.pelko.domal.qerv.MainActivity"})
      host->AddClass(c);
    auto object = [](std::string cls) {
      return wf::Value(std::static_pointer_cast<wf::Object>(std::make_shared<app::DesktopObject>(cls)));
    };
    host->On("getPackageName", [](app::DesktopHost&, const Call&) { return wf::Value("com.test.game"); });
    host->On("getPackageManager", [object](app::DesktopHost&, const Call&) { return object("PackageManager"); });
    host->On("getPackageInfo", [](app::DesktopHost&, const Call&) {
      auto info = std::make_shared<app::DesktopObject>("PackageInfo");
      // The version code ends up in the file name: 3 gives main.3 followed by the package name and
      // .obb.
      info->fields["versionCode"] = wf::Value(3);
      return wf::Value(std::static_pointer_cast<wf::Object>(info));
    });
    host->On("getExternalStorageState", [](app::DesktopHost&, const Call&) { return wf::Value("mounted"); });
    host->On("getExternalStorageDirectory", [object](app::DesktopHost&, const Call&) { return object("File"); });
    host->On("getPath", [this](app::DesktopHost&, const Call&) { return wf::Value(root + "/sd"); });
    // The manifest value is the MD5 of the good content, so only a file with exactly these bytes
    // counts as intact.
    host->On("GetAndroidManifestValue", [this](app::DesktopHost&, const Call&) { return wf::Value(wf::Md5Hex(good)); });
    // Argument 0 asks for the bytes done and any other for the total, both answered as text. The
    // members are read at each call, so a test can change them between updates.
    host->On("mProgressInfoType", [this](app::DesktopHost&, const Call& c) {
      return wf::Value(std::to_string(c.args.at(0).AsInt() == 0 ? done : total));
    });
    app::HostDialog::Install(*host, true);
    wf::InstallJavaBridge(host);
    mainFile = root + "/sd/Android/obb/com.test.game/main.3.com.test.game.obb";
  }
  std::shared_ptr<app::DesktopHost> host;
  std::string good = "expansion data", mainFile;
  long done = 0, total = 1;
};

TEST_F(ExpansionFile, AnIntactMainFileCompletesTheStepAtActivation) {
  Put(mainFile, good);
  GooglePlayDownloader step;
  step.Activate();
  EXPECT_TRUE(step.isComplete());
  EXPECT_TRUE(host->CallsOf("StartDownload").empty());
}

TEST_F(ExpansionFile, ADamagedFileIsDownloadedAgainWithItsProgressAsSizes) {
  Put(mainFile, "damaged");
  GooglePlayDownloader step;
  step.Activate();
  EXPECT_FALSE(step.isComplete());
  // The damaged file is removed before the download starts.
  EXPECT_FALSE(wf::FileExists(mainFile));
  EXPECT_EQ(host->CallsOf("StartDownload").size(), 1u);
  auto& board = LoadingBoardMgr::Instance();
  done = 1536, total = 4096;
  step.FlowUpdate(1);
  // 1536 of 4096 bytes is 0.375; the message divides both by 1024, giving 1.50 and 4.00.
  EXPECT_FLOAT_EQ(board.percent, 0.38f);  // 0.375 to two places, half to even
  EXPECT_EQ(board.percentMsg, "1.50kb/4.00kb");
  done = 5000;  // more than the total: the board keeps its values
  step.FlowUpdate(2);
  EXPECT_EQ(board.percentMsg, "1.50kb/4.00kb");

  Put(mainFile, good);
  step.FlowUpdate(3);
  // The dialog and its answer need frames to run, so the quit is looked for only after two of
  // them.
  Frames(2);
  EXPECT_TRUE(wf::System::Instance().quitRequested());  // "Download complete", and its OK quits
  std::size_t asked = host->CallsOf("mProgressInfoType").size();
  step.FlowUpdate(4);
  // Once the file has arrived, further updates no longer ask the host for progress.
  EXPECT_EQ(host->CallsOf("mProgressInfoType").size(), asked);
  // The arrived file does not complete this step; that is left to the next activation, after the
  // restart.
  EXPECT_FALSE(step.isComplete());
}

class ExpansionStandIn : public testing::ContentFolders {};

TEST_F(ExpansionStandIn, TheDesktopHostsDownloaderDeliversAFileTheStepAccepts) {
  wf::Settings::Instance().LoadText(R"({"host": {"expansion": true, "expansionBytes": 1000}})", "test");
  auto host = std::make_shared<app::DesktopHost>();
  app::HostDialog::Install(*host, true);
  app::InstallUpdateStandIns(*host, root + "/sd");
  wf::InstallJavaBridge(host);
  GooglePlayDownloader step;
  step.Activate();
  EXPECT_FALSE(step.isComplete());
  // Each round is one update and two ticks, ending early on the quit request; six rounds bound the
  // wait.
  for (int i = 0; i < 6 && !wf::System::Instance().quitRequested(); ++i) {
    step.FlowUpdate(static_cast<float>(i));
    wf::SceneWorld::Instance().Tick(0);
    wf::SceneWorld::Instance().Tick(0);
  }
  EXPECT_TRUE(wf::System::Instance().quitRequested());  // the file arrived: restart
  // The reset plays the restart, so the data path, settings and bridge are set up again. The sd
  // folder is left alone, which is how the second start finds the delivered file.
  wf::Application::Reset();
  wf::Device::Instance().set_persistentDataPath(root + "/data");
  wf::Settings::Instance().LoadText(R"({"host": {"expansion": true, "expansionBytes": 1000}})", "test");
  auto next = std::make_shared<app::DesktopHost>();
  app::InstallUpdateStandIns(*next, root + "/sd");
  wf::InstallJavaBridge(next);
  GooglePlayDownloader again;
  again.Activate();
  EXPECT_TRUE(again.isComplete());  // the next start finds it intact
}

}  // namespace
}  // namespace game
