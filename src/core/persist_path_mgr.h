// The persistent data path of the device: the engine's, or, when the engine gives none, the host app's. An empty
// answer is never kept, so the next call asks again.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game::Tesk {

class PersistPathMgr {
 public:
  static constexpr const char* kHostClass = "com.pelko.domal.qerv.PersistPathMgr";

  static std::string GetPersistentDataPath();
  // GetPersistentDataPath() + "/allAssets", made when missing.
  static std::string persistentDataPath_fromC();

  // How the host app's static text methods are called. Unset, the installed Java bridge is asked when it has a
  // host, and no host means no answer. A failing call throws to the caller.
  using HostCall = std::function<std::string(std::string_view className, std::string_view method)>;
  static void set_hostCall(HostCall call);

 private:
  static std::string InternalGetPersistentDataPath();
};

}  // namespace game::Tesk

namespace game {
using Tesk::PersistPathMgr;
}
