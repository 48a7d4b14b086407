// The body codec of described messages: a key-and-value byte form driven by the JSON descriptions that arrive with
// the server's handshake. It looks like the well-known wire form but is not it (booleans and "int32" zigzag,
// "uint32" keys carry wire type 2, repeated numbers carry a count), and both ends must write exactly this.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "net/net_types.h"

namespace game {

using Json = nlohmann::ordered_json;

class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Encoder {
 public:
  static void encodeUInt32(Bytes& out, std::uint32_t value);
  static void encodeUInt32(Bytes& out, std::string_view text);
  static void encodeSInt32(Bytes& out, std::int32_t value);
  static void encodeSInt32(Bytes& out, std::string_view text);
  static void encodeBool(Bytes& out, bool value);
  static void encodeFloat(Bytes& out, float value);
  static void encodeDouble(Bytes& out, double value);
  static std::size_t byteLength(std::string_view text) { return text.size(); }
};

class Decoder {
 public:
  // The value and the bytes it took. A varint that runs past the end or over five bytes throws.
  static std::pair<std::uint32_t, int> decodeUInt32(std::size_t offset, const std::uint8_t* bytes, std::size_t size);
  static std::pair<std::int32_t, int> decodeSInt32(std::size_t offset, const std::uint8_t* bytes, std::size_t size);
};

// Shared by encoder and decoder: the description of a nested type, looked up from the enclosing one.
const Json* ResolveMessage(const Json& protos, const Json& enclosing, const std::string& type);
bool IsSimpleType(std::string_view type);
int WireType(std::string_view type);

class MsgEncoder {
 public:
  explicit MsgEncoder(const Json* protos);
  ~MsgEncoder();
  // Nothing when the route has no description or the message fails its check. The check may remove empty
  // optional keys from `msg`. A value that does not parse throws.
  std::optional<Bytes> encode(const std::string& route, Json& msg) const;
  static bool checkMsg(Json& msg, const Json& proto, const Json& protos, int depth = 0);

 private:
  std::unique_ptr<Json> protos_;
};

class MsgDecoder {
 public:
  static constexpr int MAX_DEPTH = 64;
  explicit MsgDecoder(const Json* protos);
  ~MsgDecoder();
  // Nothing when the route has no description; bytes that do not fit the description throw.
  std::optional<Json> decode(const std::string& route, const Bytes& bytes) const;

 private:
  std::unique_ptr<Json> protos_;
};

class Protobuf {
 public:
  Protobuf(const Json* encodeProtos, const Json* decodeProtos) : encoder(encodeProtos), decoder(decodeProtos) {}
  std::optional<Bytes> encode(const std::string& route, Json& msg) const { return encoder.encode(route, msg); }
  std::optional<Json> decode(const std::string& route, const Bytes& bytes) const;
  MsgEncoder encoder;
  MsgDecoder decoder;
};

}  // namespace game
