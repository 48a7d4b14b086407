// Screenshots on request: "EV_CAPTURE_SCREENSHOT" reads the finished frame, writes it as a PNG named by the date
// and time into the shared pictures folder, and announces it to the phone's media index.
#pragma once

#include <set>
#include <string>

#include "core/event_bus.h"
#include "platform/base/date.h"
#include "platform/base/object.h"
#include "platform/scene/routine.h"

namespace game {

// An object, so that its listener goes quiet when it goes: the locator may outlive the event bus at shut-down.
class CaptureScreenshotMgr : public wf::Object {
 public:
  static constexpr const char* EV_CAPTURE_SCREENSHOT = "EV_CAPTURE_SCREENSHOT";
  CaptureScreenshotMgr();

  std::string ScreenshotPath;

  void OnCapture(ZEvent& ev);
  // The local date and time as the file name has it: year, month, day, hour, minute, second, no padding.
  static std::string GetCurTime();
  static std::string NameOf(const wf::DateParts& at);
  static void ScanFile(const std::string& path);
  // The pictures folder for a data path: the part before "Android", else the data path itself.
  static std::string FolderFor(const std::string& persistentDataPath);
  // A file name in the folder that no earlier picture has, nor one still being taken: the name, else the name
  // with "_1", "_2"...
  static std::string FreeName(const std::string& folder, const std::string& stem,
                              const std::set<std::string>& taken = {});

 private:
  static wf::Routine CutImage(std::string name);
  std::set<std::string> taken_;
};

}  // namespace game
