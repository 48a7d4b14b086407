#include "sdk/ruz_odo_yysdk.h"

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "core/update_list.h"
#include "fight/update_tick.h"
#include "platform/base/application.h"
#include "platform/base/codec.h"
#include "platform/base/date.h"
#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/ab_check_update.h"
#include "startup/url_loader.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
constexpr std::size_t kRsaBlock = 117;  // a 1024-bit key's PKCS #1 v1.5 room

// The platform's public key as the settings hold it: <RSAKeyValue><Modulus>..</Modulus><Exponent>..</Exponent>.
constexpr const char* kDefaultKey =
    "<RSAKeyValue><Modulus>qUdctN6NWoDBopNyee2IxBsxx4iHpmdOeSpfncJrR8XtYlfciqJtKGYLMeCXZcaVUYSsNYJVUPsY7/VK6641L8lT9+"
    "ZMQWT5pqj/BzMxSDw4fBY2o3faGrsP4hQEk8BDrVwMTK3rpj/NhnqBU1KSa2PQHMi6IM1R2bidltrToHk=</Modulus><Exponent>AQAB</"
    "Exponent></RSAKeyValue>";

std::string Between(const std::string& xml, const std::string& tag) {
  auto open = xml.find("<" + tag + ">");
  auto close = xml.find("</" + tag + ">");
  if (open == std::string::npos || close == std::string::npos || close < open)
    throw wf::Error("the report key has no " + tag);
  open += tag.size() + 2;
  return xml.substr(open, close - open);
}

struct ReportKey {
  std::string modulus, exponent;
  ReportKey() {
    std::string xml = wf::Settings::Instance().TextOr("sdk.report.publicKey", kDefaultKey);
    modulus = wf::Base64Decode(Between(xml, "Modulus"));
    exponent = wf::Base64Decode(Between(xml, "Exponent"));
  }
};

const std::string& Arg(const wf::ValueArray& datas, std::size_t i) {
  static const std::string empty;
  return i < datas.size() ? datas[i].AsText() : empty;
}

std::int64_t TimestampNow() { return wf::NowLocal().ticks / wf::kTicksPerSecond; }

// A piece whose UTF-8 form would overflow one RSA block is shortened, never inside a character.
std::vector<std::string> FitBlocks(const std::string& piece) {
  std::vector<std::string> out;
  std::string_view rest = piece;
  while (rest.size() > kRsaBlock) {
    std::size_t cut = kRsaBlock;
    while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) --cut;
    out.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
  }
  out.emplace_back(rest);
  return out;
}

struct ReportDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<RuzOdoYYSDK>("RuzOdoYYSDK")
                                  .Field("regApiUrl", &RuzOdoYYSDK::regApiUrl)
                                  .Field("uproleApiUrl", &RuzOdoYYSDK::uproleApiUrl)
                                  .Field("appId", &RuzOdoYYSDK::appId)
                                  .Method<&RuzOdoYYSDK::GetFrom>("GetFrom")
                                  .info();
};

}  // namespace

const wf::TypeInfo& RuzOdoYYSDK::Type() { return *wf::Lazy<ReportDescription>().info; }

RuzOdoYYSDK::RuzOdoYYSDK() : tick_(std::make_shared<UpdateTick<RuzOdoYYSDK>>(this)) {
  ZEventCenter::AddEventListener(PluginsSdkMgr::LOGIN_SERVER_CONNECTION,
                                 EventFunc<ZEvent>::Bind<&RuzOdoYYSDK::OnLoginServerConnection>(this));
}

RuzOdoYYSDK::~RuzOdoYYSDK() {
  tick_->owner = nullptr;
  AllUpdate::RemoveUpdate(tick_);
  ZEventCenter::RemoveEventListener(PluginsSdkMgr::LOGIN_SERVER_CONNECTION,
                                    EventFunc<ZEvent>::Bind<&RuzOdoYYSDK::OnLoginServerConnection>(this));
  Listen(false);
}

