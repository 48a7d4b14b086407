/*
 * Turns events of the script layer into JSON log records, signs them and posts them. Init chooses
 * the app ids and the signing key by the edition's user type and adds four listeners. OnInit
 * stores the player and zone that GetJsonByid copies into each record, so the INIT event belongs
 * before the others; until it comes, the openid and zone fields go out as null. The remaining
 * handlers pass their field names to Send, which completes the record and starts SendLog as a
 * routine.
 */
#include "sdk/plugin_tlog.h"

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "core/estring.h"
#include "fight/time_mgr.h"
#include "platform/base/application.h"
#include "platform/base/codec.h"
#include "platform/base/error.h"
#include "platform/base/settings.h"
#include "platform/base/type_info.h"
#include "platform/http/http_request.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

nlohmann::ordered_json TextOrNull(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

// Surplus arguments are ignored, while too few throw before a handler has changed or sent
// anything.
const wf::ValueArray& ArgsOf(ZEvent& ev, std::size_t count) {
  const wf::ValueArray& args = EventArgs(ev);
  if (args.size() < count)
    throw wf::Error(ev.name + " needs " + std::to_string(count) + " arguments, got " + std::to_string(args.size()));
  return args;
}

struct TlogDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginTlog>("PluginTlog")
                                  .Method<&PluginTlog::Init>("Init")
                                  .Field("appid", &PluginTlog::appid)
                                  .Field("loginType", &PluginTlog::loginType)
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginTlog::Type() { return *wf::Lazy<TlogDescription>().info; }

std::string PluginTlog::Endpoint() {
  return wf::Settings::Instance().TextOr("sdk.tlog.url", "http://127.0.0.1/game/log");
}

void PluginTlog::Init() {
  auto& settings = wf::Settings::Instance();
  switch (VersionMgr::Instance().vsTag.userType) {
    case 8:
      qq_appid = settings.TextOr("sdk.tlog.qqAppId", "1100000000");
      wx_appid = settings.TextOr("sdk.tlog.wxAppId", "wx0000000000000000");
      key_ = settings.TextOr("sdk.tlog.key", "tlog-key-0123456789a");
      break;
    case 12: throw wf::Error("没有具体的实现,必需补上才能使用");
    default: key_.clear();
  }
  ZEventCenter::AddEventListener(INIT, EventFunc<ZEvent>::Bind<&PluginTlog::OnInit>(this));
  ZEventCenter::AddEventListener(ROLE_PROPERTY, EventFunc<ZEvent>::Bind<&PluginTlog::OnRoleProperty>(this));
  ZEventCenter::AddEventListener(TASK, EventFunc<ZEvent>::Bind<&PluginTlog::OnTask>(this));
  ZEventCenter::AddEventListener(HONOR, EventFunc<ZEvent>::Bind<&PluginTlog::OnHonor>(this));
}

void PluginTlog::OnInit(ZEvent& ev) {
  const wf::ValueArray& args = ArgsOf(ev, 4);
  openid = args[0].ToText();
  loginType = args[1].ToText();
  zoneid = args[2].ToText();
  zonename = args[3].ToText();
  // Any login type other than "wx" gets the qq id.
  appid = loginType == "wx" ? wx_appid : qq_appid;
}

// An ordered_json keeps the order of insertion, so the fields are written in the order they are
// set here.
nlohmann::ordered_json PluginTlog::GetJsonByid(const std::string& eventID) const {
  nlohmann::ordered_json record;
  record["event_id"] = eventID;
  record["event_time"] = TimeMgr::Instance().serverTime();
  record["appid"] = appid;
  record["openid"] = TextOrNull(openid);
  record["zone_id"] = TextOrNull(zoneid);
  record["zone_name"] = TextOrNull(zonename);
  record["platform"] = "1";
  record["imei"] = PluginsSdkMgr::Instance().Game_getDeviceId();
  return record;
}

void PluginTlog::Send(const std::string& eventID, ZEvent& ev, std::initializer_list<const char*> keys,
                      std::initializer_list<std::pair<const char*, const char*>> fixed) {
  const wf::ValueArray& args = ArgsOf(ev, keys.size());
  nlohmann::ordered_json record = GetJsonByid(eventID);
  std::size_t i = 0;
  // Names and arguments pair up by position. For TASK, argument 0 becomes "task_id" and argument 1
  // "task_name", and the fixed "status" follows.
  for (const char* key : keys) record[key] = args[i++].ToText();
  for (const auto& [key, value] : fixed) record[key] = value;
  StartRoutine(SendLog(record.dump()));
}

void PluginTlog::OnRoleProperty(ZEvent& ev) {
  Send("1", ev, {"level", "name", "fight_value", "pay_total", "coin_1", "coin_2", "vip_level"});
}
void PluginTlog::OnTask(ZEvent& ev) { Send("2", ev, {"task_id", "task_name"}, {{"status", "1"}}); }
void PluginTlog::OnHonor(ZEvent& ev) { Send("3", ev, {"honor_id", "honor_name"}); }

// The text is taken by value because the routine outlives Send: a reference to the temporary from
// dump() would dangle after the first wait.
wf::Routine PluginTlog::SendLog(std::string jsonStr) {
  // The signature covers exactly the string that is posted below, so the text must not change
  // between the two lines.
  headers["Authorization"] = wf::Base64Encode(wf::HmacSha1(key_, jsonStr));
  // The headers member is shared by all records and overwritten by each. Copying it before the
  // wait gives this request its own signature.
  wf::HttpFields sent(headers.begin(), headers.end());
  wf::HttpRequest request = wf::HttpRequest::PostRaw(Endpoint(), jsonStr, "application/json", sent);
  auto done = [request] { return request.isDone(); };
  co_await wf::Until(done);
  // A failed post is logged and not repeated here.
  if (!request.error().empty())
    EDebug::Log("tlog send error" + request.error());
  else
    EDebug::Log(EString::EFormat("tlog send OK req:{0} | res:{1}", wf::Value(jsonStr), wf::Value(request.body())));
}

}  // namespace game
