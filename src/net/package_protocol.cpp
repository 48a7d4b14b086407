/*
 * Builds and splits framed packages: one type byte, a three-byte body length, then the body.
 */
#include <string>

#include "net/net_types.h"

namespace game {

const char* NetWorkStateName(NetWorkState state) {
  switch (state) {
    case NetWorkState::CLOSED: return "CLOSED";
    case NetWorkState::CONNECTING: return "CONNECTING";
    case NetWorkState::CONNECTED: return "CONNECTED";
    case NetWorkState::DISCONNECTED: return "DISCONNECTED";
    case NetWorkState::TIMEOUT: return "TIMEOUT";
    case NetWorkState::ERROR: return "ERROR";
  }
  // Reached when a number outside the enumerators was cast to the type.
  return "UNKNOWN";
}

Bytes PackageProtocol::encode(PackageType type, const Bytes& body) {
  if (body.size() > MAX_BODY)
    throw std::length_error("package body of " + std::to_string(body.size()) + " bytes is over the length field");
  Bytes out(HEADER_LENGTH + body.size());
  // The length goes out high byte first: 300 is 0x00012C and becomes 00 01 2C, which
  // PackageAssembler::Feed puts together again.
  auto length = static_cast<std::uint32_t>(body.size());
  out[0] = static_cast<std::uint8_t>(type);
  out[1] = static_cast<std::uint8_t>(length >> 16);
  out[2] = static_cast<std::uint8_t>(length >> 8);
  out[3] = static_cast<std::uint8_t>(length);
  std::copy(body.begin(), body.end(), out.begin() + HEADER_LENGTH);
  return out;
}

Package PackageProtocol::decode(const Bytes& buffer) {
  Package package;
  if (buffer.empty()) throw std::runtime_error("empty package");
  package.type = buffer[0];
  // A buffer of one to four bytes gives an empty body. The length set below counts the bytes
  // present, not what the header declares.
  if (buffer.size() > HEADER_LENGTH) package.body.assign(buffer.begin() + HEADER_LENGTH, buffer.end());
  package.length = static_cast<std::int32_t>(package.body.size());
  return package;
}

}  // namespace game
