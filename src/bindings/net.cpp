// The game-server connection as scripts call it: one static facade whose callbacks are script delegates, kept
// alive for as long as the connection holds them.
#include <nlohmann/json.hpp>

#include "bindings/bindings.h"
#include "net/client.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"

namespace game::bindings {

namespace {

// Forwards script calls to the one Client instance and turns script values into what it takes:
// functions into callbacks, and message values into text or JSON. The type is only a tag for the
// static class.
struct ClientApi {};

bool IsNetConnected() { return Client::instance().IsNetConnected(); }

// Either function may be none; its callback is then passed on as default-constructed. Both are
// converted before the client starts.
void Run(std::string host, std::int32_t port, wf::Value responseFun, wf::Value pushFun) {
  ResponseCallBack onResponse;
  PushCallBack onPush;
  if (!responseFun.IsNone()) {
    auto d = wf::ToDelegate<void(std::uint32_t, std::uint32_t, std::string)>(responseFun);
    // The delegate is captured by value because the callback outlives this call.
    onResponse = [d](std::uint32_t id, std::uint32_t code, const std::string& text) { d(id, code, text); };
  }
  if (!pushFun.IsNone()) {
    auto d = wf::ToDelegate<void(std::string, std::string)>(pushFun);
    onPush = [d](const std::string& route, const std::string& text) { d(route, text); };
  }
  Client::instance().Run(host, port, std::move(onResponse), std::move(onPush));
}

// The text form answers with the request's id; the object form answers 0, as it gives no id.
std::uint32_t Request(std::string route, wf::Value msg) {
  // Text goes out as the script wrote it; a value of another kind is turned into JSON first.
  if (msg.kind() == wf::ValueKind::Text) return Client::instance().Request(route, msg.ToText());
  Client::instance().Request(route, wf::ValueToJson(msg));
  return 0;
}

// Splits messages as Request does, but gives the script no id in either case.
void Notify(std::string route, wf::Value msg) {
  if (msg.kind() == wf::ValueKind::Text)
    Client::instance().Notify(route, msg.ToText());
  else
    Client::instance().Notify(route, wf::ValueToJson(msg));
}

void Logout() { Client::instance().Logout(); }
void CloseNetState() { Client::instance().CloseNetState(); }
void OnDisconnect() { Client::instance().OnDisconnect(); }
// Scripts compare this number with NetWorkState, so 2 must mean CONNECTED on both sides.
std::int32_t State() { return static_cast<std::int32_t>(Client::instance().state()); }

}  // namespace

void RegisterNet() {
  wf::TypeBuilder<ClientApi>("Client", wf::TypeKind::Static)
      .Method<&IsNetConnected>("GetIsNetConnected")
      .Method<&Run>("Run")
      .Method<&Request>("Request")
      .Method<&Notify>("Notify")
      .Method<&Logout>("Logout")
      .Method<&CloseNetState>("CloseNetState")
      .Method<&OnDisconnect>("OnDisconnect")
      .Method<&State>("GetState");
  // These values must stay in step with the client's state enum, which State() casts to a number.
  wf::EnumBuilder("NetWorkState")
      .Entry("CLOSED", 0)
      .Entry("CONNECTING", 1)
      .Entry("CONNECTED", 2)
      .Entry("DISCONNECTED", 3)
      .Entry("TIMEOUT", 4)
      .Entry("ERROR", 5);
}

}  // namespace game::bindings
