// Decoding a described message body against parsing the same message as JSON text.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "net/protobuf.h"
#include "platform/base/json.h"
#include "ratio.h"

namespace {

using game::Json;

// Describes "bag.list" as a list of Item plus a total. Each field gives its option, type and tag;
// "__tags" maps a tag's text back to the field name, so the two must agree, and "__messages" holds
// the nested types that fields refer to by name.
Json Protos() {
  Json item = {{"id", {{"option", "required"}, {"type", "uInt32"}, {"tag", 1}}},
               {"name", {{"option", "optional"}, {"type", "string"}, {"tag", 2}}},
               {"hp", {{"option", "required"}, {"type", "int32"}, {"tag", 3}}},
               {"__messages", Json::object()},
               {"__tags", {{"1", "id"}, {"2", "name"}, {"3", "hp"}}}};
  Json route = {{"items", {{"option", "repeated"}, {"type", "Item"}, {"tag", 1}}},
                {"total", {{"option", "required"}, {"type", "uInt32"}, {"tag", 2}}},
                {"__messages", {{"Item", item}}},
                {"__tags", {{"1", "items"}, {"2", "total"}}}};
  return {{"bag.list", route}};
}

Json Message() {
  Json items = Json::array();
  // The hp values run from 0 down to -39, so the signed field is exercised with negative numbers.
  for (int i = 0; i < 40; ++i) items.push_back({{"id", 1000 + i}, {"name", "item" + std::to_string(i)}, {"hp", -i}});
  return {{"items", items}, {"total", 40}};
}

void BodyDecode(benchmark::State& state) {
  Json protos = Protos();
  // Protos is passed by address and declared first, so it outlives the codec.
  game::Protobuf codec(&protos, &protos);
  Json msg = Message();
  // Encoded once outside the loop; only decoding is timed.
  game::Bytes body = *codec.encode("bag.list", msg);
  for (auto _ : state) benchmark::DoNotOptimize(codec.decode("bag.list", body));
}

void BodyDecodeJsonBaseline(benchmark::State& state) {
  // The text is likewise made once, from the same message, so only parsing is timed.
  std::string text = wf::DumpCompact(Message());
  for (auto _ : state) benchmark::DoNotOptimize(wf::ParseJson(text));
}

}  // namespace

WF_BENCH_RATIO(body_decode, BodyDecode, BodyDecodeJsonBaseline, 1.5);
