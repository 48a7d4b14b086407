/*
 * Turns a route and its JSON into the bytes of one message, and received bytes back into a
 * message. Routes in the dictionary travel as two-byte codes, others as text; bodies use protobuf
 * where the route has a definition and JSON otherwise. A response carries only its request id, so
 * encode records the route under that id and decode looks it up and removes it.
 */
#include "net/message_protocol.h"

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "platform/base/json.h"

namespace game {

Message::Message() = default;
Message::~Message() = default;
Message::Message(Message&&) noexcept = default;
Message& Message::operator=(Message&&) noexcept = default;

namespace {
// Anything that is not an object counts as an empty one, so a null dictionary means no codes and
// null definitions mean JSON bodies. The static outlives every caller, which makes returning a
// reference valid.
const Json& ObjectOrEmpty(const Json& j) {
  static const Json empty = Json::object();
  return j.is_object() ? j : empty;
}
}  // namespace

// `protobuf` is built from pointers to the two tables, so both members must be declared before it:
// members are initialised in declaration order.
MessageProtocol::MessageProtocol(const Json& dictJson, const Json& serverProtos, const Json& clientProtos)
    : encodeProtos(std::make_unique<Json>(ObjectOrEmpty(clientProtos))),
      decodeProtos(std::make_unique<Json>(ObjectOrEmpty(serverProtos))),
      protobuf(encodeProtos.get(), decodeProtos.get()) {
  for (const auto& [route, code] : ObjectOrEmpty(dictJson).items()) {
    auto value = static_cast<std::uint16_t>(wf::JsonToUInt32(code));
    dict[route] = value;
    abbrs[value] = route;  // a code listed twice keeps the last route
  }
}

MessageProtocol::~MessageProtocol() = default;

std::size_t MessageProtocol::PendingRequests() const {
  std::lock_guard lock(reqLock_);
  return reqMap_.size();
}

Bytes MessageProtocol::encode(const std::string& route, std::uint32_t id, Json& msg) {
  // The length of an uncoded route goes out in a single byte below, so this limit must not exceed
  // 255.
  if (route.size() > MSG_Route_Limit) throw std::runtime_error("Route is too long!");
  // Id 0 means that no reply is expected, and no id is written.
  MessageType type = id > 0 ? MessageType::MSG_REQUEST : MessageType::MSG_NOTIFY;
  Bytes out;
  auto code = dict.find(route);
  // The lowest bit tells the reader whether a code or a route text follows; the type sits above
  // it.
  out.push_back(static_cast<std::uint8_t>((static_cast<int>(type) << 1) | (code != dict.end() ? 1 : 0)));
  if (id > 0) Encoder::encodeUInt32(out, id);
  if (code != dict.end()) {
    // High byte first: code 258 goes out as 1, 2, and decode rebuilds a push code in the same
    // order.
    out.push_back(static_cast<std::uint8_t>(code->second >> 8));
    out.push_back(static_cast<std::uint8_t>(code->second));
  } else {
    out.push_back(static_cast<std::uint8_t>(route.size()));
    out.insert(out.end(), route.begin(), route.end());
  }
  if (wf::Find(*encodeProtos, route)) {
    auto body = protobuf.encode(route, msg);
    if (!body) throw std::runtime_error("message of route " + route + " cannot be encoded");
    out.insert(out.end(), body->begin(), body->end());
  } else {
    std::string text = wf::DumpCompact(msg);
    out.insert(out.end(), text.begin(), text.end());
  }
  if (type == MessageType::MSG_REQUEST) {
    // Recorded only once the body is encoded, so a failed encode leaves no pending entry, yet
    // before the bytes are returned, so a response cannot come ahead of it. An id still pending is
    // refused rather than overwritten.
    std::lock_guard lock(reqLock_);
    if (!reqMap_.emplace(id, route).second) throw std::runtime_error("request id " + std::to_string(id) + " is in use");
  }
  return out;
}

std::optional<Message> MessageProtocol::decode(std::span<const std::uint8_t> buffer) {
  if (buffer.empty()) {
    EDebug::LogError("消息解析失败,消息为空");
    return std::nullopt;
  }
  Message m;
  m.type = static_cast<MessageType>((buffer[0] >> 1) & MSG_Type_Mask);
  std::size_t bodyAt = 0;
  if (m.type == MessageType::MSG_PUSH) {
    if (buffer[0] & MSG_Route_Mask) {
      // The flag byte and the two code bytes make up the 3.
      if (buffer.size() < 3) {
        EDebug::LogError("消息解析失败,推送头不完整");
        return std::nullopt;
      }
      auto code = static_cast<std::uint16_t>((buffer[1] << 8) | buffer[2]);
      auto it = abbrs.find(code);
      if (it == abbrs.end()) {
        EDebug::LogError("消息解析失败,未知的路由编号：" + std::to_string(code));
        return std::nullopt;
      }
      m.route = it->second;
      bodyAt = 3;
    } else {
      // A length byte of 5 needs at least 7 bytes: flags, length and five of route.
      if (buffer.size() < 2 || buffer.size() < 2u + buffer[1]) {
        EDebug::LogError("消息解析失败,推送头不完整");
        return std::nullopt;
      }
      m.route.assign(reinterpret_cast<const char*>(buffer.data() + 2), buffer[1]);
      bodyAt = 2u + buffer[1];
    }
  } else if (m.type == MessageType::MSG_RESPONSE) {
    std::pair<std::uint32_t, int> id;
    try {
      // The id starts after the flag byte. The pair holds its value and the number of bytes it
      // took, so a two-byte id puts the body at offset 3.
      id = Decoder::decodeUInt32(1, buffer.data(), buffer.size());
    } catch (const std::exception& e) {
      EDebug::LogError(std::string("消息解析失败,回馈编号错误：") + e.what());
      return std::nullopt;
    }
    if (id.first == 0) return std::nullopt;
    {
      std::lock_guard lock(reqLock_);
      auto it = reqMap_.find(id.first);
      // An unknown id, or a second response to the same request, is dropped without a log entry.
      if (it == reqMap_.end()) return std::nullopt;
      m.route = std::move(it->second);
      // Removed before the body is parsed, so a response with a bad body still uses up its
      // request.
      reqMap_.erase(it);
    }
    m.id = id.first;
    bodyAt = 1 + static_cast<std::size_t>(id.second);
  } else {
    EDebug::LogError("消息解析失败,消息类型错误：\nbyte[]");
    return std::nullopt;
  }
  try {
    const auto body = buffer.subspan(bodyAt);
    // The same test by route as in encode, but on the server's definitions; both ends must agree
    // on which routes have one.
    if (wf::Find(*decodeProtos, m.route)) {
      auto data = protobuf.decode(m.route, Bytes(body.begin(), body.end()));
      if (!data) return std::nullopt;
      m.data = std::make_unique<Json>(std::move(*data));
    } else {
      Json data = wf::ParseJson(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
      if (!data.is_object()) return std::nullopt;
      m.data = std::make_unique<Json>(std::move(data));
    }
  } catch (const std::exception& e) {
    // A body that cannot be parsed is logged and ends in an empty result, so the caller gets no
    // exception from it.
    EDebug::LogError("消息id " + m.route + " 解析失败：\n" + e.what());
    return std::nullopt;
  }
  return m;
}

}  // namespace game
