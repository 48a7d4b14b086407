// One connection's message layer: route, request id and JSON object to a data package's body and back. Routes
// that the handshake's dictionary knows travel as two-byte codes; described routes use the body codec.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/net_types.h"
#include "net/protobuf.h"

namespace game {

enum class MessageType : std::int32_t { MSG_REQUEST = 0, MSG_NOTIFY = 1, MSG_RESPONSE = 2, MSG_PUSH = 3 };

struct Message {
  Message();
  ~Message();
  Message(Message&&) noexcept;
  Message& operator=(Message&&) noexcept;
  MessageType type = MessageType::MSG_PUSH;
  std::string route;
  std::uint32_t id = 0;
  std::unique_ptr<Json> data;
};

class MessageProtocol {
 public:
  static constexpr int MSG_Route_Limit = 255;
  static constexpr int MSG_Route_Mask = 1;
  static constexpr int MSG_Type_Mask = 7;

  MessageProtocol(const Json& dict, const Json& serverProtos, const Json& clientProtos);
  ~MessageProtocol();

  // A request when id > 0, else a notification. Throws when the message cannot be built.
  Bytes encode(const std::string& route, std::uint32_t id, Json& msg);
  Bytes encode(const std::string& route, Json& msg) { return encode(route, 0, msg); }
  std::optional<Message> decode(std::span<const std::uint8_t> buffer);

  std::size_t PendingRequests() const;

  std::map<std::string, std::uint16_t> dict;
  std::map<std::uint16_t, std::string> abbrs;
  std::unique_ptr<Json> encodeProtos, decodeProtos;
  Protobuf protobuf;

 private:
  mutable std::mutex reqLock_;  // requests are recorded on the caller's thread and answered on the receive thread
  std::map<std::uint32_t, std::string> reqMap_;
};

}  // namespace game
