/*
 * Runs one connection's protocol from handshake to close. Open wires a Transporter to this object,
 * start sends the handshake request, and received packages come back through processMessage, which
 * dispatches them by type and state. A good handshake reply builds the message layer and the
 * heartbeat and moves the state to working, which route messages need before they are sent. The
 * lock lockObj_ guards the handshake data and message layer shared by the sending and receiving
 * paths.
 */
#include <algorithm>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "net/net_link.h"
#include "net/veskar_client.h"
#include "platform/base/json.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"

namespace game {

std::string HandShakeService::TypeText() { return wf::Settings::Instance().TextOr("net.handshakeType", Type); }

// The body is the compact text of {"sys":{"version":…,"type":…},"user":…}, one byte per char of
// that text.
Bytes HandShakeService::RequestBody(const Json& user, const std::string& type) {
  Json body = Json::object();
  body["sys"] = Json::object();
  body["sys"]["version"] = Version;
  body["sys"]["type"] = type;
  body["user"] = user;
  std::string text = wf::DumpCompact(body);
  return Bytes(text.begin(), text.end());
}

Protocol::Protocol(std::weak_ptr<VeskarClient> pc, std::shared_ptr<NetLink> link, std::uint32_t id)
    : pc_(std::move(pc)), link_(std::move(link)) {
  // No shared_ptr owns this object during construction, so weak_from_this would be empty here.
  // This first transporter has no receiver and carries the id until Open replaces it.
  transporter_ = std::make_shared<Transporter>(link_, id, nullptr);
}

Protocol::~Protocol() = default;

// Call it once a shared_ptr holds the object and before start, otherwise received packages have no
// way back.
void Protocol::Open() {
  std::weak_ptr<Protocol> weak = weak_from_this();
  auto id = transporter_->id;
  // The callbacks capture a weak pointer because this object owns the transporter: a shared one
  // would form a cycle and keep both alive.
  transporter_ = std::make_shared<Transporter>(link_, id, [weak](Bytes bytes) {
    if (auto self = weak.lock()) self->processMessage(bytes);
  });
  transporter_->onDisconnect = [weak] {
    if (auto self = weak.lock())
      if (auto pc = self->getClient()) pc->disconnect();
  };
}

void Protocol::start(const Json* user, const Json* handShakeData, HandshakeCallback callback) {
  transporter_->start();
  // Works on a copy, so adding "vs" below leaves the caller's user object unchanged.
  Json sent = user && user->is_object() ? *user : Json::object();
  if (handShakeData) {
    const Json* sys = wf::Find(*handShakeData, "sys");
    const Json* protos = sys ? wf::Find(*sys, "protos") : nullptr;
    const Json* version = protos ? wf::Find(*protos, "version") : nullptr;
    if (version) {
      sent["vs"] = wf::JsonText(*version);
      std::lock_guard lock(lockObj_);
      // Kept for a short handshake reply, which makes processMessage use this data in place of the
      // reply's body.
      clientHandshake_ = std::make_unique<Json>(*handShakeData);
    } else {
      EDebug::LogError("本地握手数据缺少 sys/protos/version");
    }
  }
  {
    std::lock_guard lock(lockObj_);
    handshake_.callback = std::move(callback);
    // Before sending: a reply can arrive before the send call returns.
    state_ = ProtocolState::handshaking;
  }
  send(PackageType::PKG_HANDSHAKE, HandShakeService::RequestBody(sent, handshakeType));
}

// Messages sent before the handshake is done or after closing are dropped without an exception.
// Failures in encoding or sending are logged here and do not reach the caller.
void Protocol::send(const std::string& route, std::uint32_t id, Json& msg) {
  if (state_ != ProtocolState::working) return;
  try {
    Bytes body;
    {
      // Held for the encoding and released before the package goes to the transporter.
      std::lock_guard lock(lockObj_);
      if (!messageProtocol_) return;
      body = messageProtocol_->encode(route, id, msg);
    }
    send(PackageType::PKG_DATA, body);
    EDebug::Log("消息id " + route + " 发送成功 实体id " + std::to_string(id) + " 数据\n" + wf::DumpCompact(msg));
  } catch (const std::exception& e) {
    EDebug::Log("消息id " + route + " 发送失败 \n" + e.what());
  }
}

void Protocol::send(PackageType type) { send(type, Bytes{}); }

void Protocol::send(PackageType type, const Bytes& body) {
  // Other states pass, since the handshake and its acknowledgement go out before the state is
  // working.
  if (state_ == ProtocolState::closed) return;
  transporter_->send(PackageProtocol::encode(type, body));
}

void Protocol::send(PackageType type, const Json& body) {
  // Data bodies carry a route and an id, which this overload cannot supply.
  if (type == PackageType::PKG_DATA) throw std::invalid_argument("a data package needs a message");
  std::string text = wf::DumpCompact(body);
  send(type, Bytes(text.begin(), text.end()));
}

void Protocol::processMessage(const Bytes& bytes) {
  std::lock_guard lock(lockObj_);
  if (state_ == ProtocolState::closed) {
    EDebug::Log("该链接已被关闭，不在受理");
    return;
  }
  auto pc = getClient();
  if (!pc) return;
  // Another id is current, so this package belongs to a replaced socket: it is discarded and the
  // connection closed.
  if (VeskarClient::curSocketID != transporter_->id) {
    EDebug::LogError("接受到了之前销毁的 socket 连接数据回馈");
    pc->Dispose();
    close();
    return;
  }
  if (bytes.empty()) throw std::runtime_error("empty package");
  // The body is read where it lies: copying it out would cost more than the rest of handling a small push.
  const std::span<const std::uint8_t> body =
      std::span<const std::uint8_t>(bytes).subspan(std::min<std::size_t>(bytes.size(), PackageProtocol::HEADER_LENGTH));
  // A view into bytes, valid during this call; anything kept longer has to be copied.
  const std::string_view bodyText(reinterpret_cast<const char*>(body.data()), body.size());
  switch (static_cast<PackageType>(bytes[0])) {
    case PackageType::PKG_HANDSHAKE: {
      // A repeated handshake reply after the state has moved on is ignored, so the message layer
      // is not rebuilt midway.
      if (state_ != ProtocolState::handshaking) return;
      if (body.size() < 101) {
        EDebug::Log("client handshake");
        // A short reply that is itself a refusal must not pass for the local data.
        try {
          // {"code":500} is a refusal and throws past both handlers below, while text that does
          // not parse, or an object without a code, falls through to the local data.
          Json reply = wf::ParseJson(bodyText);
          if (const Json* code = reply.is_object() ? wf::Find(reply, "code") : nullptr;
              code && !(code->is_number_integer() && code->get<std::int64_t>() == 200))
            throw std::runtime_error("Handshake error! Please check your handshake config.");
        } catch (const wf::FormatError&) {
        } catch (const nlohmann::json::exception&) {
        }
        if (!clientHandshake_) throw std::runtime_error("Handshake error! Please check your handshake config.");
        // Moved out and reset, so the stored data serves one handshake.
        Json data = std::move(*clientHandshake_);
        clientHandshake_.reset();
        processHandshakeData(data);
      } else {
        EDebug::Log("server handshake");
        processHandshakeData(wf::ParseJson(bodyText));
      }
      return;
    }
    case PackageType::PKG_HEARTBEAT:
      if (state_ == ProtocolState::working && heartBeatService_) heartBeatService_->resetTimeout();
      return;
    case PackageType::PKG_DATA: {
      if (state_ != ProtocolState::working) return;
      // Data counts as a sign of life just as a heartbeat does.
      if (heartBeatService_) heartBeatService_->resetTimeout();
      // The pointer is set here, because processHandshakeData creates the message layer before it
      // sets the state to working.
      auto message = messageProtocol_->decode(body);
      if (message) pc->processMessage(std::move(*message));
      return;
    }
    case PackageType::PKG_KICK:
      pc->disconnect();
      close();
      return;
    default: return;
  }
}

// Runs under the lock taken by processMessage. Everything a working connection relies on is built
// before the state changes, and the callback comes last.
void Protocol::processHandshakeData(const Json& data) {
  const Json* code = data.is_object() ? wf::Find(data, "code") : nullptr;
  const Json* sys = data.is_object() ? wf::Find(data, "sys") : nullptr;
  if (!code || !sys || !code->is_number_integer() || code->get<std::int64_t>() != 200 || !sys->is_object())
    throw std::runtime_error("Handshake error! Please check your handshake config.");
  const Json empty = Json::object();
  const Json* dict = wf::Find(*sys, "dict");
  const Json* protos = wf::Find(*sys, "protos");
  const Json* server = protos ? wf::Find(*protos, "server") : nullptr;
  const Json* client = protos ? wf::Find(*protos, "client") : nullptr;
  messageProtocol_ =
      std::make_unique<MessageProtocol>(dict ? *dict : empty, server ? *server : empty, client ? *client : empty);
  const Json* beat = wf::Find(*sys, "heartbeat");
  // A missing or non-numeric interval counts as 0 and a fraction is cut off, so 0.5 also gives 0
  // and the heartbeat is not started.
  int seconds = beat && beat->is_number() ? static_cast<int>(beat->get<double>()) : 0;
  heartBeatService_ = std::make_shared<HeartBeatService>(seconds, link_, weak_from_this());
  if (seconds >= 1) heartBeatService_->start();
  // Sent before the state changes: route messages are refused until it is working, so none can go
  // ahead of the acknowledgement.
  send(PackageType::PKG_HANDSHAKE_ACK);
  state_ = ProtocolState::working;
  const Json* user = wf::Find(data, "user");
  if (handshake_.callback) handshake_.callback(user ? *user : empty);
}

void Protocol::close() {
  std::lock_guard lock(lockObj_);
  transporter_->close();
  if (heartBeatService_) heartBeatService_->stop();
  // From here on send returns early and processMessage drops what still arrives.
  state_ = ProtocolState::closed;
}

}  // namespace game
