// The message, body and package codecs against byte strings worked out by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/message_protocol.h"
#include "net/net_types.h"
#include "net/protobuf.h"
#include "platform/base/json.h"
#include "support/fresh_game.h"

namespace game {
namespace {

// Takes ints so that a list can mix hex values and characters without narrowing errors; each is
// cut to its low eight bits.
Bytes B(std::initializer_list<int> v) {
  Bytes out;
  for (int b : v) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

// The bare characters, with no length in front and no terminator; tests add a length byte
// themselves where the format has one.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One route "m" whose fields are given; tags as listed.
Json Described(const Json& fields, const Json& messages = Json::object(), const Json& shared = Json::object()) {
  // The copy gains two bookkeeping keys. The loop below walks fields, not the copy, because
  // "__messages" has no tag to read.
  Json proto = fields;
  proto["__messages"] = messages;
  Json tags = Json::object();
  // Builds the way back from number to name that decoding needs: a field f with tag 1 gives {"1":
  // "f"}.
  for (auto& [name, f] : fields.items()) tags[std::to_string(f["tag"].get<int>())] = name;
  proto["__tags"] = tags;
  // Shared types sit at the top level beside the route, under keys such as "message Point".
  Json protos = shared;
  protos["m"] = proto;
  return protos;
}

Json Field(const char* option, const char* type, int tag) { return {{"option", option}, {"type", type}, {"tag", tag}}; }

class Codec : public wf::testing::FreshGame {};

TEST_F(Codec, MessageHeadersOfRequestsAndNotifications) {
  MessageProtocol mp(Json{{"r", 5}}, Json::object(), Json::object());
  Json empty = Json::object();
  // The flag byte holds the type shifted left by one, with the low bit set when the route is sent
  // as a code. Id 300 is 2 * 128 + 44, so it goes out as 0xAC (44 with the continue bit) and 0x02;
  // route code 5 takes two bytes, high byte first.
  EXPECT_EQ(mp.encode("r", 300, empty), Cat(B({0x01, 0xAC, 0x02, 0x00, 0x05}), Text("{}")));
  // Without an id the message is a notification: type 1 gives flag 0x02, and the route follows as
  // a length byte and its text.
  EXPECT_EQ(mp.encode("a.b", empty), Cat(B({0x02, 0x03, 0x61, 0x2E, 0x62}), Text("{}")));
  EXPECT_EQ(mp.encode("a.b", 1, empty), Cat(B({0x00, 0x01, 0x03, 0x61, 0x2E, 0x62}), Text("{}")));
  // Id 300 is still waiting for its response from the first call, so it cannot be given out again.
  EXPECT_THROW(mp.encode("r", 300, empty), std::runtime_error) << "an id in use is refused";
  std::string longest(255, 'x');
  // One flag byte, one length byte, the route and the two bytes of "{}". The length has a single
  // byte, so 255 characters is the most a route can have.
  EXPECT_EQ(mp.encode(longest, empty).size(), 2u + 255 + 2);
  EXPECT_THROW(mp.encode(longest + "x", empty), std::runtime_error);
}

TEST_F(Codec, ResponsesAndPushesDecode) {
  MessageProtocol mp(Json{{"r", 5}, {"p", 0x0102}}, Json::object(), Json::object());
  Json empty = Json::object();
  // A response carries only its id. This call is what ties 300 to route "r", so it must come
  // before the decode.
  mp.encode("r", 300, empty);
  auto response = mp.decode(Cat(B({0x04, 0xAC, 0x02}), Text(R"({"code":0})")));
  ASSERT_TRUE(response);
  EXPECT_EQ(response->type, MessageType::MSG_RESPONSE);
  EXPECT_EQ(response->route, "r");
  EXPECT_EQ(response->id, 300u);
  EXPECT_EQ(wf::DumpCompact(*response->data), R"({"code":0})");
  // The first response used up the entry for id 300, so a second one finds no route.
  EXPECT_FALSE(mp.decode(Cat(B({0x04, 0xAC, 0x02}), Text("{}")))) << "already answered";
  EXPECT_FALSE(mp.decode(Cat(B({0x04, 0x00}), Text("{}")))) << "id 0";

  // 0x07 is type 3, a push, with the low bit saying that a code follows; 0x01 0x02 is 0x0102, the
  // code of "p".
  auto coded = mp.decode(Cat(B({0x07, 0x01, 0x02}), Text(R"({"a":1})")));
  ASSERT_TRUE(coded);
  EXPECT_EQ(coded->route, "p");
  EXPECT_EQ(coded->id, 0u);
  auto plain = mp.decode(Cat(B({0x06, 0x02, 'o', 'n'}), Text("{}")));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->route, "on");

  wf::testing::LogLines log;
  // In order: an unknown route code, a code cut to one byte, a route length beyond the data, a
  // body that is an array, broken JSON, a request where only responses and pushes are taken, and
  // an id that never ends. Each gives an empty result, not an exception.
  for (const Bytes& bad :
       {B({0x07, 0x09, 0x09}), B({0x07, 0x01}), B({0x06, 0x09, 'o'}), Cat(B({0x06, 0x01, 'o'}), Text("[1]")),
        Cat(B({0x06, 0x01, 'o'}), Text("{")), B({0x00, 0x01, 0x01, 'o'}), B({0x04, 0xFF, 0xFF})})
    EXPECT_FALSE(mp.decode(bad)) << ::testing::PrintToString(bad);
}

// A key is the tag shifted left by three plus the wire type, so tag 1 gives 0x08, 0x09, 0x0A or
// 0x0D. Signed numbers are zigzag coded, which turns -1 into 1 and -2147483648 into 4294967295.
// Type names are matched by exact spelling: "uInt32" and "uint32" get different keys.
TEST_F(Codec, BodyFieldsOfEveryKind) {
  struct Case {
    const char* type;
    Json value;
    Bytes bytes;
    // The decoded message as text, which also shows the JSON type: a bool sent as 1 returns as
    // true, and the double -2 as -2.0.
    const char* back;
  } cases[] = {
      {"uInt32", 300, B({0x08, 0xAC, 0x02}), R"({"f":300})"},
      {"uint32", 1, B({0x0A, 0x01}), R"({"f":1})"},  // wire type 2 in the key
      {"int32", -1, B({0x08, 0x01}), R"({"f":-1})"},
      {"sInt32", -2147483648, B({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), R"({"f":-2147483648})"},
      {"bool", 1, B({0x0A, 0x02}), R"({"f":true})"},
      {"bool", 0, B({0x0A, 0x00}), R"({"f":false})"},
      {"float", 1.5, B({0x0D, 0x00, 0x00, 0xC0, 0x3F}), R"({"f":1.5})"},
      {"double", -2, B({0x09, 0, 0, 0, 0, 0, 0, 0, 0xC0}), R"({"f":-2.0})"},
      {"string", "h\xC3\xA9", B({0x0A, 0x03, 'h', 0xC3, 0xA9}), "{\"f\":\"h\xC3\xA9\"}"},
      {"uInt64", 5, B({0x0A}), R"({"f":{}})"},  // key only
  };
  for (const auto& c : cases) {
    Json protos = Described({{"f", Field("required", c.type, 1)}});
    Protobuf codec(&protos, &protos);
    Json msg = {{"f", c.value}};
    auto bytes = codec.encode("m", msg);
    ASSERT_TRUE(bytes) << c.type;
    EXPECT_EQ(*bytes, c.bytes) << c.type;
    // Decodes the bytes written by hand, not the encoder's, so a mistake made alike in both
    // directions cannot cancel out.
    auto back = codec.decode("m", c.bytes);
    ASSERT_TRUE(back) << c.type;
    EXPECT_EQ(wf::DumpCompact(*back), c.back) << c.type;
  }
}

TEST_F(Codec, BoolsReadTheZigzagForm) {
  Json protos = Described({{"b", Field("optional", "bool", 3)}});
  Protobuf codec(&protos, &protos);
  // In zigzag form the byte 1 stands for -1 and reads as false, while 2 stands for 1 and reads as
  // true. A non-zero byte is therefore not enough.
  EXPECT_EQ(wf::DumpCompact(*codec.decode("m", B({0x1A, 0x01}))), R"({"b":false})");
  EXPECT_EQ(wf::DumpCompact(*codec.decode("m", B({0x1A, 0x02}))), R"({"b":true})");
  Json msg = {{"b", true}};
  EXPECT_THROW(codec.encode("m", msg), std::exception) << "JSON booleans are not numbers";
}

TEST_F(Codec, DecodedFloatsPrintAsFloats) {
  Json protos = Described({{"x", Field("required", "float", 1)}});
  Protobuf codec(&protos, &protos);
  // 0.1 has no exact float form: widened to double it would print as 0.10000000149011612, so the
  // short text must survive the round trip.
  Json msg = {{"x", 0.1}};
  EXPECT_EQ(wf::DumpCompact(*codec.decode("m", *codec.encode("m", msg))), R"({"x":0.1})");
}

TEST_F(Codec, RepeatedFieldsCountNumbersAndRepeatTheRest) {
  Json protos = Described({{"n", Field("repeated", "uInt32", 2)},
                           {"s", Field("repeated", "string", 1)},
                           {"e", Field("repeated", "int32", 3)}});
  Protobuf codec(&protos, &protos);
  Json msg = {{"n", {1, 300}}, {"s", {"x", "y"}}, {"e", Json::array()}};
  // Numbers share one key: 0x10, the count 2, then 1 and 300. Strings repeat the key 0x0A before
  // each item. The empty list e writes nothing and is absent after decoding. Fields are not sorted
  // by tag, since n with tag 2 comes before s with tag 1.
  Bytes want = B({0x10, 0x02, 0x01, 0xAC, 0x02, 0x0A, 0x01, 0x78, 0x0A, 0x01, 0x79});
  EXPECT_EQ(*codec.encode("m", msg), want);
  EXPECT_EQ(wf::DumpCompact(*codec.decode("m", want)), R"({"n":[1,300],"s":["x","y"]})");
}

TEST_F(Codec, NestedTypesResolveInnerFirstThenShared) {
  Json point = {{"x", Field("required", "sInt32", 1)}, {"__messages", Json::object()}, {"__tags", {{"1", "x"}}}};
  Json inner = {{"y", Field("required", "uInt32", 1)}, {"__messages", Json::object()}, {"__tags", {{"1", "y"}}}};
  // Inner is found among the route's own messages and Point among the shared ones, while Nowhere
  // is described in neither place.
  Json protos = Described({{"p", Field("optional", "Point", 1)},
                           {"q", Field("repeated", "Inner", 2)},
                           {"z", Field("optional", "Nowhere", 3)}},
                          {{"Inner", inner}}, {{"message Point", point}});
  Protobuf codec(&protos, &protos);
  Json msg = {{"p", {{"x", -1}}}, {"q", {{{"y", 2}}, {{"y", 3}}}}, {"z", {{"a", 1}}}};
  // A nested message is its key, its length in bytes and its body: 0x0A, 2, then 0x08 0x01 for x =
  // -1. Each item of q repeats the key 0x12. The undescribed type of z leaves just its key, 0x1A,
  // and comes back as an empty object.
  Bytes want = B({0x0A, 0x02, 0x08, 0x01, 0x12, 0x02, 0x08, 0x02, 0x12, 0x02, 0x08, 0x03, 0x1A});
  EXPECT_EQ(*codec.encode("m", msg), want);
  EXPECT_EQ(wf::DumpCompact(*codec.decode("m", want)), R"({"p":{"x":-1},"q":[{"y":2},{"y":3}],"z":{}})");
}

TEST_F(Codec, TheCheckDropsEmptyOptionalsAndRefusesMissingRequired) {
  Json protos = Described({{"id", Field("required", "uInt32", 1)}, {"name", Field("optional", "string", 2)}});
  Protobuf codec(&protos, &protos);
  Json msg = {{"id", 1}, {"name", ""}};
  // An empty string in an optional field counts as absent, so only id is written: key 0x08, value
  // 1.
  EXPECT_EQ(*codec.encode("m", msg), B({0x08, 0x01}));
  EXPECT_FALSE(msg.contains("name")) << "the caller's object loses the key";
  wf::testing::LogLines log;
  Json missing = {{"name", "a"}};
  // A missing required field and an unknown route give an empty result, whereas a value of the
  // wrong JSON type, as below, throws. Callers have to handle both.
  EXPECT_FALSE(codec.encode("m", missing));
  EXPECT_FALSE(codec.encode("other", missing)) << "an undescribed route";
  Json bad = {{"id", "x"}};
  EXPECT_THROW(codec.encode("m", bad), std::exception);
}

// Only the unknown key itself is dropped, here 0x10 for tag 2, so one field the description lacks
// shifts the reading of all that follows it.
TEST_F(Codec, UnknownTagsAreNotSkipped) {
  Json protos = Described({{"a", Field("optional", "uInt32", 1)}});
  Protobuf codec(&protos, &protos);
  // Tag 2 is unknown: its value byte 0x08 is read as the key of field a.
  EXPECT_EQ(wf::DumpCompact(*codec.decode("m", B({0x10, 0x08, 0x05}))), R"({"a":5})");
}

TEST_F(Codec, HostileBodiesFailTheMessage) {
  // A type that contains itself lets a message nest as deep as its bytes say, so the decoder needs
  // a limit of its own.
  Json self = {{"c", Field("optional", "Self", 1)}, {"__messages", Json::object()}, {"__tags", {{"1", "c"}}}};
  Json protos = Described({{"big", Field("repeated", "uInt64", 1)},
                           {"s", Field("optional", "string", 2)},
                           {"n", Field("optional", "uInt32", 3)},
                           {"d", Field("optional", "Self", 4)},
                           {"f", Field("optional", "double", 5)},
                           {"twice", Field("optional", "uInt32", 6)}},
                          {{"Self", self}}, {{"message Self", self}});
  Protobuf codec(&protos, &protos);
  // 0x22 is the key of field d: tag 4, wire type 2.
  Bytes nestedTooDeep = B({0x22});
  {
    Bytes inner;
    // Builds from the inside out, each round putting a key and a length before what is there: 0A
    // 00, then 0A 02 0A 00, and so on for 100 levels. The lengths are all correct, so depth alone
    // is what must fail.
    for (int i = 0; i < 100; ++i) {
      Bytes wrap = B({0x0A});
      // The length has to be a varint, because the wrapped bytes soon pass 127 and then need two
      // bytes.
      Encoder::encodeUInt32(wrap, static_cast<std::uint32_t>(inner.size()));
      wrap.insert(wrap.end(), inner.begin(), inner.end());
      inner = wrap;
    }
    Encoder::encodeUInt32(nestedTooDeep, static_cast<std::uint32_t>(inner.size()));
    nestedTooDeep.insert(nestedTooDeep.end(), inner.begin(), inner.end());
  }
  const Bytes cases[] = {
      B({0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),        // a count of billions that reads no bytes
      B({0x12, 0x05, 'a'}),                           // a length beyond the bytes left
      B({0x18, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),  // a varint over five bytes
      B({0x18, 0x80}),                                // a varint cut short
      B({0x29, 0x00, 0x00}),                          // a double cut short
      B({0x30, 0x01, 0x30, 0x02}),                    // a field twice
      nestedTooDeep,
  };
  for (const Bytes& bad : cases) EXPECT_THROW(codec.decode("m", bad), std::exception) << ::testing::PrintToString(bad);
}

TEST_F(Codec, PackagesFrameTheirBodies) {
  EXPECT_EQ(PackageProtocol::encode(PackageType::PKG_HEARTBEAT), B({0x03, 0, 0, 0}));
  // Three different bytes in the length, 1, 2 and 3, show that it is written high byte first.
  Bytes big = PackageProtocol::encode(PackageType::PKG_DATA, Bytes(0x010203, 7));
  EXPECT_EQ(big.size(), 4u + 0x010203);
  EXPECT_EQ(Bytes(big.begin(), big.begin() + 4), B({0x04, 0x01, 0x02, 0x03}));
  // The largest length three bytes can hold. One more must throw, since its low three bytes are
  // all zero and the header would announce an empty body.
  EXPECT_NO_THROW(PackageProtocol::encode(PackageType::PKG_DATA, Bytes(0xFFFFFF)));
  EXPECT_THROW(PackageProtocol::encode(PackageType::PKG_DATA, Bytes(0x1000000)), std::length_error);
  Package p = PackageProtocol::decode(B({0x05, 0, 0, 2, 9, 8}));
  EXPECT_EQ(p.type, 5);
  EXPECT_EQ(p.body, B({9, 8}));
}

TEST_F(Codec, TheAssemblerJoinsPackagesSplitAnywhere) {
  // An empty body tests a package that is all header, 65536 needs the third length byte, and the
  // others lie on and around 1024.
  for (std::size_t length : {0u, 1u, 1023u, 1024u, 1025u, 65536u}) {
    Bytes stream;
    for (int k = 0; k < 3; ++k) {
      Bytes body(length);
      // Adding k makes the three bodies differ, so packages swapped or mixed up would not compare
      // equal.
      for (std::size_t i = 0; i < length; ++i) body[i] = static_cast<std::uint8_t>(i * 7 + k);
      auto pkg = PackageProtocol::encode(PackageType::PKG_DATA, body);
      stream.insert(stream.end(), pkg.begin(), pkg.end());
    }
    std::vector<std::size_t> splits;
    // Small streams are cut at every position, inside headers too. The large one, 3 * 65540 =
    // 196620 bytes, is cut at each multiple of 997, which gives 198 cuts.
    std::size_t step = length > 2000 ? 997 : 1;
    // Both ends count: a cut at 0 makes the first read empty, and a cut at the full size delivers
    // all three packages in one read.
    for (std::size_t s = 0; s <= stream.size(); s += step) splits.push_back(s);
    for (std::size_t s : splits) {
      PackageAssembler a;
      std::vector<Bytes> got;
      auto take = [&](Bytes b) {
        got.push_back(std::move(b));
        return true;
      };
      a.Feed(stream.data(), s, take);
      // The rest one byte a read for the small ones, whole for the large.
      if (length < 2000)
        for (std::size_t i = s; i < stream.size(); ++i) a.Feed(stream.data() + i, 1, take);
      else
        a.Feed(stream.data() + s, stream.size() - s, take);
      ASSERT_EQ(got.size(), 3u) << length << " split " << s;
      Bytes joined;
      for (auto& g : got) joined.insert(joined.end(), g.begin(), g.end());
      // Packages are handed over with their headers, so joined together they must equal the stream
      // exactly.
      ASSERT_EQ(joined, stream) << length << " split " << s;
    }
  }
}

// A header claims up to 16 MiB; the assembler sets memory aside as the body comes, not on the peer's word.
TEST_F(Codec, TheAssemblerHoldsOnlyWhatHasArrived) {
  PackageAssembler a;
  std::vector<Bytes> got;
  auto take = [&](Bytes b) {
    got.push_back(std::move(b));
    return true;
  };
  Bytes stream = PackageProtocol::encode(PackageType::PKG_DATA, Bytes(PackageProtocol::MAX_BODY));
  // Starts at 4 to leave the header, and with it the announced length, as encoded.
  for (std::size_t i = 4; i < stream.size(); ++i) stream[i] = static_cast<std::uint8_t>(i * 13);
  // Only the header goes in, announcing the largest body; the buffer may not yet grow past the
  // first reserve.
  a.Feed(stream.data(), 4, take);
  EXPECT_LE(a.buffer.capacity(), PackageAssembler::FIRST_RESERVE);
  const std::size_t mebibyte = std::size_t{1} << 20;
  for (std::size_t at = 4; at < 4 + mebibyte; at += 1024) a.Feed(stream.data() + at, 1024, take);
  // Twice what has arrived leaves room for a buffer that doubles as it grows, yet stays far below
  // the announced length.
  EXPECT_LE(a.buffer.capacity(), 2 * (4 + mebibyte));
  a.Feed(stream.data() + 4 + mebibyte, stream.size() - 4 - mebibyte, take);
  ASSERT_EQ(got.size(), 1u);
  // The finished package may not carry spare capacity left from that growth.
  EXPECT_LE(got[0].capacity(), stream.size());
  EXPECT_TRUE(got[0] == stream);
}

}  // namespace
}  // namespace game
