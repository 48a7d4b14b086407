// A data package's body under the descriptions of a server handshake: the input is the handshake's JSON text, a
// zero byte, then the body. Requests 1 to 3 are outstanding, so that responses find their route.
#include <cstring>
#include <exception>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "net/message_protocol.h"
#include "platform/base/json.h"

namespace {

const game::Json& Member(const game::Json& object, const char* key) {
  static const game::Json empty = game::Json::object();
  const game::Json* found = object.is_object() ? wf::Find(object, key) : nullptr;
  return found ? *found : empty;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* zero = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  if (!zero) return 0;
  wf::fuzz::FreshGame game;
  game::Json handshake;
  try {
    handshake = wf::ParseJson(wf::fuzz::Text(data, static_cast<std::size_t>(zero - data)));
  } catch (const std::exception&) {
    return 0;
  }
  const game::Json& sys = Member(handshake, "sys");
  const game::Json& protos = Member(sys, "protos");
  try {
    game::MessageProtocol protocol(Member(sys, "dict"), Member(protos, "server"), Member(protos, "client"));
    for (std::uint32_t id = 1; id <= 3; ++id) {
      game::Json msg = game::Json::object();
      try {
        protocol.encode("area.fight.enter", id, msg);
      } catch (const std::exception&) {
      }
    }
    protocol.decode(game::Bytes(zero + 1, data + size));
  } catch (const std::exception&) {
    // a dictionary code that is no number, or a request that cannot be built: the handshake fails
  }
  return 0;
}
