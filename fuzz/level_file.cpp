// The level/map file ("Data/Levels/MapbaseInfo"): decoded and indexed by level and path id.
#include <exception>
#include <string>

#include "data/level_config_manager.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FreshGame game;
  game::LevelConfigManager levels;  // its own loader finds no file in the empty folder
  levels.WaitForLoad();
  try {
    levels.Index(std::string(wf::fuzz::Text(data, size)));
  } catch (const std::exception&) {
  }
  return 0;
}
