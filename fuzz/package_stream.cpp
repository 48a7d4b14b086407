// The socket's byte stream: cut into reads of the size the first byte picks, assembled into packages and decoded
// as the transport does.
#include <algorithm>

#include "fuzz_support.h"
#include "net/net_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = data[0] + 1u;
  ++data;
  --size;
  game::PackageAssembler assembler;
  int packages = 0;
  auto onPackage = [&](game::Bytes&& whole) {
    game::Package package = game::PackageProtocol::decode(whole);
    if (package.length != static_cast<std::int32_t>(whole.size()) - game::PackageProtocol::HEADER_LENGTH) std::abort();
    return ++packages < 64;  // a peer that never stops is closed at some point
  };
  for (std::size_t at = 0; at < size && assembler.transportState != game::TransportState::closed; at += chunk)
    assembler.Feed(data + at, std::min(chunk, size - at), onPackage);
  return 0;
}
