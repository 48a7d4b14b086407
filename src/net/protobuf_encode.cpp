/*
 * Writes a JSON message as the byte form that the Reader of the decoding side expects.
 * MsgEncoder::encode looks up the route, lets checkMsg test and prune the message, and then has a
 * Writer append key and value for each described field. Writer::Fields and Writer::Value call each
 * other for nested messages, and the Encoder functions append the primitive forms to the same
 * growing buffer. The type helpers here also serve the decoder, so a change to them alters both
 * directions at once.
 */
#include <cstring>

#include <nlohmann/json.hpp>

#include "net/protobuf.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace game {

void Encoder::encodeUInt32(Bytes& out, std::uint32_t value) {
  while (value >= 0x80) {
    // The cast keeps the low seven bits plus the continuation flag: 300 goes out as AC, then 02.
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

void Encoder::encodeUInt32(Bytes& out, std::string_view text) { encodeUInt32(out, wf::ParseUInt(text)); }

void Encoder::encodeSInt32(Bytes& out, std::int32_t value) {
  // Shifting the unsigned form keeps INT32_MIN defined.
  auto u = static_cast<std::uint32_t>(value);
  // Zigzag keeps small negative numbers short: -2 becomes 0xFFFFFFFC ^ 0xFFFFFFFF = 3, one byte,
  // and 2 becomes 4.
  encodeUInt32(out, (u << 1) ^ (value < 0 ? 0xFFFFFFFFu : 0u));
}

void Encoder::encodeSInt32(Bytes& out, std::string_view text) { encodeSInt32(out, wf::ParseInt(text)); }

// True is the byte 02 and false 00, since the value passes through zigzag.
void Encoder::encodeBool(Bytes& out, bool value) { encodeSInt32(out, value ? 1 : 0); }

void Encoder::encodeFloat(Bytes& out, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  // Lowest byte first whatever the host's order, as the decoder rebuilds it.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void Encoder::encodeDouble(Bytes& out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Chooses the layout of repeated fields for both directions: a listed type shares one key and a
// count, any other repeats its key per element. The match is exact, so "uint32" is not in the list
// although "uInt32" is.
bool IsSimpleType(std::string_view type) {
  return type == "uInt32" || type == "sInt32" || type == "int32" || type == "uInt64" || type == "sInt64" ||
         type == "float" || type == "double";
}

int WireType(std::string_view type) {
  if (type == "uInt32" || type == "sInt32" || type == "int32") return 0;
  if (type == "double") return 1;
  if (type == "float") return 5;
  return 2;
}

// A definition in the enclosing type's "__messages" wins over a shared one stored at the top level
// as "message " plus the type. The enclosing type needs a "__messages" object even for the shared
// lookup to be tried.
const Json* ResolveMessage(const Json& protos, const Json& enclosing, const std::string& type) {
  const Json* nested = wf::Find(enclosing, "__messages");
  if (!nested || !nested->is_object()) return nullptr;
  if (const Json* found = wf::Find(*nested, type); found && found->is_object()) return found;
  if (const Json* shared = wf::Find(protos, "message " + type); shared && shared->is_object()) return shared;
  return nullptr;
}

namespace {

std::string TextOf(const Json& field, std::string_view key) {
  const Json* v = wf::Find(field, key);
  if (!v || !v->is_string()) throw CodecError("description field without \"" + std::string(key) + "\"");
  return v->get<std::string>();
}

std::uint32_t TagOf(const Json& field) {
  const Json* v = wf::Find(field, "tag");
  if (!v || !v->is_number_integer()) throw CodecError("description field without \"tag\"");
  return wf::JsonToUInt32(*v);
}

struct Writer {
  const Json& protos;

  void Key(Bytes& out, const std::string& type, std::uint32_t tag) {
    // The tag sits above three bits of wire type: tag 1 with "float" is (1 << 3) | 5 = 13.
    Encoder::encodeUInt32(out, (tag << 3) | static_cast<std::uint32_t>(WireType(type)));
  }

  void Value(Bytes& out, const Json& value, const std::string& type, const Json& enclosing, int depth) {
    // The temporary string lives until the call returns, so the view into it stays valid.
    if (type == "uInt32" || type == "uint32") return Encoder::encodeUInt32(out, std::string_view(wf::JsonText(value)));
    if (type == "int32" || type == "sInt32") return Encoder::encodeSInt32(out, std::string_view(wf::JsonText(value)));
    if (type == "float") return Encoder::encodeFloat(out, wf::ParseFloat(wf::JsonText(value)));
    if (type == "double") return Encoder::encodeDouble(out, wf::ParseDouble(wf::JsonText(value)));
    if (type == "string") {
      std::string text = wf::JsonText(value);
      Encoder::encodeUInt32(out, static_cast<std::uint32_t>(text.size()));
      out.insert(out.end(), text.begin(), text.end());
      return;
    }
    if (type == "bool") return Encoder::encodeBool(out, wf::ParseInt(wf::JsonText(value)) > 0);
    const Json* proto = ResolveMessage(protos, enclosing, type);
    if (!proto) return;  // key only, as for the 64-bit names
    // The length precedes the content and is not known until the content is written, hence a
    // separate buffer.
    Bytes nested;
    Fields(nested, value, *proto, depth + 1);
    Encoder::encodeUInt32(out, static_cast<std::uint32_t>(nested.size()));
    out.insert(out.end(), nested.begin(), nested.end());
  }

  void Fields(Bytes& out, const Json& msg, const Json& proto, int depth) {
    // The same limit as in the decoder, so that nesting accepted here is accepted there.
    if (depth > MsgDecoder::MAX_DEPTH) throw CodecError("message nested too deep");
    if (!msg.is_object()) throw CodecError("a message value is not an object");
    // Fields go out in the message's own key order, not the description's, and keys without a
    // description are left out.
    for (const auto& [name, value] : msg.items()) {
      const Json* field = wf::Find(proto, name);
      if (!field || !field->is_object() || !wf::Find(*field, "option")) continue;
      std::string option = TextOf(*field, "option");
      if (option == "required" || option == "optional") {
        std::string type = TextOf(*field, "type");
        Key(out, type, TagOf(*field));
        Value(out, value, type, proto, depth);
      } else if (option == "repeated") {
        if (!value.is_array()) throw CodecError("repeated field \"" + name + "\" is not an array");
        // An empty list writes neither key nor count, so the receiver sees no such field.
        if (value.empty()) continue;
        std::string type = TextOf(*field, "type");
        std::uint32_t tag = TagOf(*field);
        if (IsSimpleType(type)) {
          Key(out, type, tag);
          // For [1, 2, 3] of "uInt32" under tag 1 the bytes are 08 03 01 02 03.
          Encoder::encodeUInt32(out, static_cast<std::uint32_t>(value.size()));
          for (const Json& item : value) Value(out, item, type, proto, depth);
        } else {
          for (const Json& item : value) {
            // For ["a", "b"] of "string" under tag 1 the bytes are 0A 01 61 0A 01 62.
            Key(out, type, tag);
            Value(out, item, type, proto, depth);
          }
        }
      }
    }
  }
};

}  // namespace

MsgEncoder::MsgEncoder(const Json* protos)
    : protos_(std::make_unique<Json>(protos && protos->is_object() ? *protos : Json::object())) {}
MsgEncoder::~MsgEncoder() = default;

// Walks the description rather than the message, so keys that the description lacks do not fail
// the check. For a required field presence is enough; the content of a nested one is not examined
// here.
bool MsgEncoder::checkMsg(Json& msg, const Json& proto, const Json& protos, int depth) {
  if (depth > MsgDecoder::MAX_DEPTH || !msg.is_object()) return false;
  for (const auto& [name, field] : proto.items()) {
    if (!field.is_object()) continue;
    const Json* option = wf::Find(field, "option");
    if (!option || !option->is_string()) continue;
    const Json* typeNode = wf::Find(field, "type");
    std::string type = typeNode && typeNode->is_string() ? typeNode->get<std::string>() : std::string();
    auto it = msg.find(name);
    if (*option == "required") {
      if (it == msg.end()) return false;
    } else if (*option == "optional") {
      if (it == msg.end()) continue;
      if (wf::JsonText(*it).empty()) {
        // The loop iterates over proto, so erasing from msg does not disturb it. An empty value
        // left in place would reach the number parsers.
        msg.erase(it);
      } else if (const Json* sub = ResolveMessage(protos, proto, type); sub && it->is_object()) {
        checkMsg(*it, *sub, protos, depth + 1);  // its outcome is not the message's
      }
    } else if (*option == "repeated") {
      if (!typeNode || it == msg.end()) continue;
      const Json* sub = ResolveMessage(protos, proto, type);
      if (!sub || !it->is_array()) continue;
      for (Json& item : *it)
        if (!checkMsg(item, *sub, protos, depth + 1)) return false;
    }
  }
  return true;
}

std::optional<Bytes> MsgEncoder::encode(const std::string& route, Json& msg) const {
  const Json* proto = wf::Find(*protos_, route);
  if (!proto || !proto->is_object()) return std::nullopt;
  // Has to run before Fields, which writes whatever keys are still in msg.
  if (!checkMsg(msg, *proto, *protos_)) {
    wf::AppLog::Instance().Error("消息id " + route + " 参数不匹配，当前服务器下发的参数列表如下：\n" +
                                 wf::DumpCompact(*proto));
    return std::nullopt;
  }
  Bytes out;
  Writer{*protos_}.Fields(out, msg, *proto, 0);
  return out;
}

}  // namespace game
