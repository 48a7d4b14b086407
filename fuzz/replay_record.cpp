// A fight's replay record as a file holds it, and the same after its transport form (LZMA in Base64) when the
// input reads as one: the six lines, then the sides and every unit's events.
#include <exception>
#include <string>

#include "fight/replay_data.h"
#include "fuzz_support.h"

namespace {

void ReadRecord(const std::string& text) {
  game::ReplayData record;
  try {
    record.Init(text);
    record.ParserJson();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FreshGame game;
  const std::string input(wf::fuzz::Text(data, size));
  ReadRecord(input);
  std::string text;
  try {
    text = game::ReplayData::FromTransport(input);
  } catch (const std::exception&) {
    return 0;
  }
  ReadRecord(text);
  return 0;
}
