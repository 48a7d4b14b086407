// Where content lives: the read-only copy inside the app package and the writable content folder that updates
// fill. A file's data path names the same file in both folders and on the content server. Every data path that
// comes from a file list or a server passes ContentFile before it touches the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PathUtil {
 public:
  static constexpr const char* PATH_VS_NUM = "vsnum.uab";
  static constexpr const char* PATH_VS_CONFIG = "vsconfig.uab";
  static constexpr const char* PATH_CRC = "eff_crc.uab";
  static constexpr const char* PATH_ABDEPENDS = "abdepends.uab";
  static constexpr const char* PATH_RESNAME = "resname.uab";
  static constexpr const char* PATH_CONFIG = "config.uab";
  static constexpr const char* PATH_JAVASCRIPT = "javascript.uab";
  static constexpr const char* PATH_SHADER = "shader.uab";
  static constexpr const char* PATH_DEVICE_INFO = "device_info.uab";
  static constexpr const char* PATH_ACONFIG = "aconfig";
  static constexpr const char* PATH_RECHARGE_BG = "img.uab";
  // The paid-receipt queue shares the writable folder; no list may name it.
  static constexpr const char* RECEIPT_QUEUE = "vsfbx_v1.uab";

  // The settable slots, filled once on first use in declaration order.
  struct Slots {
    std::string ARCH_ABI_TYPE;
    std::string CSSCRIPT_PATH;
    std::string PATH_BULLETIN;
    std::string persistentDataPath;
    std::string SaySoundDataPath;
    std::string streamingDataPath;
    std::string dataPath;
    std::string main_bgPath;
    std::string update_bgPath;
    std::string LOGIN_URL;
    std::string HELP_URL;
    std::string ALLVS_URL;
    std::string SERVER_URL;
  };
  static Slots& slots();

  static void Init();
  static std::string GetPersistentDataPath();
  static std::string GetArchAbi();
  static std::string StreamingAssetsPath(std::string_view path);
  static std::string PersistentDataPath(std::string_view path);
  static std::string CheckPath(std::string_view path);
  static std::string ServerPath(std::string_view path);
  static std::string JoinPath(const std::vector<std::string>& arg);
  static std::string JoinPath(std::string_view pathA, std::string_view pathB);
  static std::string GetFilePathWithoutExtension(std::string_view path);

  // The one check of a data path from outside: relative; no empty, "." or ".." part, backslash or control byte;
  // not the receipt queue; and still so once its first ".uab" is cut, as the unpacked engine data is named.
  static bool IsSafeDataPath(std::string_view dataPath);
  // The data path without its first ".uab" (the path itself when it has none).
  static std::string CutFirstUab(std::string_view dataPath);
  // The writable folder + dataPath; throws wf::Error naming the path when it fails the check.
  static std::string ContentFile(std::string_view dataPath);
  // An app package's name: 32 hexadecimal digits.
  static bool IsPackageName(std::string_view name);
};

}  // namespace game
