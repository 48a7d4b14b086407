// What every fuzz target shares: a fresh game around each input, with its writable folder in a temporary one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/application.h"
#include "platform/base/device.h"

namespace wf::fuzz {

// The process's own temporary folder, made on first use and removed at exit.
inline const std::string& TempFolder() {
  struct Folder {
    std::string path = (std::filesystem::temp_directory_path() / "wf-fuzz-XXXXXX").string();
    Folder() {
      if (!mkdtemp(path.data())) std::abort();
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

// All lazy state goes before and after the input, so that no input sees what the last one left.
class FreshGame {
 public:
  FreshGame() {
    Application::Reset();
    Device::Instance().set_persistentDataPath(TempFolder() + "/data");
  }
  ~FreshGame() {
    Application::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(TempFolder() + "/data", ignored);
  }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace wf::fuzz
