/*
 * Answers the native start-up calls on the desktop: the ABI comes from a setting, and a folder
 * switch is written to a small file that RecordedDataDir reads back. The implementation in use
 * sits in a lazily made slot, which starts with the desktop one until InstallNativeBoot replaces
 * it.
 */
#include "platform/java/native_boot.h"

#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"

namespace wf {

namespace {

struct NativeBootSlot {
  std::shared_ptr<NativeBoot> boot = std::make_shared<DesktopNativeBoot>();
};

std::string RecordFile() { return Device::Instance().persistentDataPath() + "/native_data_dir"; }

}  // namespace

std::string DesktopNativeBoot::get_arch_abi() { return Settings::Instance().TextOr("native.abi", ""); }

std::string DesktopNativeBoot::use_data_dir(const std::string& dataPath, const std::string& apkPath) {
  // Noted before the checks, so a switch that fails is listed too.
  switches.emplace_back(dataPath, apkPath);
  if (!failWith.empty()) return failWith;
  if (Device::Instance().persistentDataPath().empty()) return "no writable data folder";
  try {
    WriteFileAtomic(RecordFile(), dataPath);
  } catch (const std::exception& ex) {
    return ex.what();
  }
  return {};
}

std::string DesktopNativeBoot::RecordedDataDir() {
  // Without a data folder the record's path would point at the file system's root.
  if (Device::Instance().persistentDataPath().empty()) return {};
  return ReadFile(RecordFile()).value_or("");
}

NativeBoot& Native() { return *Lazy<NativeBootSlot>().boot; }

void InstallNativeBoot(std::shared_ptr<NativeBoot> boot) { Lazy<NativeBootSlot>().boot = std::move(boot); }

}  // namespace wf
