// The app package's native start-up library: it tells the processor ABI and, on request, switches the folder the
// app's native code and engine data are loaded from at the next start. The desktop stand-in takes the ABI from the
// setting "native.abi" and records the switch in the file "native_data_dir" of the writable data folder (the next
// start loads from that folder when the native code file is there, else from the package).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wf {

class NativeBoot {
 public:
  virtual ~NativeBoot() = default;
  virtual std::string get_arch_abi() = 0;
  // The error text; empty when the switch succeeded.
  virtual std::string use_data_dir(const std::string& dataPath, const std::string& apkPath) = 0;
};

class DesktopNativeBoot final : public NativeBoot {
 public:
  std::string get_arch_abi() override;
  std::string use_data_dir(const std::string& dataPath, const std::string& apkPath) override;
  // The folder recorded by the last switch that survived to disk; empty when none.
  static std::string RecordedDataDir();

  std::vector<std::pair<std::string, std::string>> switches;
  std::string failWith;  // tests: answer this error instead of switching
};

NativeBoot& Native();
void InstallNativeBoot(std::shared_ptr<NativeBoot> boot);

}  // namespace wf
