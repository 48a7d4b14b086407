// The YiJie wrapper's role reports and the JSON answers of the aggregator.
#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "platform/base/system.h"
#include "platform/base/text.h"
#include "sdk/channels/direct/plugin_yijie.h"
#include "sdk/channels/direct/yijie_library.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

enum class RoleKey : std::uint8_t { createrole, levelup, enterServer };

struct RoleMember {
  const char* name;
  std::size_t slot;
  // The text sent for an empty slot, per key; null sends it empty.
  const char* whenEmpty[3];
};

constexpr RoleMember kRoleMembers[] = {
    {"roleId", 0, {nullptr, "0", nullptr}},
    {"roleName", 1, {nullptr, nullptr, nullptr}},
    {"roleLevel", 2, {"1", "1", "1"}},
    {"zoneId", 3, {"1", "1", nullptr}},
    {"zoneName", 4, {nullptr, nullptr, nullptr}},
    {"balance", 7, {"0", "0", "0"}},
    {"vip", 8, {"1", "1", "1"}},
    {"partyName", 9, {"无帮派", "无帮派", "无帮派"}},
    {"roleCTime", 5, {nullptr, nullptr, nullptr}},
    {"roleLevelMTime", 6, {nullptr, nullptr, nullptr}},
};
constexpr std::size_t kRoleSlots = 10;

std::string RoleObject(const std::vector<std::string>& slots, RoleKey key) {
  Json role = Json::object();
  for (const auto& member : kRoleMembers) {
    const std::string& text = slots[member.slot];
    const char* fallback = member.whenEmpty[static_cast<std::size_t>(key)];
    role[member.name] = text.empty() && fallback ? std::string(fallback) : text;
  }
  return role.dump();
}

// A member as text: a text unchanged, a number in decimal; empty when absent or of another kind.
std::string TextMember(const Json& object, const char* name) {
  auto found = object.find(name);
  if (found == object.end()) return {};
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number_unsigned()) return std::to_string(found->get<std::uint64_t>());
  if (found->is_number_integer()) return std::to_string(found->get<std::int64_t>());
  if (found->is_number()) return found->dump();
  return {};
}

// The answer as an object; none (logged without its text, which may hold a token) when it is not one.
std::optional<Json> ObjectOf(const std::string& message, const char* callback) {
  Json parsed = Json::parse(message, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    EDebug::LogError(std::string("YiJie ") + callback + ": the answer is not a JSON object, ignored");
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

void PluginYiJie::StoreRole(const std::vector<std::string>& slots) {
  roleId = slots[0];
  roleName = slots[1];
  roleLevel = slots[2];
  serverId = slots[3];
  serverName = slots[4];
}

void PluginYiJie::CreatRole(ZEvent& ev) {
  auto s = Slots(ev, kRoleSlots);
  if (!s) return;
  StoreRole(*s);
  if (void* context = Context())
    YiJieLibrary::Instance().setData(context, "createrole", RoleObject(*s, RoleKey::createrole));
}

void PluginYiJie::RoleUp(ZEvent& ev) {
  auto s = Slots(ev, kRoleSlots);
  if (!s) return;
  if (void* context = Context()) YiJieLibrary::Instance().setData(context, "levelup", RoleObject(*s, RoleKey::levelup));
}

void PluginYiJie::RoleEnterGame(ZEvent& ev) {
  auto s = Slots(ev, kRoleSlots);
  if (!s) return;
  StoreRole(*s);
  void* context = Context();
  if (!context) return;
  auto& library = YiJieLibrary::Instance();
  library.setData(context, "enterServer", RoleObject(*s, RoleKey::enterServer));
  library.setRoleData(context, roleId, roleName, roleLevel, serverId, serverName);
}

void PluginYiJie::InitResponse(const std::string& message) {
  auto answer = ObjectOf(message, "InitResponse");
  if (!answer) return;
  EDebug::Log("YiJie init: tag=" + TextMember(*answer, "tag") + " value=" + TextMember(*answer, "value"));
}

void PluginYiJie::LoginResult(const std::string& message) {
  auto answer = ObjectOf(message, "LoginResult");
  if (!answer) return;
  std::string result = TextMember(*answer, "result");
  if (result == "0") {
    if (userInfo) OnLogoutSuccess({});
  } else if (result == "1") {
    auto user = answer->find("userinfo");
    if (user == answer->end() || !user->is_object()) return;
    UserInfo info;
    if (!wf::TryParseInt64(TextMember(*user, "id"), info.id)) {
      EDebug::LogError("YiJie login: the user id is not a whole number, ignored");
      return;
    }
    info.channelId = TextMember(*user, "channelid");
    info.channelUserId = TextMember(*user, "channeluserid");
    info.userName = TextMember(*user, "username");
    info.token = TextMember(*user, "token");
    info.productCode = TextMember(*user, "productcode");
    VersionMgr::Instance().cch_id = info.channelId;
    userInfo = std::move(info);
    PluginsSdkMgr::Instance().ReqSDKHttpLogin();
  } else if (result == "2") {
    EDebug::Log("YiJie login failed: " + TextMember(*answer, "customParams"));
  }
}

void PluginYiJie::PayResult(const std::string& message) {
  auto answer = ObjectOf(message, "PayResult");
  if (!answer) return;
  std::string result = TextMember(*answer, "result");
  if (result == "0" || result == "1" || result == "2")
    EDebug::Log("YiJie pay result " + result + ": " + TextMember(*answer, "data"));
}

void PluginYiJie::ExitResult(const std::string& message) {
  auto answer = ObjectOf(message, "ExitResult");
  if (!answer) return;
  std::string result = TextMember(*answer, "result");
  if ((result == "0" && TextMember(*answer, "data") == "true") || result == "1") wf::System::Instance().Quit();
}

}  // namespace game