void RuzOdoYYSDK::Listen(bool on) {
  auto change = [on](const char* name, const EventFunc<ZEvent>& f) {
    if (on)
      ZEventCenter::AddEventListener(name, f);
    else
      ZEventCenter::RemoveEventListener(name, f);
  };
  change(PluginsSdkMgr::CREATEROLE, EventFunc<ZEvent>::Bind<&RuzOdoYYSDK::OnCreatRole>(this));
  change(PluginsSdkMgr::ROLEENTERGAME, EventFunc<ZEvent>::Bind<&RuzOdoYYSDK::OnEnterGame>(this));
  change(PluginsSdkMgr::ROLEUPGRADE, EventFunc<ZEvent>::Bind<&RuzOdoYYSDK::OnRoleup>(this));
  change(PluginsSdkMgr::EV_PLAY_RMB, EventFunc<ZEvent>::Bind<&RuzOdoYYSDK::OnPay>(this));
  change(PluginsSdkMgr::USER_GOLD, EventFunc<ZEvent>::Bind<&RuzOdoYYSDK::OnUserGold>(this));
}

void RuzOdoYYSDK::OnLoginServerConnection(ZEvent&) {
  Listen(false);
  if (VersionMgr::enabled()) {
    const auto& current = VersionMgr::Instance().currentVS;
    auto items = wf::SplitKeepEmpty(current ? TextOf(current->sdkinfo) : std::string(), "|");
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i] != "rivevud-true") continue;
      if (i + 2 >= items.size()) return;  // no base address and app id: reporting stays off
      regApiUrl = items[i + 1] + "register?data=";
      uproleApiUrl = items[i + 1] + "uproleinfo?data=";
      appId = items[i + 2];
      Listen(true);
      return;
    }
    return;
  }
  if (!wf::Device::Instance().isEditor()) return;
  auto& settings = wf::Settings::Instance();
  regApiUrl = settings.TextOr("sdk.report.testRegisterUrl", "http://127.0.0.1/report/register?data=");
  uproleApiUrl = settings.TextOr("sdk.report.testUproleUrl", "http://127.0.0.1/report/uproleinfo?data=");
  appId = settings.TextOr("sdk.report.testAppId", "10000");
  Listen(true);
}

void RuzOdoYYSDK::Queue(ZEvent& ev, std::int32_t type) {
  const wf::ValueArray& datas = EventArgs(ev);
  if (datas.size() < 17) throw wf::Error(ev.name + " needs the 17 role texts");
  requestList.push_back({datas, type, 0});
  AllUpdate::AddUpdate(tick_);
}

void RuzOdoYYSDK::OnCreatRole(ZEvent& ev) {
  Queue(ev, -1);
  Queue(ev, 2);
}
void RuzOdoYYSDK::OnEnterGame(ZEvent& ev) { Queue(ev, 1); }
void RuzOdoYYSDK::OnRoleup(ZEvent& ev) { Queue(ev, 3); }
void RuzOdoYYSDK::OnPay(ZEvent& ev) { Queue(ev, 4); }
void RuzOdoYYSDK::OnUserGold(ZEvent& ev) { Queue(ev, 5); }
void RuzOdoYYSDK::SendRoleInfo(ZEvent& ev, std::int32_t type) { Queue(ev, type); }

std::string RuzOdoYYSDK::RecordOf(const QuestInfo& q) const {
  auto& sdk = PluginsSdkMgr::Instance();
  std::string deviceId = sdk.Game_getDeviceId();
  Json device;
  device["device_id"] = deviceId == "unknown" ? sdk.DeviceID() : deviceId;
  device["deviceinfo"] = "null||null";
  device["local_ip"] = wf::Device::Instance().localIPAddress();
  device["mac"] = "";
  device["userua"] = "";
  const std::string& roleId = Arg(q.datas, 0);
  Json record;
  if (q.type == -1) {
    record["password"] = "";
    record["username"] = wf::Device::Instance().platformName() + roleId;
  } else {
    std::uint32_t balance = 0;
    if (!wf::TryParseUInt(Arg(q.datas, 12), balance)) balance = 0;
    Json role;
    role["party_name"] = Arg(q.datas, 9);
    role["role_balence"] = balance;
    role["role_id"] = roleId;
    role["role_level"] = Arg(q.datas, 2);
    role["role_name"] = Arg(q.datas, 1);
    role["role_type"] = q.type;
    role["role_vip"] = Arg(q.datas, 8);
    role["rolelevel_ctime"] = Arg(q.datas, 5);
    role["rolelevel_mtime"] = "0";
    role["server_id"] = Arg(q.datas, 3);
    role["server_name"] = Arg(q.datas, 4);
    record["roleinfo"] = role;
  }
  record["agentgame"] = "";
  record["app_id"] = appId;
  record["client_id"] = "1";
  record["device"] = device;
  record["from"] = GetFrom();
  record["gameuser_id"] = roleId;
  record["timestamp"] = TimestampNow();
  record["user_token"] = Arg(q.datas, 16);
  return record.dump();
}

