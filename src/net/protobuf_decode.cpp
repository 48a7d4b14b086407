/*
 * Turns a body's bytes into a JSON object by following the route's description. MsgDecoder::decode
 * finds the description and starts a Reader, whose Fields reads keys and whose Value reads what
 * follows each key; the two call each other for nested messages. They share one offset that moves
 * forward through the body, while each call gets its own end, so a nested message cannot read into
 * its parent's bytes. Malformed input leaves by CodecError, and no partial object is returned.
 */
#include <charconv>
#include <cstring>

#include <nlohmann/json.hpp>

#include "net/protobuf.h"
#include "platform/base/json.h"

namespace game {

// Seven bits per byte, lowest group first, with the high bit saying that more follow. AC 02 gives
// 0x2C + (2 << 7) = 300 and a used count of 2.
std::pair<std::uint32_t, int> Decoder::decodeUInt32(std::size_t offset, const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t value = 0;
  for (int i = 0; i < 5; ++i) {
    if (offset + static_cast<std::size_t>(i) >= size) throw CodecError("varint runs past the end");
    std::uint8_t b = bytes[offset + static_cast<std::size_t>(i)];
    value |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);  // bits beyond 32 in the fifth byte fall away
    if (b < 0x80) return {value, i + 1};
  }
  throw CodecError("varint over five bytes");
}

std::pair<std::int32_t, int> Decoder::decodeSInt32(std::size_t offset, const std::uint8_t* bytes, std::size_t size) {
  auto [u, used] = decodeUInt32(offset, bytes, size);
  // Undoes the zigzag: the low bit is the sign and the rest the magnitude. For u = 3, 1 ^
  // 0xFFFFFFFF is -2; for u = 4, 2 ^ 0 is 2.
  auto value = static_cast<std::int32_t>((u >> 1) ^ (0u - (u & 1)));
  return {value, used};
}

namespace {

struct Reader {
  const Json& protos;
  const std::uint8_t* data;
  std::size_t offset;

  std::uint32_t Var(std::size_t end) {
    auto [v, used] = Decoder::decodeUInt32(offset, data, end);
    offset += static_cast<std::size_t>(used);
    return v;
  }
  std::int32_t Zig(std::size_t end) {
    auto [v, used] = Decoder::decodeSInt32(offset, data, end);
    offset += static_cast<std::size_t>(used);
    return v;
  }
  void Need(std::size_t count, std::size_t end) {
    // Offset never passes end, so the subtraction cannot wrap, whereas offset + count could for a
    // huge count.
    if (count > end - offset) throw CodecError("a length runs past the end of the body");
  }

  Json Value(const std::string& type, const Json& enclosing, std::size_t end, int depth) {
    if (type == "uInt32" || type == "uint32") return Var(end);
    if (type == "int32" || type == "sInt32") return Zig(end);
    if (type == "float") {
      Need(4, end);
      std::uint32_t bits = 0;
      // Lowest byte first, put together by shifts so that the host's byte order does not matter:
      // 00 00 80 3F becomes 0x3F800000, which is 1.0f.
      for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(data[offset + static_cast<std::size_t>(i)]) << (8 * i);
      offset += 4;
      float f;
      std::memcpy(&f, &bits, 4);
      // Held as the double of the float's shortest text, so that 0.1f prints as 0.1.
      char text[32];
      auto r = std::to_chars(text, text + sizeof text, f);
      double d = 0;
      // to_chars writes no terminator, so r.ptr marks where the text stops.
      std::from_chars(text, r.ptr, d);
      return d;
    }
    if (type == "double") {
      Need(8, end);
      std::uint64_t bits = 0;
      for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(data[offset + static_cast<std::size_t>(i)]) << (8 * i);
      offset += 8;
      double d;
      std::memcpy(&d, &bits, 8);
      return d;
    }
    if (type == "string") {
      std::uint32_t length = Var(end);
      Need(length, end);
      std::string text(reinterpret_cast<const char*>(data + offset), length);
      offset += length;
      return text;
    }
    if (type == "bool") return Zig(end) > 0;
    const Json* proto = ResolveMessage(protos, enclosing, type);
    // An unresolved type takes no bytes here, matching the encoder, which writes nothing after the
    // key.
    if (!proto) return Json::object();
    std::uint32_t length = Var(end);
    Need(length, end);
    Json nested = Json::object();
    // Need has just shown that offset + length lies within the parent's end.
    Fields(nested, *proto, offset + length, depth + 1);
    return nested;
  }

  void Fields(Json& msg, const Json& proto, std::size_t end, int depth) {
    if (depth > MsgDecoder::MAX_DEPTH) throw CodecError("message nested too deep");
    const Json* tags = wf::Find(proto, "__tags");
    while (offset < end) {
      // The low three bits, the wire type, are dropped: the description alone decides how the
      // value is read.
      std::uint32_t tag = Var(end) >> 3;
      const Json* name = tags ? wf::Find(*tags, std::to_string(tag)) : nullptr;
      if (!name || !name->is_string()) continue;  // unknown tags are not skipped: their value is read as a key
      const std::string& fieldName = name->get_ref<const std::string&>();
      const Json* field = wf::Find(proto, fieldName);
      const Json* option = field ? wf::Find(*field, "option") : nullptr;
      const Json* type = field ? wf::Find(*field, "type") : nullptr;
      if (!option || !option->is_string() || !type || !type->is_string()) continue;
      const std::string& typeName = type->get_ref<const std::string&>();
      if (*option == "required" || *option == "optional") {
        auto [slot, added] = msg.emplace(fieldName, Json());
        if (!added) throw CodecError("field \"" + fieldName + "\" occurs twice");
        // The slot stays valid during this call because nested fields go into an object of their
        // own, not into msg.
        slot.value() = Value(typeName, proto, end, depth);
      } else if (*option == "repeated") {
        // For types outside IsSimpleType each element has its own key, so a later occurrence must
        // find the list begun by the first.
        Json& list = msg.emplace(fieldName, Json::array()).first.value();
        if (!list.is_array()) throw CodecError("field \"" + fieldName + "\" is not a list");
        if (IsSimpleType(typeName)) {
          std::uint32_t count = Var(end);
          // Even elements that take no bytes may not outnumber the bytes left: a count is never trusted further.
          if (count > end - offset) throw CodecError("a count runs past the end of the body");
          for (std::uint32_t i = 0; i < count; ++i) list.push_back(Value(typeName, proto, end, depth));
        } else {
          list.push_back(Value(typeName, proto, end, depth));
        }
      }
    }
    // The enclosing loop goes on from this offset, so a nested message has to stop exactly at its
    // end.
    if (offset != end) throw CodecError("a nested message runs past its length");
  }
};

}  // namespace

// With null or a non-object the table is empty, and decode then returns nothing for every route.
MsgDecoder::MsgDecoder(const Json* protos)
    : protos_(std::make_unique<Json>(protos && protos->is_object() ? *protos : Json::object())) {}
MsgDecoder::~MsgDecoder() = default;

std::optional<Json> MsgDecoder::decode(const std::string& route, const Bytes& bytes) const {
  const Json* proto = wf::Find(*protos_, route);
  if (!proto || !proto->is_object()) return std::nullopt;
  // A described route with an empty body gives an empty object, which differs from the nullopt of
  // an undescribed one.
  Json msg = Json::object();
  Reader reader{*protos_, bytes.data(), 0};
  reader.Fields(msg, *proto, bytes.size(), 0);
  return msg;
}

std::optional<Json> Protobuf::decode(const std::string& route, const Bytes& bytes) const {
  return decoder.decode(route, bytes);
}

}  // namespace game
