// The connection's enumerations and the package format shared by the socket client and the message layer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

using Bytes = std::vector<std::uint8_t>;

enum class NetWorkState : std::int32_t {
  CLOSED = 0,
  CONNECTING = 1,
  CONNECTED = 2,
  DISCONNECTED = 3,
  TIMEOUT = 4,
  ERROR = 5
};
const char* NetWorkStateName(NetWorkState state);

enum class PackageType : std::int32_t {
  PKG_HANDSHAKE = 1,
  PKG_HANDSHAKE_ACK = 2,
  PKG_HEARTBEAT = 3,
  PKG_DATA = 4,
  PKG_KICK = 5,
};

enum class ProtocolState : std::int32_t { start = 1, handshaking = 2, working = 3, closed = 4 };
enum class TransportState : std::int32_t { readHead = 1, readBody = 2, closed = 3 };

struct Package {
  std::int32_t type = 0;
  std::int32_t length = 0;
  Bytes body;
};

class PackageProtocol {
 public:
  static constexpr int HEADER_LENGTH = 4;
  static constexpr std::uint32_t MAX_BODY = 0xFFFFFF;
  // A body that the 24-bit length cannot hold throws rather than wrapping.
  static Bytes encode(PackageType type, const Bytes& body = {});
  static Package decode(const Bytes& buffer);
};

// Turns the bytes of successive reads into whole packages (header included), as the transport receives them.
class PackageAssembler {
 public:
  // What a header alone sets aside: a peer's declared length is not memory it may claim before sending the bytes.
  static constexpr std::size_t FIRST_RESERVE = 4096;
  template <class F>
  void Feed(const std::uint8_t* data, std::size_t count, F&& onPackage);
  TransportState transportState = TransportState::readHead;
  std::uint8_t headBuffer[4] = {};
  Bytes buffer;  // the package so far; it grows as the body arrives, never past the declared length
  std::int32_t bufferOffset = 0;
  std::int32_t pkgLength = 0;

 private:
  void Append(const std::uint8_t* data, std::size_t count);
};

inline void PackageAssembler::Append(const std::uint8_t* data, std::size_t count) {
  const std::size_t whole = 4 + static_cast<std::size_t>(pkgLength);
  const std::size_t size = buffer.size() + count;
  if (size > buffer.capacity()) buffer.reserve(std::min(whole, std::max(size, 2 * buffer.capacity())));
  buffer.insert(buffer.end(), data, data + count);
  bufferOffset = static_cast<std::int32_t>(buffer.size());
}

template <class F>
void PackageAssembler::Feed(const std::uint8_t* data, std::size_t count, F&& onPackage) {
  std::size_t offset = 0;
  while (true) {
    if (transportState == TransportState::readHead) {
      std::size_t need = 4 - static_cast<std::size_t>(bufferOffset);
      if (count - offset < need) {
        std::copy(data + offset, data + count, headBuffer + bufferOffset);
        bufferOffset += static_cast<std::int32_t>(count - offset);
        return;
      }
      std::copy(data + offset, data + offset + need, headBuffer + bufferOffset);
      offset += need;
      pkgLength = (headBuffer[1] << 16) | (headBuffer[2] << 8) | headBuffer[3];
      buffer.clear();
      buffer.reserve(std::min(4 + static_cast<std::size_t>(pkgLength), FIRST_RESERVE));
      buffer.assign(headBuffer, headBuffer + 4);
      bufferOffset = 4;
      transportState = TransportState::readBody;
    } else if (transportState == TransportState::readBody) {
      std::size_t need = static_cast<std::size_t>(pkgLength + 4 - bufferOffset);
      if (count - offset < need) {
        Append(data + offset, count - offset);
        return;
      }
      Append(data + offset, need);
      offset += need;
      bufferOffset = 0;
      pkgLength = 0;
      Bytes whole = std::move(buffer);
      buffer.clear();
      transportState = TransportState::readHead;
      if (!onPackage(std::move(whole))) transportState = TransportState::closed;
      if (transportState == TransportState::closed || offset >= count) return;
    } else {
      return;
    }
  }
}

}  // namespace game
