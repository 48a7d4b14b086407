/*
 * Tests how screenshots are named, stored and announced to the host. The first tests call the
 * static path and name helpers directly or block the folder, and the last one sends real capture
 * events through a render device and a Java bridge. Files are looked for under the device's
 * persistent data path, the place where the manager creates its folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/desktop_host.h"
#include "data/data_fixture.h"
#include "platform/base/device.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "ui/capture_screenshot_mgr.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

class CaptureScreenshotTest : public DataTest {
 protected:
  static fs::path Folder() { return fs::path(wf::Device::Instance().persistentDataPath()) / "Pictures/Screenshots"; }
  // The order of the entries is unspecified, so callers cannot tell which picture was taken first.
  // A missing folder gives an empty list.
  static std::vector<fs::path> Pictures() {
    std::vector<fs::path> out;
    if (fs::exists(Folder()))
      for (auto& e : fs::directory_iterator(Folder())) out.push_back(e.path());
    return out;
  }
};

TEST_F(CaptureScreenshotTest, TheFolderIsBesideTheSharedStorageRootOrUnderTheDataPath) {
  // The part before "Android/data" keeps its slash and the suffix brings another, hence the double
  // slash in the expected path.
  EXPECT_EQ(CaptureScreenshotMgr::FolderFor("/storage/emulated/0/Android/data/pkg/files"),
            "/storage/emulated/0//Pictures/Screenshots/");
  EXPECT_EQ(CaptureScreenshotMgr::FolderFor("/home/me/.local/share/wavefall"),
            "/home/me/.local/share/wavefall/Pictures/Screenshots/");
  CaptureScreenshotMgr mgr;
  EXPECT_TRUE(fs::is_directory(Folder())) << "made at start-up";
  const std::string now = CaptureScreenshotMgr::GetCurTime();
  // The shortest possible name has a four-digit year and five one-digit parts: 4 + 5 = 9.
  EXPECT_GE(now.size(), 9u);
  EXPECT_EQ(now.find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(CaptureScreenshotTest, AnUncreatableFolderIsLoggedAndCapturesDoNothing) {
  // A regular file named "Pictures" makes it impossible to create "Pictures/Screenshots" below it.
  const fs::path blocker = fs::path(wf::Device::Instance().persistentDataPath()) / "Pictures";
  std::ofstream(blocker) << "a file where the folder would go";
  CaptureScreenshotMgr mgr;
  ZEventCenter::DispatchEvent(ZEvent(CaptureScreenshotMgr::EV_CAPTURE_SCREENSHOT));
  Frames(3);
  EXPECT_TRUE(LogHas("cannot make"));
  EXPECT_TRUE(fs::is_regular_file(blocker));
}

TEST_F(CaptureScreenshotTest, NamesJoinTheDateAndTimeWithoutPadding) {
  struct Case {
    wf::DateParts at;
    const char* name;
  };
  // Without padding, 12 January and 2 November at 3:04:05 both give "2026112345". Names can
  // therefore collide, and FreeName has to tell the files apart.
  for (auto& [at, name] : {Case{{2026, 12, 31, 23, 59, 59}, "20261231235959"}, Case{{2026, 1, 2, 3, 4, 5}, "202612345"},
                           Case{{2026, 1, 12, 3, 4, 5}, "2026112345"}, Case{{2026, 11, 2, 3, 4, 5}, "2026112345"}})
    EXPECT_EQ(CaptureScreenshotMgr::NameOf(at), name);
}

TEST_F(CaptureScreenshotTest, APictureNeverReplacesAnOlderOne) {
  CaptureScreenshotMgr mgr;
  // File names are appended to this path directly, so it has to end with a slash.
  const std::string folder = mgr.ScreenshotPath;
  EXPECT_EQ(CaptureScreenshotMgr::FreeName(folder, "2026112345"), folder + "2026112345.png");
  // Each file created here occupies the name just returned, which pushes the next call on to the
  // following suffix.
  std::ofstream(folder + "2026112345.png") << "x";
  EXPECT_EQ(CaptureScreenshotMgr::FreeName(folder, "2026112345"), folder + "2026112345_1.png");
  std::ofstream(folder + "2026112345_1.png") << "x";
  EXPECT_EQ(CaptureScreenshotMgr::FreeName(folder, "2026112345"), folder + "2026112345_2.png");
}

TEST_F(CaptureScreenshotTest, TheEventWritesAnRgbPngOfTheFrameAndAsksTheHostToScanIt) {
  auto host = std::make_shared<app::DesktopHost>();
  host->AddClass("android.media.MediaScannerConnection");
  host->SetActivityClass("com.example.Activity");
  // The bridge and the render device are global, so both are taken down again at the end of the
  // test.
  wf::InstallJavaBridge(host);
  wf::RenderDevice::Instance().Open({64, 48, false, "capture"});
  wf::SceneObject::Create("camera")->AddComponent<wf::Camera>()->backgroundColor = {1, 0, 0, 1};
  CaptureScreenshotMgr mgr;
  Frames(1);
  ZEventCenter::DispatchEvent(ZEvent(CaptureScreenshotMgr::EV_CAPTURE_SCREENSHOT));
  // No frame passes between the two events, so both captures normally get the same time as their
  // name and one needs a suffix.
  ZEventCenter::DispatchEvent(ZEvent(CaptureScreenshotMgr::EV_CAPTURE_SCREENSHOT));
  Frames(3);
  auto pictures = Pictures();
  ASSERT_EQ(pictures.size(), 2u) << "two requests in one second keep both pictures";
  std::ifstream in(pictures[0], std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The checks below read up to index 25, inside the PNG header.
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[1], 'P');
  // A PNG has an 8-byte signature, then 4 bytes of chunk length and 4 of "IHDR". The big-endian
  // width fills bytes 16 to 19 and the height 20 to 23, so sizes below 256 show in the last byte
  // of each.
  EXPECT_EQ(bytes[19], 64) << "the screen's width";
  EXPECT_EQ(bytes[23], 48);
  // Byte 24 is the bit depth and byte 25 the colour type, where 2 is RGB and 6 would be RGB with
  // alpha.
  EXPECT_EQ(bytes[25], 2) << "RGB without alpha";
  auto scans = host->CallsOf("scanFile");
  ASSERT_EQ(scans.size(), 2u);
  EXPECT_EQ(scans[0].className, "android.media.MediaScannerConnection");
  ASSERT_EQ(scans[0].args.size(), 4u);
  // Android's scanFile takes a context, the paths, the MIME types and a callback, so the paths are
  // argument 1.
  auto* paths = dynamic_cast<app::DesktopObject*>(scans[0].args[1].AsObject());
  ASSERT_TRUE(paths);
  // This is the runtime's name for the class of a String array.
  EXPECT_EQ(paths->className(), "[Ljava.lang.String;");
  const std::string scanned = paths->constructorArgs.at(0).AsText();
  // Either picture is accepted, because the folder listing does not say which one was written
  // first.
  EXPECT_TRUE(scanned == pictures[0].string() || scanned == pictures[1].string()) << scanned;
  wf::InstallJavaBridge(nullptr);
  wf::RenderDevice::Instance().Close();
}

}  // namespace
}  // namespace game::testing
