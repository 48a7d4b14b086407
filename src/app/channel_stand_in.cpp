#include "app/channel_stand_in.h"

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/desktop_host.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ProgramFolder() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// A row's field, checked: a wrong shape names the file, the channel and the field.
struct RowReader {
  const Json& row;
  std::string where;

  [[noreturn]] void Bad(const char* field, const char* shape) const {
    throw wf::Error(where + ": \"" + field + "\" must be " + shape);
  }
  std::vector<std::string> Texts(const char* field) const {
    std::vector<std::string> out;
    if (!row.contains(field)) return out;
    const Json& node = row[field];
    if (!node.is_array()) Bad(field, "an array of texts");
    for (const auto& item : node) {
      if (!item.is_string()) Bad(field, "an array of texts");
      out.push_back(item.get<std::string>());
    }
    return out;
  }
  static std::optional<std::pair<std::string, std::string>> Pair(const Json& node) {
    if (!node.is_array() || node.size() != 2 || !node[0].is_string() || !node[1].is_string()) return std::nullopt;
    return std::pair{node[0].get<std::string>(), node[1].get<std::string>()};
  }
  std::optional<std::pair<std::string, std::string>> Message(const char* field) const {
    if (!row.contains(field)) return std::nullopt;
    auto pair = Pair(row[field]);
    if (!pair) Bad(field, "[callback, message]");
    return pair;
  }
  std::vector<std::pair<std::string, std::string>> Messages(const Json& node, const char* field) const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!node.is_array()) Bad(field, "a list of [callback, message]");
    for (const auto& item : node) {
      auto pair = Pair(item);
      if (!pair) Bad(field, "a list of [callback, message]");
      out.push_back(*pair);
    }
    return out;
  }
};

}  // namespace

std::string ChannelStandIn::TableFile() {
  return wf::Settings::Instance().TextOr("host.channels", ProgramFolder() + "/channel_host.json");
}

std::shared_ptr<ChannelStandIn> ChannelStandIn::Install(DesktopHost& host, const std::string& key,
                                                        const std::string& file) {
  auto text = wf::ReadFile(file);
  if (!text) throw wf::Error("the table of channel stand-ins " + file + " cannot be read");
  Json table = Json::parse(*text, nullptr, false);
  if (!table.is_object()) throw wf::Error("the table of channel stand-ins " + file + " is no JSON object");
  if (!table.contains(key) || !table[key].is_object())
    throw wf::Error("the desktop host has no stand-in for the channel " + key + " (" + file + ")");
  RowReader row{table[key], file + ", channel " + key};

  auto self = std::make_shared<ChannelStandIn>();
  self->host_ = &host;
  std::weak_ptr<ChannelStandIn> weak = self;
  auto send = [](DesktopHost& h, const std::pair<std::string, std::string>& message) {
    h.Send("sdks", message.first, message.second);
  };

  auto loggedIn = row.Message("loggedIn");
  for (const std::string& method : row.Texts("login"))
    host.On(method, [weak, loggedIn, send](DesktopHost& h, const DesktopHost::HostCall&) {
      auto me = weak.lock();
      if (me && !me->loggedOut_ && loggedIn) send(h, *loggedIn);
      return wf::Value();
    });

  if (row.row.contains("opensLogin")) {
    if (!row.row["opensLogin"].is_boolean()) row.Bad("opensLogin", "true or false");
    if (row.row["opensLogin"].get<bool>()) {
      if (!loggedIn) row.Bad("loggedIn", "[callback, message] for a channel that opens its login by itself");
      self->selfOpenedLogin_ = Message{loggedIn->first, loggedIn->second};
    }
  }

  auto paid = row.Message("paid");
  self->payMethods_ = row.Texts("pay");
  for (const std::string& method : self->payMethods_)
    host.On(method, [weak, paid, send](DesktopHost& h, const DesktopHost::HostCall&) {
      if (auto me = weak.lock()) me->payOpened_ = true;
      if (paid) send(h, *paid);
      return wf::Value();
    });

  if (row.row.contains("logout"))
    for (auto& [method, message] : row.Messages(row.row["logout"], "logout"))
      self->logout_.push_back({method, message});

  if (row.row.contains("answers")) {
    const Json& answers = row.row["answers"];
    if (!answers.is_object()) row.Bad("answers", "an object of method to a list of [callback, message]");
    for (const auto& [method, list] : answers.items()) {
      auto messages = row.Messages(list, "answers");
      host.On(method, [messages, send](DesktopHost& h, const DesktopHost::HostCall&) {
        for (const auto& message : messages) send(h, message);
        return wf::Value();
      });
    }
  }
  return self;
}

void ChannelStandIn::AtLogin() {
  if (selfOpenedLogin_ && !loggedOut_) host_->Send("sdks", selfOpenedLogin_->method, selfOpenedLogin_->text);
}

bool ChannelStandIn::LogOut() {
  loggedOut_ = true;
  for (const Message& message : logout_) host_->Send("sdks", message.method, message.text);
  return !logout_.empty();
}

}  // namespace app
