/*
 * Saves the screen as a PNG in a pictures folder each time the capture event arrives. The
 * constructor settles the folder and subscribes; OnCapture reserves a file name and starts
 * CutImage, which spreads the work over frames: wait for the drawn frame, read it, then encode,
 * write and announce the file. Because the file appears later than its name is chosen, taken_
 * remembers the names already handed out.
 */
#include "ui/capture_screenshot_mgr.h"

#include <stb/stb_image_write.h>

#include <filesystem>

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/java/java_bridge.h"
#include "platform/render/mesh.h"
#include "platform/render/render_device.h"

namespace game {
namespace {

constexpr const char* kFolder = "/Pictures/Screenshots/";
constexpr const char* kScanner = "android.media.MediaScannerConnection";

// The picture as 24-bit RGB, without its alpha.
std::vector<std::uint8_t> EncodeRgbPng(const wf::Texture2D& shot) {
  const std::vector<std::uint8_t>& rgba = shot.pixels();
  std::vector<std::uint8_t> rgb;
  rgb.reserve(rgba.size() / 4 * 3);
  // Four bytes in, three out: {10, 20, 30, 255} becomes {10, 20, 30}. An incomplete last pixel is
  // dropped.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  std::vector<std::uint8_t> out;
  // The callback appends to `out`, passed as the context, so the data may come in any number of
  // pieces. Rows are packed without padding, hence the stride of width * 3.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &out, shot.width(), shot.height(), 3, rgb.data(), shot.width() * 3);
  return out;
}

}  // namespace

// Cuts at the first "Android": "/sdcard/Android/data/x/files" gives
// "/sdcard//Pictures/Screenshots/", where the double slash counts as one. The result must end in a
// slash, since FreeName appends the stem directly.
std::string CaptureScreenshotMgr::FolderFor(const std::string& persistentDataPath) {
  const std::size_t cut = persistentDataPath.find("Android");
  if (cut == std::string::npos) return persistentDataPath + kFolder;
  return persistentDataPath.substr(0, cut) + kFolder;
}

// An unwritable folder leaves pictures unsaved, never the game unstarted.
CaptureScreenshotMgr::CaptureScreenshotMgr() {
  const std::string& data = wf::Device::Instance().persistentDataPath();
  // Without a data path ScreenshotPath stays empty, and OnCapture turns each request down with an
  // error line.
  if (!data.empty()) {
    ScreenshotPath = FolderFor(data);
    std::error_code error;
    std::filesystem::create_directories(ScreenshotPath, error);
    if (error) EDebug::LogError("CaptureScreenshotMgr: cannot make " + ScreenshotPath + ": " + error.message());
  }
  ZEventCenter::AddEventListener(EV_CAPTURE_SCREENSHOT,
                                 EventFunc<ZEvent>::Bind<&CaptureScreenshotMgr::OnCapture>(this));
}

std::string CaptureScreenshotMgr::GetCurTime() { return NameOf(wf::PartsOf(wf::NowLocal())); }

// 7 March 2024, 9:05:02 gives "202437952". 11 January and 1 November 2024 both begin "2024111".
std::string CaptureScreenshotMgr::NameOf(const wf::DateParts& at) {
  return std::to_string(at.year) + std::to_string(at.month) + std::to_string(at.day) + std::to_string(at.hour) +
         std::to_string(at.minute) + std::to_string(at.second);
}

// Names repeat across dates (no padding): a later picture gets a suffix instead of replacing an older one.
std::string CaptureScreenshotMgr::FreeName(const std::string& folder, const std::string& stem,
                                           const std::set<std::string>& taken) {
  std::string name = folder + stem + ".png";
  // If "x.png" is on disk or reserved, "x_1.png" is tried, then "x_2.png", until one is free in
  // both places.
  for (int n = 1; std::filesystem::exists(name) || taken.contains(name); ++n)
    name = folder + stem + "_" + std::to_string(n) + ".png";
  return name;
}

void CaptureScreenshotMgr::OnCapture(ZEvent&) {
  if (ScreenshotPath.empty()) {
    EDebug::LogError("CaptureScreenshotMgr: no pictures folder");
    return;
  }
  std::string name = FreeName(ScreenshotPath, GetCurTime(), taken_);
  // Reserved before the routine starts: the file is written a frame or more later, so a second
  // capture in the same second would otherwise get the same name.
  taken_.insert(name);
  BehaviourUtil::StartRoutine(CutImage(std::move(name)));
}

// Takes the name by value, so the routine owns it after OnCapture has returned.
wf::Routine CaptureScreenshotMgr::CutImage(std::string name) {
  co_await wf::EndOfFrame{};
  if (!wf::RenderDevice::Instance().isOpen()) {
    EDebug::LogError("CaptureScreenshotMgr: nothing is drawn, no picture");
    co_return;
  }
  {
    wf::Texture2D shot;  // freed with this step, whatever follows
    wf::RenderDevice::Instance().ReadScreen(shot);
    // Reading and encoding fall in different frames, which splits their cost; the pixels wait in
    // `shot`.
    co_await wf::NextFrame{};
    const std::vector<std::uint8_t> png = EncodeRgbPng(shot);
    wf::WriteFileAtomic(name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  }
  // Comes after the write, since the scanner needs the finished file.
  ScanFile(name);
}

// Only a Java host has a media index to tell. Both Java objects are let go, also when a call fails.
void CaptureScreenshotMgr::ScanFile(const std::string& path) {
  wf::JavaBridge& java = wf::Java();
  if (!java.HasHost()) return;
  struct Held {
    wf::JavaRef activity, scanner, paths;
    // Releases in reverse order of creation and skips references not yet set, so leaving early by
    // an exception is covered too.
    ~Held() {
      for (auto* ref : {&paths, &scanner, &activity})
        if (*ref) (*ref)->Release();
    }
  } held;
  held.activity = java.CurrentActivity();
  const wf::Value connectionArgs[] = {wf::Value(held.activity), wf::Value()};
  held.scanner = java.New(kScanner, connectionArgs);
  const std::string one[] = {path};
  held.paths = java.NewStringArray(one);
  // The two empty values stand for the MIME types and the completion listener. Android then goes
  // by the file extension and reports to no one.
  const wf::Value scanArgs[] = {wf::Value(held.activity), wf::Value(held.paths), wf::Value(), wf::Value()};
  java.CallStatic(kScanner, "scanFile", scanArgs, wf::JavaType::Void);
}

}  // namespace game
