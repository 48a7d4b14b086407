// The game-log service plug-in: role properties, finished tasks and honours, each posted as a JSON record signed
// by an HMAC-SHA1 of its bytes in the "Authorization" header. The records arrive as events of the script layer.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "sdk/sdk_records.h"

namespace game {

class PluginTlog : public IPluginSDK {
 public:
  static constexpr const char* INIT = "TLOG_INIT";
  static constexpr const char* ROLE_PROPERTY = "TLOG_ROLE_PROPERTY";
  static constexpr const char* TASK = "TLOG_TASK";
  static constexpr const char* HONOR = "TLOG_HONOR";

  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  // Throws wf::Error for editions of user type 12, which have no game log.
  void Init() override;
  void OnInit(ZEvent& ev);
  void OnRoleProperty(ZEvent& ev);
  void OnTask(ZEvent& ev);
  void OnHonor(ZEvent& ev);
  // The first eight keys of a record.
  nlohmann::ordered_json GetJsonByid(const std::string& eventID) const;
  wf::Routine SendLog(std::string jsonStr);
  // The game-log endpoint (the setting "sdk.tlog.url").
  static std::string Endpoint();

  std::string qq_appid, wx_appid, appid, loginType;
  std::optional<std::string> openid, zoneid, zonename;
  std::map<std::string, std::string> headers;

 private:
  void Send(const std::string& eventID, ZEvent& ev, std::initializer_list<const char*> keys,
            std::initializer_list<std::pair<const char*, const char*>> fixed = {});
  std::string key_;
};

}  // namespace game
