// The one table of SDK plug-ins: switch key, switch value, the names the script layer knows the switch and the
// reference by, the plug-in class, how its switch is decided and where it stands in the login priority order.
// Plug-in classes register how they are made in PluginMakers; a row whose class this build lacks is logged when
// its switch is on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene_object.h"

namespace game {

class IPluginSDK;

enum class PluginKind : std::uint8_t { Channel, Service, AlwaysOff };

struct PluginRow {
  const char* key;  // the "sdk_switch" key and the member name of PluginsSdkMgr::SDK
  std::int32_t value;
  const char* switchName;     // IsOpenVizi ...
  const char* referenceName;  // viziPlugin ...
  const char* className;
  PluginKind kind;
  int priority;          // place in the login dispatch order; -1 for rows that take no part
  bool alwaysOpenLogin;  // IsLoginSuccess always receives true
};

struct SdkMember {
  const char* key;
  std::int32_t value;
};

// Rows in creation order; the row index is the plug-in's slot in the manager.
std::span<const PluginRow> PluginRows();
// "help" and the members with no switch or plug-in of their own.
std::span<const SdkMember> ExtraSdkMembers();
// Row indexes in login priority order.
const std::vector<std::size_t>& LoginPriority();
std::optional<std::size_t> RowOfKey(std::string_view key);
std::optional<std::size_t> RowOfClass(std::string_view className);

class PluginMakers {
 public:
  // Adds the plug-in component to `holder` and gives it.
  using Maker = std::function<IPluginSDK*(wf::SceneObject& holder)>;
  static PluginMakers& Instance();
  void Add(std::string className, Maker maker);
  const Maker* Find(std::string_view className) const;

  template <class T>
  void Add(std::string className) {
    Add(std::move(className), [](wf::SceneObject& holder) -> IPluginSDK* { return holder.AddComponent<T>(); });
  }

 private:
  std::map<std::string, Maker, std::less<>> makers_;
};

// The service plug-ins and the own-brand channel; the channel wrappers register theirs in sdk/channels.
void RegisterServicePlugins(PluginMakers& makers);
void RegisterChannelPlugins(PluginMakers& makers);

}  // namespace game
