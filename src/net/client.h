// The game-server connection as the script layer sees it: open, send, learn the state, and receive responses and
// pushes on the main thread. There is no automatic reconnection; the script layer runs again after a disconnect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/net_types.h"
#include "net/veskar_client.h"

namespace game {

class Client {
 public:
  static constexpr const char* LOGIN_SERVER = "LOGIN_SERVER";
  static constexpr const char* CONNECT_SERVER = "CONNECT_SERVER";
  static constexpr const char* NETWORK_DISCONNECTED = "NetWork_DISCONNECTED";
  using ResponseCallBack = game::ResponseCallBack;
  using PushCallBack = game::PushCallBack;

  static Client& instance();
  Client();
  ~Client();

  bool IsNetConnected() const;
  void Run(const std::string& host, std::int32_t port, ResponseCallBack responseFun, PushCallBack pushFun);
  void Request(const std::string& route, const Json& msg);
  std::uint32_t Request(const std::string& route, const std::string& msg);
  void Notify(const std::string& route, const std::string& msg);
  void Notify(const std::string& route, const Json& msg);
  void Logout();
  void CloseNetState();
  void OnDisconnect();

  NetWorkState state() const;
  std::shared_ptr<VeskarClient> pc() const;
  // The locally stored handshake data once parsed; null before.
  std::shared_ptr<const Json> handShakeData() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace game
