#include "sdk/channels/server_order/login_reply.h"

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "platform/base/json.h"
#include "sdk/channels/server_order/order_server_wrapper.h"

namespace game {
namespace {

constexpr const char* kFailureLine = "登录回调失败 arg： ";

}  // namespace

std::optional<nlohmann::ordered_json> LoginReplyData(const ZEvent& ev) {
  std::string text = ev.arg.IsNone() ? std::string() : ev.arg.ToText();
  if (text.empty()) return std::nullopt;
  nlohmann::ordered_json reply;
  try {
    reply = wf::ParseJson(text);
  } catch (const std::exception&) {
    // The parser's message quotes the text it stopped at, so it is left out.
    EDebug::Log(std::string(kFailureLine) + "not JSON");
    EDebug::LogError("the login reply is not JSON (" + std::to_string(text.size()) + " bytes)");
    return std::nullopt;
  }
  if (!reply.is_object() || !wf::Find(reply, "code")) return std::nullopt;
  const auto* code = wf::Find(reply, "code");
  const auto* data = wf::Find(reply, "data");
  auto value = OrderServerWrapper::CodeOf(reply);
  if (value == 0u && data && data->is_object()) return *data;
  std::string codeText = code->is_string() ? code->get<std::string>() : wf::JsonText(*code);
  EDebug::Log(std::string(kFailureLine) + "code " + codeText + (data ? "" : ", no data"));
  return std::nullopt;
}

std::optional<std::string> DataText(const nlohmann::ordered_json& data, const char* key) {
  const auto* member = wf::Find(data, key);
  if (!member) return std::nullopt;
  if (member->is_string()) return member->get<std::string>();
  if (member->is_number_unsigned()) return std::to_string(member->get<std::uint64_t>());
  if (member->is_number_integer()) return std::to_string(member->get<std::int64_t>());
  if (member->is_number()) return wf::JsonText(*member);
  return std::nullopt;
}

}  // namespace game
