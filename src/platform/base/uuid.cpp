// Apart from the codecs, so that they link without the random source.
#include "platform/base/codec.h"
#include "platform/base/random.h"

namespace wf {

std::string NewUuidHex() {
  std::string bytes(16, '\0');
  for (auto& b : bytes) b = static_cast<char>(Random::Instance().Range(0, 256));
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return HexLower(bytes);
}

std::string NewUuidV4() {
  std::string hex = NewUuidHex();
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

}  // namespace wf