std::string RuzOdoYYSDK::GetUrl(const QuestInfo& q) const {
  return (q.type == -1 ? regApiUrl : uproleApiUrl) + RSACrypto(RecordOf(q));
}

std::string RuzOdoYYSDK::RSACrypto(const std::string& input) {
  // The record carries the SDK token: the log shows it without.
  auto shown = Json::parse(input, nullptr, false);
  if (!shown.is_discarded() && shown.is_object() && shown.contains("user_token")) shown["user_token"] = "(hidden)";
  EDebug::Log(shown.is_discarded() ? "report of " + std::to_string(input.size()) + " bytes" : shown.dump());
  const ReportKey& key = wf::Lazy<ReportKey>();
  std::string out;
  for (const std::string& piece : GetStrList(wf::ReplaceAll(input, " ", ""), 40))
    for (const std::string& block : FitBlocks(piece))
      out += wf::Base64Encode(wf::RsaPkcs1Encrypt(key.modulus, key.exponent, block));
  return out;
}

std::vector<std::string> RuzOdoYYSDK::GetStrList(const std::string& inputString, int length) {
  std::vector<std::string> out;
  if (length <= 0) return out;
  int total = wf::Utf16Length(inputString);
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): every start below the length gives a piece
  for (int f = 0; f < total; f += length) out.push_back(*Substring(inputString, f, f + length));
  return out;
}

std::optional<std::string> RuzOdoYYSDK::Substring(const std::string& str, int f, int t) {
  std::u16string units = wf::Utf8ToUtf16(str);
  if (f < 0 || static_cast<std::size_t>(f) > units.size()) return std::nullopt;
  std::size_t end = std::min(units.size(), static_cast<std::size_t>(std::max(t, f)));
  return wf::Utf16ToUtf8(std::u16string_view(units).substr(static_cast<std::size_t>(f), end - f));
}

void RuzOdoYYSDK::AnswerOfHead(const std::string& body) {
  auto json = Json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    // Retrying an answer that is no JSON would stall the queue for good.
    EDebug::LogError("the report platform's answer is not JSON; the report is dropped");
    requestList.erase(requestList.begin());
    return;
  }
  if (!json.contains("result")) return;
  EDebug::Log(body);
  QuestInfo& head = requestList.front();
  // NOLINTBEGIN(bugprone-branch-clone): a success and a refusal that earns no retry both drop the head
  if (json["result"] == "success") {
    requestList.erase(requestList.begin());
  } else if (body.find("用户不存在") != std::string::npos && head.type != -1 && head.tryCount < 3) {
    ++head.tryCount;
    QuestInfo registration{head.datas, -1, 0};
    requestList.insert(requestList.begin(), std::move(registration));
  } else {
    requestList.erase(requestList.begin());
  }
  // NOLINTEND(bugprone-branch-clone)
}

void RuzOdoYYSDK::ZUpdate() {
  if (urlRequest) {
    std::string error = urlRequest->error();
    if (!error.empty()) {
      EDebug::Log("report error " + error);
      urlRequest.reset();
    } else if (urlRequest->isDone()) {
      std::string body = ABCheckUpdate::BytesToString(urlRequest->bytes());
      urlRequest.reset();
      if (!requestList.empty()) AnswerOfHead(body);
    }
  }
  SendNext();
  if (requestList.empty()) AllUpdate::RemoveUpdate(tick_);
}

void RuzOdoYYSDK::SendNext() {
  if (urlRequest || requestList.empty()) return;
  urlRequest = std::make_unique<UrlLoader>(GetUrl(requestList.front()), std::nullopt);
}

}  // namespace game
